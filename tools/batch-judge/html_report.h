// The report of a batch as one self-contained HTML page (batch-judge
// --html FILE): inline CSS and SVG, no script, and a Content-Security-Policy
// that forbids every request, so that opening it fetches nothing.
#pragma once

#include <string>

#include "report.h"

namespace batchjudge {

// Needs the tests judged with Settings::viewing (TestResult::view).
std::string htmlText(const Batch& batch);
// The submissions mode's page: a row per submission with its expectation,
// then each submission's section, as the page of one batch.
std::string htmlText(const SubmissionsRun& run);

// The line for standard error when the describing build gave no
// description of some tests (it failed, or wrote what is no description):
// how many, and why for the first; empty when every test was described.
std::string describerNotice(const std::string& describer, const Batch& batch);
std::string describerNotice(const std::string& describer, const SubmissionsRun& run);

}  // namespace batchjudge
