#include "polygon_view.h"

#ifdef CHECKERS_DESCRIBE

#include <string>

namespace cover {

namespace {

constexpr const char* EndLayer = "the polygon after the moves made";

struct Polygon {
    const CornerTable* corners = nullptr;
    const std::int16_t* cornerCount = nullptr;
};

Polygon polygon;
std::uint64_t movesMade = 0;

// The polygon as the verdict falls, and the caption that says what the
// drawing shows.
void atVerdict(const void*) {
    describe::polygon(EndLayer, *polygon.corners + 1, *polygon.cornerCount, describe::Style::Contestant);
    describe::number("moves made", movesMade);
    describe::caption("The polygon at the start (dashed), after " + std::to_string(movesMade) +
                      (movesMade == 1 ? " move" : " moves") + " made, and the target point");
}

}  // namespace

void describePolygon(const CornerTable& corners, const std::int16_t& cornerCount, const LongPoint& target) {
    polygon = {&corners, &cornerCount};
    describe::drawing("The polygon at the start, after the moves made, and the target point");
    describe::polygon("the polygon at the start", corners + 1, cornerCount, describe::Style::Before);
    describe::spot("the target point", target.x, target.y);
    describe::atVerdict(atVerdict);
}

void noteMovesMade(std::uint64_t made) { movesMade = made; }

// Its number, its first number's place in the output (token 2k - 1), and
// its corners marked on the polygon it was made on.
void noteWrongMove(std::uint64_t number, std::int16_t sideFrom, std::int16_t sideTo) {
    describe::number("the wrong move", number);
    describe::faultAtToken(2 * number - 1);
    std::string text = "move " + std::to_string(number) + ": " + std::to_string(sideFrom) + "-" +
                       std::to_string(sideTo) + " is no side";
    const std::int16_t count = *polygon.cornerCount;
    if (sideFrom >= 1 && sideFrom <= count) describe::mark(EndLayer, sideFrom, text);
    if (sideTo >= 1 && sideTo <= count) describe::mark(EndLayer, sideTo, "");
}

}  // namespace cover

#endif
