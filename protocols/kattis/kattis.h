// The output-validator protocol of the Kattis problem format and DOMjudge:
//
//     CHECKER input judge_answer feedback_dir [arguments...] < contestant_output
//
// The contestant's output is read from standard input. The verdict goes
// into feedback_dir/judgemessage.txt (the verdict text, then the comment,
// in UTF-8) and the exit code: 42 accepted, 43 rejected; a fail is a judge
// error, exit code 1, with its comment also in judgeerror.txt, and its
// verdict text and comment as one line on standard error, written last. The
// arguments after feedback_dir are the problem's
// validator flags; these checkers have fixed rules and ignore them.
//
// The checkers' front end (front_end.cpp) and validator-adapter write what
// tracesOf gives; batch-judge reads it back with outcomeOf.
#pragma once

#include "checkbase/front_end.h"
#include "command_lines.h"
#include "traces.h"

namespace checkbase::kattis {

// The feedback files, in feedback_dir: the message for the jury (and
// team), and the judge error's reason.
inline constexpr const char* MessageFile = "judgemessage.txt";
inline constexpr const char* ErrorFile = "judgeerror.txt";

// What the protocol is told of the verdict: judgemessage.txt as the result
// file, judgeerror.txt as the error file (nothing: removed), standard error
// and the exit code.
RunTraces tracesOf(const FinalVerdict& verdict);

// The verdict of a run that exited, from its exit code, the feedback files
// and the last line of its standard error.
Outcome outcomeOf(const RunTraces& traces);

}  // namespace checkbase::kattis
