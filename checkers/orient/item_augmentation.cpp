// Item 5: the fewest edges to add so that an orientation of every edge
// keeps the graph strongly connected. The graph need not be connected, and
// the checker computes the least number itself.
#include "bridge_components.h"
#include "checkbase/describe.h"
#include "checkcore/checkcore.h"
#include "graph_reading.h"
#include "graph_state.h"
#include "graph_text.h"
#include "graph_view.h"
#include "items.h"
#include "output_sections.h"

namespace orient {

using namespace checkcore;

namespace {

[[noreturn]] void countMismatch(std::int32_t need, std::int32_t added) {
    finish(WrongAnswer,
           "Вместо "_cp866 + decimalText(need) + " добавлено "_cp866 + decimalText(added) + " ребер"_cp866);
}

}  // namespace

void judgeAugmentation() {
    describeCounts();
    readComponentCounts();
    skipBridgeSections();
    skipPossibilityLines();
    skipOrientationSection();

    readTestGraph(testGraph);
    describe::watch("edges", &edgeCount);
    std::int16_t componentCount = 0;
    AdjMatrix condensed;
    condenseBridgeComponents(testGraph, componentCount, condensed);
    std::int32_t need = edgesToAdd(condensed, componentCount);
    describe::number("jury's edges to add", need);

    std::int16_t added = contestantOutput.readInt16();
    describe::number("contestant's edges to add", added);
    if (need < added) countMismatch(need, added);

    AdjMatrix slots;
    describeAugmentation(&slots);
    buildAugmentedGraph(added, testGraph, slots);
    condenseBridgeComponents(slots, componentCount, condensed);
    if (edgesToAdd(condensed, componentCount) != 0)
        finish(WrongAnswer, "Получившийся граф ориентировать невозможно"_cp866);
    if (need > added) {
        // A negative count adds nothing; when nothing was needed it is still
        // the contestant's wrong count, not a fault of the checker's data.
        if (added < 0) countMismatch(need, added);
        finish(Fail, "Ошибка в тестовых данных"_cp866);
    }
    drainOutput();
    finish(Accepted, "Добавлено "_cp866 + decimalText(need) + " дуг"_cp866);
}

}  // namespace orient
