// The readers of the sections of the answer and the output that an item
// passes over on its way to its own section.
#pragma once

namespace orient {

// Reads and drops the rest of the output line by line, so that the sections
// of later items and any other trailing text never count as extra output.
void drainOutput();

// juryComponents from the answer, then contestantComponents from the output.
void readComponentCounts();

// The bridge section of the answer, then that of the output: a count and
// that many pairs, dropped (none for a count of 0 or less).
void skipBridgeSections();

// The possibility line of the answer when juryComponents is 1, then that of
// the output when contestantComponents is 1.
void skipPossibilityLines();

// The orientation section of the output, present only when
// contestantComponents is 1: a count and that many pairs, dropped.
void skipOrientationSection();

}  // namespace orient
