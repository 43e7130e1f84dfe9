// Replays the contestant's flips of the polygon over its sides and accepts
// when the target point ends up covered, reporting the number of moves.
// The jury's answer is never read: any valid sequence of moves will do.
#include <cstdint>
#include <span>
#include <string>

#include "checkbase/describe.h"
#include "checkcore/checkcore.h"
#include "moves_word.h"
#include "polygon.h"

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
    describe::polygon("the polygon at the start", corners + 1, cornerCount, describe::Style::Before);
    describe::spot("the target point", targetPoint.x, targetPoint.y);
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

// The moves made in full and valid, for the describing build; the comment
// of an accepted run counts its moves itself.
std::uint64_t movesMade = 0;

// The describing build shows the polygon after the moves made before a run
// ends inside them (a move over no side, half a move): the replay is
// finished there, as it is after the last move. Nothing in any other build.
inline void showMovesMade([[maybe_unused]] const cover::FlipReplay::Shift& shift, [[maybe_unused]] std::uint64_t made) {
#ifdef CHECKERS_DESCRIBE
    replay.shift = shift;
    cover::finishReplay(replay, corners, cornerCount);
    movesMade = made;
#endif
}

// The move that went wrong, for the describing build: its number, its
// first number's place in the output (token 2k - 1), and its sides marked
// on the polygon it was made on.
inline void showWrongMove([[maybe_unused]] std::uint64_t number, [[maybe_unused]] std::int16_t sideFrom,
                          [[maybe_unused]] std::int16_t sideTo) {
#ifdef CHECKERS_DESCRIBE
    describe::number("the wrong move", number);
    describe::faultAtToken(2 * number - 1);
    std::string text = "move " + std::to_string(number) + ": " + std::to_string(sideFrom) + "-" +
                       std::to_string(sideTo) + " is no side";
    if (sideFrom >= 1 && sideFrom <= cornerCount) describe::mark("the polygon after the moves made", sideFrom, text);
    if (sideTo >= 1 && sideTo <= cornerCount) describe::mark("the polygon after the moves made", sideTo, "");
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
        showWrongMove(made + 1, sideFrom, sideTo);
        refuseMove(sideFrom, sideTo);
    }
    replay.flip(shift, from, to);
}

// The polygon as the verdict falls, and the caption that says what the
// drawing shows.
void describeEnd(const void*) {
    describe::polygon("the polygon after the moves made", corners + 1, cornerCount, describe::Style::Contestant);
    describe::number("moves made", movesMade);
    describe::caption("The polygon at the start (dashed), after " + std::to_string(movesMade) +
                      (movesMade == 1 ? " move" : " moves") + " made, and the target point");
}

}  // namespace

void runChecker() {
    describe::drawing("The polygon at the start, after the moves made, and the target point");
    describe::atVerdict(describeEnd);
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
    if constexpr (describe::Enabled) movesMade = moveCount;
    if (!cover::pointCovered(corners, cornerCount, targetPoint)) finish(WrongAnswer, "Точка не накрыта"_cp866);
    finish(Accepted, decimalText(static_cast<std::int64_t>(moveCount)) + cover::movesWord(moveCount));
}
