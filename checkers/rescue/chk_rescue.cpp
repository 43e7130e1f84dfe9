// Recomputes the cost of the contestant's closed route through the test's
// points and the number of times it winds around the origin, and compares
// the printed total with the recomputed one and with the jury's.
#include <cstdint>

#include "amounts.h"
#include "checkcore/checkcore.h"
#include "turns.h"

using namespace checkcore;
using rescue::withinToleranceAbove;

namespace {

constexpr int MaxPoints = 10;

std::int16_t pointCount = 0;
std::int16_t requiredTurns = 0;
std::int16_t startPoint = 0;
// The direction of each point seen from the origin, worked out once when
// the point is read: a route may be millions of moves long.
long double directions[MaxPoints + 1];
long double seaweedCost[MaxPoints + 1][MaxPoints + 1];

void readTest() {
    pointCount = testInput.readInt16();
    requiredTurns = testInput.readInt16();
    startPoint = testInput.readInt16();
    if (pointCount < 1 || pointCount > MaxPoints || startPoint < 1 || startPoint > pointCount)
        finish(Fail, "Ошибка в тесте"_cp866);
    for (int i = 1; i <= pointCount; ++i) {
        long double x = testInput.readReal();
        long double y = testInput.readReal();
        directions[i] = rescue::polarAngle(x, y);
    }
    for (int i = 1; i <= pointCount; ++i)
        for (int j = 1; j <= pointCount; ++j) seaweedCost[i][j] = testInput.readReal();
}

}  // namespace

void runChecker() {
    long double claimedAmount = contestantOutput.readReal();
    long double juryAmount = juryAnswer.readReal();
    // Judged before the test input is read.
    if (!withinToleranceAbove(claimedAmount, juryAmount)) finish(WrongAnswer, "слишком много водрослей"_cp866);

    readTest();

    std::int16_t currentPoint = contestantOutput.readInt16();
    if (currentPoint != startPoint) finish(WrongAnswer, "неверная начальная точка пути"_cp866);

    long double pathAmount = 0;
    long double sweptAngle = 0;
    while (!contestantOutput.seekEnd()) {
        std::int16_t nextPoint = contestantOutput.readInt16();
        // A point the test never gave is no point of the route.
        if (nextPoint < 1 || nextPoint > pointCount) finish(WrongAnswer, "неверный номер точки пути"_cp866);
        // A repeated number stays where it is: no cost and no turn.
        if (nextPoint != currentPoint) {
            pathAmount += seaweedCost[currentPoint][nextPoint];
            sweptAngle += rescue::signedTurn(directions[currentPoint], directions[nextPoint]);
        }
        currentPoint = nextPoint;
    }

    if (!withinToleranceAbove(pathAmount, claimedAmount))
        finish(WrongAnswer, "реальная длина пути не совпадает с выданной"_cp866);
    if (currentPoint != startPoint) finish(WrongAnswer, "неверная конечная точка пути"_cp866);
    if (!rescue::turnsMatch(sweptAngle, requiredTurns)) finish(WrongAnswer, "царевна не освобождена"_cp866);
    // The contestant beat the jury by the tolerance or more: the jury's data is at fault.
    if (!withinToleranceAbove(juryAmount, claimedAmount)) finish(Fail, "ого!"_cp866);
    finish(Accepted, {});
}
