// Item 2: the bridges, printed in any order and each with its two vertices
// in either order. Of the test input only n is read.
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

[[noreturn]] void extraBridge(std::int32_t k, std::int16_t u, std::int16_t v) {
    describe::mark(NamedBridgesLayer, k + 1, "no bridge of the jury's");
    finish(WrongAnswer, "Лишнее ребро "_cp866 + decimalText(u) + '-' + decimalText(v));
}

}  // namespace

void judgeBridges() {
    describeCounts();
    readVertexCount();
    testGraph.clear();
    readComponentCounts();

    describeBridges();
    juryBridgeCount = juryAnswer.readInt16();
    contestantBridgeCount = contestantOutput.readInt16();
    if (juryBridgeCount != contestantBridgeCount)
        finish(WrongAnswer, "Вместо "_cp866 + decimalText(juryBridgeCount) + " указано "_cp866 +
                                decimalText(contestantBridgeCount) + " ребер"_cp866);

    // The jury's bridges go into testGraph; a bridge listed twice, in either
    // order, is a fault of the jury.
    for (std::int32_t k = 0; k < juryBridgeCount; ++k) {
        std::int16_t u = juryAnswer.readInt16();
        std::int16_t v = juryAnswer.readInt16();
        describe::edge(JuryBridgesLayer, u, v, describe::Style::Jury);
        if (!isVertex(u) || !isVertex(v) || testGraph.has(u, v)) finish(Fail, "Ошибка в тестовых данных"_cp866);
        testGraph.set(u, v);
        testGraph.set(v, u);
    }
    // Each printed bridge takes one remaining jury bridge, so a second copy
    // is extra.
    for (std::int32_t k = 0; k < contestantBridgeCount; ++k) {
        std::int16_t u = contestantOutput.readInt16();
        std::int16_t v = contestantOutput.readInt16();
        describe::edge(NamedBridgesLayer, u, v, describe::Style::Named);
        if (!isVertex(u) || !isVertex(v) || !testGraph.has(u, v)) extraBridge(k, u, v);
        testGraph.unset(u, v);
        testGraph.unset(v, u);
    }
    drainOutput();
    finish(Accepted, "Мостов в графе "_cp866 + decimalText(juryBridgeCount));
}

}  // namespace orient
