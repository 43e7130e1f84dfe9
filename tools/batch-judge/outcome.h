// The verdict of one test as the report shows it, from a checker's result
// file (either dialect) or from a solution run that did not get as far.
#pragma once

#include <string>

#include "checkbase/verdicts.h"
#include "judgement.h"
#include "traces.h"

namespace batchjudge {

// The table's verdicts: the checkers' own, then the ends of a solution run
// that never reached the checker.
using Verdict = checkbase::VerdictKind;

// The verdict, the comment (UTF-8) and the n of partial credit n (none in
// the legacy dialect, which gives none).
using Outcome = checkbase::Outcome;

// "AC", "WA", "PE", "PC 3" ("PC" for the legacy dialect), "FAIL", "TL",
// "ML", "RE".
std::string verdictName(const Outcome& outcome);

// The outcome of a checker run: the verdict of its result file, or a fail
// with what went wrong in the comment.
Outcome checkerOutcome(const adapter::CheckerRun& run);

}  // namespace batchjudge
