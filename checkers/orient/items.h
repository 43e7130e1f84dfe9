// The five items of the orientation checker; each judges its own section of
// the output and ends the run.
#pragma once

namespace orient {

[[noreturn]] void judgeComponentCount();  // item 1
[[noreturn]] void judgeBridges();         // item 2
[[noreturn]] void judgePossibility();     // item 3
[[noreturn]] void judgeOrientation();     // item 4
[[noreturn]] void judgeAugmentation();    // item 5

// Items 3 and 4 are answered only for a connected graph. Returns when the
// jury and the contestant both have one component; otherwise drains the
// output and ends the run: accepted when the jury skips the item too, wrong
// answer when only the contestant does.
void applySkippedItemRule();

}  // namespace orient
