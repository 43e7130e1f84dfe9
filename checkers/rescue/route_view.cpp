#include "route_view.h"

#ifdef CHECKERS_DESCRIBE

#include <cmath>
#include <string>
#include <vector>

#include "amounts.h"
#include "turns.h"

namespace rescue {

namespace {

constexpr const char* RouteLayer = "the route";
// The route points kept for the table and the marks: as many as the
// drawing keeps.
constexpr std::size_t KeptPoints = 2000;
// The moves the table shows on either side of the marked one.
constexpr std::size_t TableReach = 8;

std::vector<std::int16_t> routePoints;
std::size_t routeTotal = 0;

struct Moves {
    std::size_t marked = 0;  // the move marked, from 1; 0: none
    const char* why = "";
};

long double degrees(long double radians) { return radians * 180 / Pi; }

// The move where the route went wrong, in the order the checker judges: a
// point of no test, the cost beyond the printed total, the end, the
// winding (the first move that turns against the required direction).
Moves faultyMove(const RouteFacts& facts) {
    const MoveTable& table = *facts.moves;
    long double cost = 0;
    for (std::size_t i = 1; i < routePoints.size(); ++i) {
        std::int16_t from = routePoints[i - 1];
        std::int16_t to = routePoints[i];
        if (to < 1 || to > facts.pointCount) return {i, "a point the test has not"};
        if (from != to) cost += table.cost[from][to];
        if (!withinToleranceAbove(cost, facts.claimedAmount)) return {i, "the cost passes the printed total"};
    }
    if (routePoints.size() < 2 || routeTotal > routePoints.size()) return {};
    std::size_t last = routePoints.size() - 1;
    if (routePoints.back() != facts.startPoint) return {last, "the route ends away from its start"};
    if (facts.sums == nullptr || turnsMatch(facts.sums->sweptAngle, facts.requiredTurns)) return {};
    long double direction = facts.requiredTurns != 0 ? facts.requiredTurns : -facts.sums->sweptAngle;
    for (std::size_t i = 1; i < routePoints.size(); ++i) {
        std::int16_t from = routePoints[i - 1];
        std::int16_t to = routePoints[i];
        if (from != to && table.turn[from][to] * direction < 0) return {i, "turns the wrong way round the origin"};
    }
    return {last, "too few turns round the origin"};
}

// The table of moves around the marked one (or the first ones).
void describeMoves(const RouteFacts& facts, std::size_t marked) {
    if (routePoints.size() < 2) return;
    const MoveTable& table = *facts.moves;
    describe::columns("moves", {"move", "from", "to", "turn, degrees", "turns so far", "cost", "cost so far"});
    std::size_t first = marked > TableReach ? marked - TableReach : 1;
    long double swept = 0;
    long double cost = 0;
    for (std::size_t i = 1; i < routePoints.size() && i <= first + 2 * TableReach; ++i) {
        std::int16_t from = routePoints[i - 1];
        std::int16_t to = routePoints[i];
        bool inTest = from >= 1 && from <= facts.pointCount && to >= 1 && to <= facts.pointCount;
        long double turn = inTest && from != to ? table.turn[from][to] : 0;
        long double step = inTest && from != to ? table.cost[from][to] : 0;
        swept += turn;
        cost += step;
        if (i >= first) describe::tableRow("moves", i, from, to, degrees(turn), swept / TwoPi, step, cost);
    }
}

void atVerdict(const void* context) {
    const RouteFacts& facts = *static_cast<const RouteFacts*>(context);
    Moves fault = faultyMove(facts);
    if (fault.marked > 0) describe::mark(RouteLayer, fault.marked, fault.why);
    if (facts.sums != nullptr) describe::number("turns made", facts.sums->sweptAngle / TwoPi);
    describeMoves(facts, fault.marked);
    std::string caption = "The test's " + std::to_string(facts.pointCount) + " points round the origin and the route";
    caption += routeTotal > 0 ? " of " + std::to_string(routeTotal - 1) + " moves from point " +
                                    std::to_string(routePoints.front())
                              : ", not read";
    if (fault.marked > 0) caption += std::string("; move ") + std::to_string(fault.marked) + ": " + fault.why;
    describe::caption(caption);
}

}  // namespace

void describeRoute(const RouteFacts& facts) {
    describe::drawing("The test's points round the origin and the route");
    describe::spot("the origin", 0, 0, describe::Style::Fault);
    describe::atVerdict(atVerdict, &facts);
}

void noteRoutePoints(const std::int16_t* points, std::size_t count) {
    describe::route(RouteLayer, points, count);
    routeTotal += count;
    for (std::size_t i = 0; i < count && routePoints.size() < KeptPoints; ++i) routePoints.push_back(points[i]);
}

}  // namespace rescue

#endif
