// The checker protocol of CMS:
//
//     CHECKER input correct_output contestant_output
//
// The outcome goes on the first line of standard output (1.0 accepted, 0.0
// otherwise) and one line of UTF-8 on standard error is shown to the
// contestant. A bare success or wrong answer is written in CMS's own
// translated form ("translate:success", "translate:wrong"); a verdict with
// a comment, a presentation error or partial credit is written as the
// verdict text and the comment. A fail writes no outcome and exits with 1,
// which CMS reports to the administrators as a failed evaluation.
//
// The checkers' front end (front_end.cpp) writes what tracesOf gives;
// batch-judge reads it back with outcomeOf.
#pragma once

#include "checkbase/front_end.h"
#include "command_lines.h"
#include "traces.h"

namespace checkbase::cms {

// Standard output, standard error and the exit code of the verdict.
RunTraces tracesOf(const FinalVerdict& verdict);

// The verdict of a run that exited, from its exit code, the score on its
// standard output and the last line of its standard error.
Outcome outcomeOf(const RunTraces& traces);

}  // namespace checkbase::cms
