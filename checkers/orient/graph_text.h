// The two text helpers of the orientation checker's comments.
#pragma once

#include <cstdint>

#include "checkcore/checkcore.h"

namespace orient {

// Decimal text with no leading blanks or zeros, "-" ahead of a negative
// value. Every number in a comment of this checker is written with it; it
// takes 32 bits so that a difference of two counts is written exactly.
checkcore::ShortString intText(std::int32_t value);

// The text without the spaces (code 32) at both ends; tabs stay.
checkcore::ShortString trimSpaces(const checkcore::ShortString& text);

}  // namespace orient
