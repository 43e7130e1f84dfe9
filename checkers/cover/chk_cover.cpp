// Replays the contestant's flips of the polygon over its sides and accepts
// when the target point ends up covered, reporting the number of moves.
// The jury's answer is never read: any valid sequence of moves will do.
#include <cstdint>
#include <span>

#include "checkcore/checkcore.h"
#include "moves_word.h"
#include "polygon.h"
#include "polygon_view.h"

using namespace checkcore;
using cover::LongPoint;
using cover::MaxCorner;

namespace {

std::int16_t cornerCount = 0;
LongPoint targetPoint;
cover::CornerTable corners;

LongPoint readPoint(CheckStream& stream) {
    LongPoint point;
    point.x = stream.readInt32();
    point.y = stream.readInt32();
    return point;
}

void readPolygon() {
    cornerCount = testInput.readInt16();
    // The table holds at most MaxCorner vertices, and a polygon has one at least.
    if (cornerCount < 1 || cornerCount > MaxCorner) faultyTest();
    targetPoint = readPoint(testInput);
    for (int i = 1; i <= cornerCount; ++i) corners[i] = readPoint(testInput);
    cover::describePolygon(corners, cornerCount, targetPoint);
}

// Whether moving over (a, b) is a move over a side, for the numbers below
// 32: the table the hot loop judges every move by.
bool sideMoves[32][32];
cover::FlipReplay replay;

void prepareMoves() {
    for (int a = 1; a <= cornerCount; ++a)
        for (int b = 1; b <= cornerCount; ++b) sideMoves[a][b] = cover::formsSide(cornerCount, a, b);
    cover::startReplay(replay, corners, cornerCount);
}

// Ends the run on a move that is not over a side of the polygon.
[[noreturn]] void refuseMove(std::int16_t sideFrom, std::int16_t sideTo) {
    if (sideFrom < 1 || sideFrom > cornerCount || sideTo < 1 || sideTo > cornerCount)
        finish(WrongAnswer, "Неправильный номер вершины"_cp866);
    finish(WrongAnswer, "Сторона "_cp866 + decimalText(sideFrom) + "-" + decimalText(sideTo) + " задана неверно"_cp866);
}

// The describing build shows the polygon after the moves made before a run
// ends inside them (a move over no side, half a move): the replay is
// finished there, as it is after the last move. Nothing in any other build.
inline void showMovesMade([[maybe_unused]] const cover::FlipReplay::Shift& shift, [[maybe_unused]] std::uint64_t made) {
#ifdef CHECKERS_DESCRIBE
    replay.shift = shift;
    cover::finishReplay(replay, corners, cornerCount);
    cover::noteMovesMade(made);
#endif
}

// One move over the side from sideFrom to sideTo, judged as it is made;
// `shift` is the replay's, held by the caller's loop, `made` the moves made
// before it.
inline void makeMove(cover::FlipReplay::Shift& shift, std::int16_t sideFrom, std::int16_t sideTo,
                     [[maybe_unused]] std::uint64_t made) {
    auto from = static_cast<std::uint16_t>(sideFrom);
    auto to = static_cast<std::uint16_t>(sideTo);
    if ((from | to) >= 32 || !sideMoves[from][to]) {
        showMovesMade(shift, made);
        cover::noteWrongMove(made + 1, sideFrom, sideTo);
        refuseMove(sideFrom, sideTo);
    }
    replay.flip(shift, from, to);
}

}  // namespace

void runChecker() {
    readPolygon();
    prepareMoves();
    // Wide enough for any output: the comment shows the true count.
    std::uint64_t moveCount = 0;
    // Millions of moves are read fast, a batch of numbers at a time; a move
    // may begin at the end of one batch and end in the next.
    Int16Reader moves(contestantOutput);
    bool halfMove = false;
    std::int16_t sideFrom = 0;
    cover::FlipReplay::Shift shift = replay.shift;
    for (std::span<const std::int16_t> batch = moves.readBatch(); !batch.empty(); batch = moves.readBatch()) {
        std::size_t i = 0;
        if (halfMove) {
            makeMove(shift, sideFrom, batch[i++], moveCount - 1);
            halfMove = false;
        }
        for (; i + 1 < batch.size(); i += 2, ++moveCount) makeMove(shift, batch[i], batch[i + 1], moveCount);
        if (i < batch.size()) {
            sideFrom = batch[i];
            halfMove = true;
            ++moveCount;
        }
    }
    // A move without its second number: the reader's fault at the end.
    if (halfMove) {
        showMovesMade(shift, moveCount - 1);
        moves.readInt16();
    }
    replay.shift = shift;
    cover::finishReplay(replay, corners, cornerCount);
    cover::noteMovesMade(moveCount);
    if (!cover::pointCovered(corners, cornerCount, targetPoint)) finish(WrongAnswer, "Точка не накрыта"_cp866);
    finish(Accepted, decimalText(static_cast<std::int64_t>(moveCount)) + cover::movesWord(moveCount));
}
