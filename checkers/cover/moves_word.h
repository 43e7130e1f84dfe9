// The word for a move in the form that agrees with a count of moves.
#pragma once

#include <cstdint>

#include "checkbase/short_string.h"

namespace cover {

// " ход", " хода" or " ходов" (CP866, with the leading blank).
checkbase::ShortString movesWord(std::uint64_t count);

}  // namespace cover
