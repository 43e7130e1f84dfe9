// Recomputes the cost of the contestant's closed route through the test's
// points and the number of times it winds around the origin, and compares
// the printed total with the recomputed one and with the jury's.
#include <cstdint>

#include "amounts.h"
#include "checkbase/describe.h"
#include "checkcore/checkcore.h"
#include "checkcore/int16_runs.h"
#include "route_sums.h"
#include "route_view.h"
#include "turns.h"

using namespace checkcore;
using rescue::withinToleranceAbove;

namespace {

using rescue::MaxPoints;

std::int16_t pointCount = 0;
std::int16_t requiredTurns = 0;
std::int16_t startPoint = 0;
// The cost and the turn of every move between two points, worked out once:
// a route may be millions of moves long.
rescue::MoveTable moves;
// What the describing build draws the route from.
rescue::RouteFacts routeFacts{.moves = &moves};

void readTest() {
    pointCount = testInput.readInt16();
    requiredTurns = testInput.readInt16();
    startPoint = testInput.readInt16();
    if (pointCount < 1 || pointCount > MaxPoints || startPoint < 1 || startPoint > pointCount) faultyTest();
    long double directions[MaxPoints + 1];
    for (int i = 1; i <= pointCount; ++i) {
        long double x = testInput.readReal();
        long double y = testInput.readReal();
        describe::point("the test's points", x, y);
        directions[i] = rescue::polarAngle(x, y);
    }
    for (int i = 1; i <= pointCount; ++i)
        for (int j = 1; j <= pointCount; ++j) moves.cost[i][j] = testInput.readReal();
    for (int i = 1; i <= pointCount; ++i)
        for (int j = 1; j <= pointCount; ++j) moves.turn[i][j] = rescue::signedTurn(directions[i], directions[j]);
    rescue::prepareSplitMoves(moves, pointCount);
    describe::mark("the test's points", startPoint, "the start");
    if constexpr (describe::Enabled) {
        routeFacts.pointCount = pointCount;
        routeFacts.requiredTurns = requiredTurns;
        routeFacts.startPoint = startPoint;
    }
}

constexpr ShortString StrayPointText = "неверный номер точки пути"_cp866;

// Whether every one of `count` route points is a point of the test.
inline bool withinTest(const std::int16_t* points, std::size_t count, std::int16_t lastPoint) {
    int strayPoints = 0;
    for (std::size_t i = 0; i < count; ++i) strayPoints |= (points[i] < 1) | (points[i] > lastPoint);
    return strayPoints == 0;
}

// Reads the next run of the route and adds up its moves from the split
// values or from the extended ones; false at the end. The numbers are
// converted a few at a time and each group is added at once, in the same
// loop: converting the next group overlaps the additions of this one. The
// additions are the same, in the same order, as one number at a time. A
// function of its own, whose run loop calls nothing, so that the sums stay
// in registers for the whole run and go to memory once at its end.
template <bool FromSplitValues>
[[gnu::noinline]] bool addRun(Int16Reader& route, rescue::RouteSums& total) {
    rescue::RouteSums sums = total;
    const std::int16_t lastPoint = pointCount;
    describe::watch("recomputed cost", &sums.pathAmount);
    describe::watch("swept angle", &sums.sweptAngle);
    if constexpr (describe::Enabled) routeFacts.sums = &sums;
#if defined(__x86_64__)
    // The points of full groups added from the split values are tested a
    // whole run at a time, with no branch in the loop: those moves find
    // their table entries by the low four bits of the points alone, so a
    // stray point is harmless until the run ends, and the run reads no
    // fault, so the verdict is the one a test at the point would give.
    // Lanes are nonzero where (point - 1) is not below lastPoint, unsigned.
    __m128i strayLanes = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i lastLane = _mm_set1_epi16(static_cast<std::int16_t>(lastPoint - 1));
#endif
    auto addGroup = [&](const std::int16_t* points, std::size_t count) {
        rescue::noteRoutePoints(points, count);
#if defined(__x86_64__)
        if (FromSplitValues && count == 8) {
            __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(points));
            strayLanes = _mm_or_si128(strayLanes, _mm_subs_epu16(_mm_sub_epi16(group, one), lastLane));
            rescue::addGroup<FromSplitValues>(moves, sums, points, count);
            return;
        }
#endif
        // A point the test never gave is no point of the route.
        if (!withinTest(points, count, lastPoint)) finish(WrongAnswer, StrayPointText);
        rescue::addGroup<FromSplitValues>(moves, sums, points, count);
    };
    bool more = route.readBatch(addGroup);
#if defined(__x86_64__)
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(strayLanes, _mm_setzero_si128())) != 0xFFFF)
        finish(WrongAnswer, StrayPointText);
#endif
    total = sums;
    return more;
}

template <bool FromSplitValues>
rescue::RouteSums addRoute(rescue::RouteSums sums) {
    Int16Reader route(contestantOutput);
    while (addRun<FromSplitValues>(route, sums)) {
    }
    return sums;
}

}  // namespace

void runChecker() {
    rescue::describeRoute(routeFacts);
    long double claimedAmount = contestantOutput.readReal();
    long double juryAmount = juryAnswer.readReal();
    describe::number("printed total", claimedAmount);
    describe::number("jury's total", juryAmount);
    if constexpr (describe::Enabled) routeFacts.claimedAmount = claimedAmount;
    // Judged before the test input is read.
    if (!withinToleranceAbove(claimedAmount, juryAmount)) finish(WrongAnswer, "слишком много водрослей"_cp866);

    readTest();
    describe::number("required turns", requiredTurns);

    std::int16_t currentPoint = contestantOutput.readInt16();
    rescue::noteRoutePoints(&currentPoint, 1);
    if (currentPoint != startPoint) finish(WrongAnswer, "неверная начальная точка пути"_cp866);

    rescue::RouteSums sums{currentPoint, 0, 0};
    if (moves.splits) {
        sums = addRoute<true>(sums);
    } else {
        sums = addRoute<false>(sums);
    }
    currentPoint = sums.currentPoint;
    long double pathAmount = sums.pathAmount;
    long double sweptAngle = sums.sweptAngle;
    describe::watch("recomputed cost", &pathAmount);
    describe::watch("swept angle", &sweptAngle);
    if constexpr (describe::Enabled) routeFacts.sums = &sums;

    if (!withinToleranceAbove(pathAmount, claimedAmount))
        finish(WrongAnswer, "реальная длина пути не совпадает с выданной"_cp866);
    if (currentPoint != startPoint) finish(WrongAnswer, "неверная конечная точка пути"_cp866);
    if (!rescue::turnsMatch(sweptAngle, requiredTurns)) finish(WrongAnswer, "царевна не освобождена"_cp866);
    // The contestant beat the jury by the tolerance or more: the jury's data is at fault.
    if (!withinToleranceAbove(juryAmount, claimedAmount)) finish(Fail, "ого!"_cp866);
    finish(Accepted, {});
}
