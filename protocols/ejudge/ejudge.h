// The checker protocol of ejudge, for problems with a correct answer file:
//
//     CHECKER input contestant_output correct_answer [more...]
//
// ejudge may add arguments after the third (a test information file and
// the like); they are ignored. The verdict is the exit code (0 OK, 4
// presentation error, 5 wrong answer, 6 check failed: the table's ejudge
// column) and one line of UTF-8 on standard error, which ejudge keeps as
// the checker's output in the testing report. Its testing code takes no
// other code from a checker (7 reads as check failed, or as a wrong answer
// in its testlib mode), so partial credit is a wrong answer whose message
// names the credit.
//
// The checkers' front end (front_end.cpp) and validator-adapter write what
// tracesOf gives; batch-judge reads it back with outcomeOf.
#pragma once

#include "checkbase/front_end.h"
#include "command_lines.h"
#include "traces.h"

namespace checkbase::ejudge {

// Standard error and the exit code of the verdict.
RunTraces tracesOf(const FinalVerdict& verdict);

// The verdict of a run that exited, from its exit code and the last line
// of its standard error.
Outcome outcomeOf(const RunTraces& traces);

}  // namespace checkbase::ejudge
