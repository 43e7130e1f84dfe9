// Where the reader of the contestant's output stood when the verdict was
// settled, for the describing build, which tells it with the verdict: the
// dialects' `finish` hands the output's file over before closing it. In
// every other build nobody listens, and handing it over costs a test.
#pragma once

#include "checkbase/platform.h"

namespace checkbase {

// `lookAheadHeld`: the stream holds one byte read from the file but not
// consumed yet (its look-ahead), which is where the reader stands.
using OutputPlaceListener = void (*)(const InputFile& file, bool lookAheadHeld);

// Set by the describing front end; null in every other build.
extern OutputPlaceListener outputPlaceListener;

inline void noteOutputPlace(const InputFile& file, bool lookAheadHeld) {
    if (outputPlaceListener != nullptr) outputPlaceListener(file, lookAheadHeld);
}

}  // namespace checkbase
