// What the describing build draws of the moves: the polygon at the start,
// the polygon after the moves made in full and valid, the target point,
// and the move that went wrong with its corners marked. In every other
// build these are empty.
#pragma once

#include <cstdint>

#include "checkbase/describe.h"
#include "polygon.h"

namespace cover {

#ifdef CHECKERS_DESCRIBE
// Starts the drawing with the polygon at the start and the target point;
// the polygon after the moves is read from `corners` when the verdict
// falls (both must live until then).
void describePolygon(const CornerTable& corners, const std::int16_t& cornerCount, const LongPoint& target);
// The moves made in full and valid so far.
void noteMovesMade(std::uint64_t made);
// The move `number` (from 1), over sideFrom-sideTo, went wrong.
void noteWrongMove(std::uint64_t number, std::int16_t sideFrom, std::int16_t sideTo);
#else
inline void describePolygon(const CornerTable&, const std::int16_t&, const LongPoint&) {}
inline void noteMovesMade(std::uint64_t) {}
inline void noteWrongMove(std::uint64_t, std::int16_t, std::int16_t) {}
#endif

}  // namespace cover
