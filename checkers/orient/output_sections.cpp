#include "output_sections.h"

#include <cstdint>

#include "checkcore/checkcore.h"
#include "graph_state.h"

namespace orient {

using namespace checkcore;

namespace {

void skipPairs(CheckStream& stream, std::int32_t count) {
    for (std::int32_t k = 0; k < count; ++k) {
        stream.readInt16();
        stream.readInt16();
    }
}

void skipLineAfterBlanks(CheckStream& stream) {
    stream.skipChars(BlankChars);
    stream.readLine();
}

}  // namespace

void drainOutput() {
    while (!contestantOutput.seekEnd()) contestantOutput.readLine();
}

void readComponentCounts() {
    juryComponents = juryAnswer.readInt16();
    contestantComponents = contestantOutput.readInt16();
}

void skipBridgeSections() {
    juryBridgeCount = juryAnswer.readInt16();
    skipPairs(juryAnswer, juryBridgeCount);
    contestantBridgeCount = contestantOutput.readInt16();
    skipPairs(contestantOutput, contestantBridgeCount);
}

void skipPossibilityLines() {
    if (juryComponents == 1) skipLineAfterBlanks(juryAnswer);
    if (contestantComponents == 1) skipLineAfterBlanks(contestantOutput);
}

void skipOrientationSection() {
    if (contestantComponents != 1) return;
    std::int16_t count = contestantOutput.readInt16();
    skipPairs(contestantOutput, count);
}

}  // namespace orient
