// Item 4: an orientation of as many edges as possible that keeps the graph
// strongly connected; every edge but the bridges can be oriented.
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

void judgeOrientation() {
    describeCounts();
    readComponentCounts();
    skipBridgeSections();
    skipPossibilityLines();
    applySkippedItemRule();

    readTestGraph(testGraph);
    describe::watch("edges", &edgeCount);
    orientedCount = contestantOutput.readInt16();
    describe::number("contestant's oriented edges", orientedCount);
    // Both counts come from files, so the difference is taken in 32 bits.
    std::int32_t best = std::int32_t{edgeCount} - juryBridgeCount;
    describe::number("jury's oriented edges", best);
    if (best > orientedCount)
        finish(WrongAnswer, "Вместо "_cp866 + decimalText(best) + " ориентировано "_cp866 + decimalText(orientedCount) +
                                " ребер"_cp866);

    AdjMatrix arcs;
    describeOrientation(&arcs);
    readOrientation(orientedCount, arcs);
    if (!isStronglyConnected(arcs)) finish(WrongAnswer, "Получившийся граф не сильно связный"_cp866);
    // More edges oriented than the jury's bridge count allows, in a valid
    // way: the jury's data is wrong.
    if (best < orientedCount) finish(Fail, "Ошибка в тестовых данных"_cp866);
    drainOutput();
    finish(Accepted, "Удалось ориентировать "_cp866 + decimalText(orientedCount) + " ребер"_cp866);
}

}  // namespace orient
