// Item 1: the number of connected components. The test input is not read.
#include "checkcore/checkcore.h"
#include "graph_text.h"
#include "items.h"
#include "output_sections.h"

namespace orient {

using namespace checkcore;

void judgeComponentCount() {
    std::int16_t jury = juryAnswer.readInt16();
    std::int16_t printed = contestantOutput.readInt16();
    if (jury != printed)
        finish(WrongAnswer, "Вместо "_cp866 + intText(jury) + " указано "_cp866 + intText(printed) + " компонент"_cp866);
    drainOutput();
    finish(Accepted, intText(jury) + " компонент связности"_cp866);
}

}  // namespace orient
