// Item 3: whether the edges can be oriented so that the graph becomes
// strongly connected, and when the jury says so, such an orientation of
// every edge.
#include "checkbase/describe.h"
#include "checkcore/checkcore.h"
#include "graph_reading.h"
#include "graph_state.h"
#include "graph_text.h"
#include "graph_view.h"
#include "items.h"
#include "output_sections.h"
#include "strong_connectivity.h"

namespace orient {

using namespace checkcore;

void judgePossibility() {
    describeCounts();
    readComponentCounts();
    skipBridgeSections();

    ShortString juryLine;
    ShortString outputLine;
    if (juryComponents == 1) {
        juryAnswer.skipChars(BlankChars);
        juryLine = juryAnswer.readLine();
    }
    if (contestantComponents == 1) {
        contestantOutput.skipChars(BlankChars);
        outputLine = contestantOutput.readLine();
    }
    describe::text("jury's answer", juryLine.view());
    describe::text("contestant's answer", outputLine.view());
    applySkippedItemRule();

    // Spaces around the word do not count; case and tabs do.
    if (!(trimSpaces(juryLine) == trimSpaces(outputLine)))
        finish(WrongAnswer, "Вместо "_cp866 + juryLine + " выведено "_cp866 + outputLine);
    if (!(trimSpaces(juryLine) == ShortString("POSSIBLE"))) {
        drainOutput();
        finish(Accepted, "Граф ориентировать невозможно"_cp866);
    }

    readTestGraph(testGraph);
    describe::watch("edges", &edgeCount);
    std::int16_t arcCount = contestantOutput.readInt16();
    if (arcCount != edgeCount)
        finish(WrongAnswer, "Вместо "_cp866 + decimalText(edgeCount) + " ориентировано "_cp866 + decimalText(arcCount) +
                                " ребер"_cp866);
    AdjMatrix arcs;
    describeOrientation(&arcs);
    readOrientation(edgeCount, arcs);
    if (!isStronglyConnected(arcs)) finish(WrongAnswer, "Получившийся граф не сильно связный"_cp866);
    drainOutput();
    finish(Accepted, "Граф ориентировать возможно"_cp866);
}

}  // namespace orient
