// A checker as a setter writes one, knowing nothing of the report: the test
// gives points and the edges between them, the output names the pair of
// points nearest to each other. It records what it works with by the
// describing hooks, numbers of every arithmetic type among them, in the
// same calls for every build; the report draws them as they come.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "checkbase/describe.h"
#include "checkcore/checkcore.h"

using namespace checkcore;

namespace {

struct Place {
    double x;
    double y;
};

double distance(const Place& a, const Place& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void runChecker() {
    std::vector<Place> places(static_cast<std::size_t>(testInput.readInt16()));
    for (Place& place : places) {
        place.x = static_cast<double>(testInput.readReal());
        place.y = static_cast<float>(testInput.readReal());
        describe::point("the test's points", place.x, place.y);
    }
    const std::int16_t edgeCount = testInput.readInt16();
    for (std::int16_t k = 0; k < edgeCount; ++k) {
        const std::int16_t from = testInput.readInt16();
        const auto to = static_cast<unsigned short>(testInput.readInt16());
        describe::edge("the test's edges", from, to);
    }
    describe::number("points", places.size());
    describe::number("edges", static_cast<unsigned char>(edgeCount));
    const std::int32_t first = contestantOutput.readInt32();
    const std::int32_t second = contestantOutput.readInt32();
    const auto count = static_cast<std::int32_t>(places.size());
    if (first < 1 || first > count || second < 1 || second > count || first == second)
        finish(WrongAnswer, "no such pair"_cp866);
    describe::edge("the pair named", first, second, describe::Style::Contestant);
    double best = INFINITY;
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) best = std::fmin(best, distance(places[i], places[j]));
    }
    const double given =
        distance(places[static_cast<std::size_t>(first - 1)], places[static_cast<std::size_t>(second - 1)]);
    describe::number("distance of the pair", given);
    describe::number("least distance", static_cast<long double>(best));
    if (given > best) {
        describe::mark("the pair named", 1, "not the nearest");
        finish(WrongAnswer, "not the nearest pair"_cp866);
    }
    finish(Accepted, {});
}
