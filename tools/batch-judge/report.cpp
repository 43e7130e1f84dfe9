#include "report.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "display_text.h"

namespace batchjudge {

std::string secondsText(double seconds) {
    if (seconds < 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

namespace {

std::string_view modeName(Mode mode) {
    switch (mode) {
        case Mode::Outputs: return "outputs";
        case Mode::Run: return "run";
        case Mode::Answers: return "answers";
    }
    return "outputs";
}

std::string padded(const std::string& text, std::size_t width, bool right = false) {
    std::size_t used = displayWidth(text);
    std::string blanks(used < width ? width - used : 0, ' ');
    return right ? blanks + text : text + blanks;
}

// One line of a table; the last column is never padded.
std::string tableLine(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths,
                      const std::vector<bool>& right) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        bool last = i + 1 == cells.size();
        line += last ? cells[i] : padded(cells[i], widths[i], right[i]) + "  ";
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

Tally tallyOf(const Batch& batch) {
    Tally tally{};
    for (const TestResult& result : batch.results) ++tally[tallyIndex(result.outcome.verdict)];
    return tally;
}

double totalSeconds(const Batch& batch, bool solution) {
    double total = 0;
    for (const TestResult& result : batch.results) {
        double seconds = solution ? result.solutionSeconds : result.checkerSeconds;
        if (seconds > 0) total += seconds;
    }
    return total;
}

using Json = nlohmann::ordered_json;

// A time in seconds to the microsecond; null when the program did not run.
Json secondsJson(double seconds) {
    if (seconds < 0) return nullptr;
    return std::round(seconds * 1e6) / 1e6;
}

// A number of the dumped JSON as the report writes it: the fraction to six
// places at most, without trailing zeros and without an exponent. The
// dumper's shortest-form digits are not always the shortest (0.000787 may
// come out as 0.0007869999999999999), and every number here is a count, a
// limit or a time rounded to the microsecond.
std::string numberText(std::string_view token) {
    if (token.find_first_of(".eE") == std::string_view::npos) return std::string(token);
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", std::strtod(std::string(token).c_str(), nullptr));
    std::string fixed = text;
    while (fixed.back() == '0' && fixed[fixed.size() - 2] != '.') fixed.pop_back();
    return fixed;
}

// The document dumped with two blanks of indentation, its numbers by
// numberText; strings are copied as they are.
std::string jsonDocumentText(const Json& document) {
    std::string dumped = document.dump(2);
    std::string text;
    text.reserve(dumped.size() + 1);
    bool inString = false;
    for (std::size_t i = 0; i < dumped.size();) {
        char c = dumped[i];
        if (inString) {
            text += c;
            if (c == '\\' && i + 1 < dumped.size()) text += dumped[++i];
            if (c == '"') inString = false;
            ++i;
        } else if (c == '"') {
            inString = true;
            text += c;
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = dumped.find_first_not_of("0123456789+-.eE", i);
            if (end == std::string::npos) end = dumped.size();
            text += numberText(std::string_view(dumped).substr(i, end - i));
            i = end;
        } else {
            text += c;
            ++i;
        }
    }
    return text + "\n";
}

// The solution's time as a row shows it: a TL of the wall-clock limit by
// its wall-clock time, any other run by its processor time.
double shownSolutionSeconds(const TestResult& result) {
    return result.overWallClock ? result.solutionWallSeconds : result.solutionSeconds;
}

bool showsErrorLine(const TestResult& result) {
    Verdict verdict = result.outcome.verdict;
    return !result.errorLine.empty() &&
           (verdict == Verdict::RuntimeError || verdict == Verdict::TimeLimit || verdict == Verdict::MemoryLimit);
}

// The comment of a row: the outcome's, and the last line of the solution's
// standard error beside RE, TL and ML.
std::string rowComment(const TestResult& result) {
    std::string comment = displayText(result.outcome.comment);
    if (showsErrorLine(result))
        comment += (comment.empty() ? "" : "; ") + std::string("stderr: ") + displayText(result.errorLine);
    return comment;
}

std::string interruptedText(const Batch& batch) {
    return "interrupted: " + std::to_string(batch.tests.size()) + " of " + testsText(batch.plannedTests) +
           " finished\n";
}

// The index of the test the solution took longest on; none without one.
std::optional<std::size_t> slowestTest(const Batch& batch) {
    std::optional<std::size_t> slowest;
    for (std::size_t i = 0; i < batch.results.size(); ++i) {
        double seconds = shownSolutionSeconds(batch.results[i]);
        if (seconds >= 0 && (!slowest || seconds > shownSolutionSeconds(batch.results[*slowest]))) slowest = i;
    }
    return slowest;
}

// The compiler's output, each line indented under its submission's line.
std::string indentedMessage(const std::string& message) {
    std::string text;
    std::size_t at = 0;
    while (at < message.size()) {
        std::size_t end = message.find('\n', at);
        text.append("  ").append(displayText(message.substr(at, end == std::string::npos ? end : end - at)));
        text.push_back('\n');
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return text;
}

std::string fileName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string tallyWord(Verdict verdict) {
    if (verdict == Verdict::PartialCredit) return "PC";
    return verdictName(Outcome{verdict, {}, std::nullopt});
}

}  // namespace

std::string testsText(std::size_t count) { return std::to_string(count) + (count == 1 ? " test" : " tests"); }

std::size_t tallyIndex(Verdict verdict) {
    for (std::size_t i = 0; i < TallyOrder.size(); ++i) {
        if (TallyOrder[i] == verdict) return i;
    }
    return 0;
}

std::string tallyText(const Tally& tally) {
    std::string text;
    for (std::size_t i = 0; i < TallyOrder.size(); ++i) {
        if (tally[i] == 0) continue;
        text += (text.empty() ? "" : ", ") + std::to_string(tally[i]) + " " + tallyWord(TallyOrder[i]);
    }
    return text;
}

std::vector<Verdict> verdictsOf(const Batch& batch) {
    std::vector<Verdict> verdicts;
    for (const TestResult& result : batch.results) verdicts.push_back(result.outcome.verdict);
    return verdicts;
}

std::string totalsText(std::size_t tests, const Tally& tally) {
    std::string verdicts = tallyText(tally);
    return testsText(tests) + (verdicts.empty() ? "" : ", " + verdicts);
}

SubmissionCheck submissionCheckOf(const Batch& batch) {
    if (batch.compileError) {
        SubmissionCheck check;
        check.met = false;
        check.why = "compile error";
        return check;
    }
    SubmissionCheck check = batch.marginVerdicts.empty()
                                ? checkSubmission(batch.expectedFolder, verdictsOf(batch))
                                : checkSubmission(batch.expectedFolder, verdictsOf(batch), batch.marginVerdicts);
    if (!batch.interrupted) return check;
    // The tests that did not run might have broken any promise.
    std::string why =
        "interrupted after " + std::to_string(batch.tests.size()) + " of " + testsText(batch.plannedTests);
    check.why = check.met ? why : why + "; " + check.why;
    check.met = false;
    return check;
}

namespace {

// Lines of cells in columns as wide as their widest cell.
std::string columnsText(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows,
                        const std::vector<bool>& right) {
    std::vector<std::size_t> widths(header.size(), 0);
    for (std::size_t c = 0; c < header.size(); ++c) widths[c] = displayWidth(header[c]);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    std::string text = tableLine(header, widths, right);
    for (const auto& row : rows) text += tableLine(row, widths, right);
    return text;
}

}  // namespace

std::string tableText(const Batch& batch) {
    bool run = batch.mode == Mode::Run;
    std::vector<std::string> header = {"test", "verdict", "checker s"};
    if (run) header.push_back("solution s");
    header.push_back("comment");
    std::vector<bool> right = {false, false, true, true, false};
    if (!run) right.erase(right.begin() + 3);

    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        const TestResult& result = batch.results[i];
        std::vector<std::string> row = {nameText(batch.tests[i].name), verdictName(result.outcome),
                                        secondsText(result.checkerSeconds)};
        if (run) row.push_back(secondsText(shownSolutionSeconds(result)));
        row.push_back(rowComment(result));
        rows.push_back(row);
    }
    std::string text = columnsText(header, rows, right);

    Tally tally = tallyOf(batch);
    text += "total: " + totalsText(batch.tests.size(), tally) + "; checker " + secondsText(totalSeconds(batch, false)) +
            " s";
    if (run) text += ", solution " + secondsText(totalSeconds(batch, true)) + " s";
    text += ", wall " + secondsText(batch.wallSeconds) + " s\n";
    if (batch.interrupted) text += interruptedText(batch);

    for (const std::string& entry : batch.notRun) text += "not run: " + nameText(entry) + "\n";
    if (!batch.extraOutputs.empty()) {
        text += "outputs of no test:";
        for (const std::string& name : batch.extraOutputs) text.append(" ").append(nameText(name));
        text += "\n";
    }
    if (!batch.expected.empty() && !batch.interrupted) {
        text +=
            std::string("expectation ") + (batch.expectation.met ? "met" : "NOT met") + ": " + batch.expected + "\n";
        for (const std::string& miss : batch.expectation.misses) text += "  " + miss + "\n";
    }
    return text;
}

namespace {

Json testsJson(const Batch& batch) {
    Json tests = Json::array();
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        const TestResult& result = batch.results[i];
        Json row;
        row["name"] = jsonNameText(batch.tests[i].name);
        row["verdict"] = verdictName(result.outcome);
        if (result.outcome.credit) {
            row["partial_credit"] = *result.outcome.credit;
        }
        row["comment"] = displayText(result.outcome.comment);
        row["checker_seconds"] = secondsJson(result.checkerSeconds);
        row["checker_wall_seconds"] = secondsJson(result.checkerWallSeconds);
        if (batch.mode == Mode::Run) {
            row["solution_seconds"] = secondsJson(result.solutionSeconds);
            row["solution_wall_seconds"] = secondsJson(result.solutionWallSeconds);
            if (showsErrorLine(result)) row["stderr_last_line"] = displayText(result.errorLine);
            if (!batch.keepFolder.empty()) {
                row["kept_output"] = result.keptOutput.empty() ? Json(nullptr) : Json(jsonNameText(result.keptOutput));
                row["kept_stderr"] = result.keptError.empty() ? Json(nullptr) : Json(jsonNameText(result.keptError));
            }
        }
        tests.push_back(row);
    }
    return tests;
}

Json totalsJson(const Batch& batch) {
    Tally tally = tallyOf(batch);
    Json totals;
    totals["tests"] = batch.tests.size();
    for (std::size_t i = 0; i < TallyOrder.size(); ++i) totals[tallyWord(TallyOrder[i])] = tally[i];
    totals["checker_seconds"] = secondsJson(totalSeconds(batch, false));
    if (batch.mode == Mode::Run) totals["solution_seconds"] = secondsJson(totalSeconds(batch, true));
    totals["wall_seconds"] = secondsJson(batch.wallSeconds);
    return totals;
}

Json limitsJson(const Batch& batch) {
    Json limits;
    if (batch.mode == Mode::Run) {
        limits["time_limit_seconds"] = batch.limits.cpuSeconds;
        if (batch.marginSeconds > 0) limits["time_limit_with_margin_seconds"] = batch.marginSeconds;
        limits["wall_time_limit_seconds"] = batch.limits.wallSeconds;
        limits["memory_limit_mib"] = batch.limits.memoryBytes >> 20;
    }
    limits["checker_time_limit_seconds"] = batch.checkerLimit;
    return limits;
}

Json commandJson(const Batch& batch) {
    Json words = Json::array();
    for (const std::string& word : batch.command) words.push_back(jsonNameText(word));
    return words;
}

Json notRunJson(const std::vector<std::string>& notRun) {
    Json entries = Json::array();
    for (const std::string& entry : notRun) entries.push_back(jsonNameText(entry));
    return entries;
}

// What every report of the batch starts with.
Json headJson(const Batch& batch, std::string_view mode) {
    Json document;
    document["checker"] = jsonNameText(batch.checker);
    document["protocol"] = protocolName(batch.protocol);
    document["tests_folder"] = jsonNameText(batch.testsFolder);
    document["layout"] = layoutName(batch.layout);
    document["mode"] = mode;
    document["limits"] = limitsJson(batch);
    return document;
}

}  // namespace

std::string jsonText(const Batch& batch) {
    Json document = headJson(batch, modeName(batch.mode));
    if (batch.mode == Mode::Run) document["command"] = commandJson(batch);
    if (!batch.keepFolder.empty()) document["keep_folder"] = jsonNameText(batch.keepFolder);
    document["interrupted"] = batch.interrupted;
    document["planned_tests"] = batch.plannedTests;
    document["tests"] = testsJson(batch);
    document["totals"] = totalsJson(batch);
    Json extra = Json::array();
    for (const std::string& name : batch.extraOutputs) extra.push_back(jsonNameText(name));
    document["extra_outputs"] = extra;
    document["not_run"] = notRunJson(batch.notRun);
    if (!batch.expected.empty() && !batch.interrupted) {
        document["expectation"] = {{"expect", jsonNameText(batch.expected)},
                                   {"met", batch.expectation.met},
                                   {"misses", batch.expectation.misses}};
    }
    return jsonDocumentText(document);
}

namespace {

// JUnit as the Ant schema has it (the one CI systems and viewers read):
// testsuites holds testsuite elements, each with properties, its testcase
// elements, system-out and system-err, and the attributes name, timestamp,
// hostname, tests, failures, errors, time, package and id.
std::string timestampText(std::time_t when) {
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

std::string hostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return displayText(name);
}

void addProperty(pugi::xml_node properties, const char* name, const std::string& value) {
    pugi::xml_node property = properties.append_child("property");
    property.append_attribute("name") = name;
    property.append_attribute("value") = value.c_str();
}

struct SuiteCase {
    std::string name;
    double seconds = 0;
    const char* problem = nullptr;  // "failure", "error" or none
    std::string type;
    std::string message;
    std::string text;
};

struct Suite {
    std::string name;
    std::string className;
    std::vector<std::pair<const char*, std::string>> properties;
    std::vector<SuiteCase> cases;
    std::string out;
    std::string err;
};

void appendSuite(pugi::xml_node suites, const Suite& suite, const Batch& batch, std::size_t id) {
    std::size_t failures = 0;
    std::size_t errors = 0;
    for (const SuiteCase& testCase : suite.cases) {
        if (testCase.problem == nullptr) continue;
        ++(std::string_view(testCase.problem) == "error" ? errors : failures);
    }
    pugi::xml_node node = suites.append_child("testsuite");
    node.append_attribute("name") = suite.name.c_str();
    node.append_attribute("timestamp") = timestampText(batch.started).c_str();
    node.append_attribute("hostname") = hostName().c_str();
    node.append_attribute("tests") = static_cast<unsigned long long>(suite.cases.size());
    node.append_attribute("failures") = static_cast<unsigned long long>(failures);
    node.append_attribute("errors") = static_cast<unsigned long long>(errors);
    node.append_attribute("time") = secondsText(batch.wallSeconds).c_str();
    node.append_attribute("package") = "batch-judge";
    node.append_attribute("id") = static_cast<unsigned long long>(id);
    pugi::xml_node properties = node.append_child("properties");
    for (const auto& [name, value] : suite.properties) addProperty(properties, name, value);
    for (const SuiteCase& testCase : suite.cases) {
        pugi::xml_node element = node.append_child("testcase");
        element.append_attribute("name") = testCase.name.c_str();
        element.append_attribute("classname") = suite.className.c_str();
        element.append_attribute("time") = secondsText(testCase.seconds).c_str();
        if (testCase.problem == nullptr) continue;
        pugi::xml_node problem = element.append_child(testCase.problem);
        problem.append_attribute("type") = testCase.type.c_str();
        problem.append_attribute("message") = testCase.message.c_str();
        problem.text() = testCase.text.c_str();
    }
    node.append_child("system-out").text() = suite.out.c_str();
    node.append_child("system-err").text() = suite.err.c_str();
}

std::string documentText(const std::vector<std::pair<Suite, const Batch*>>& suites) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("testsuites");
    for (std::size_t i = 0; i < suites.size(); ++i) appendSuite(root, suites[i].first, *suites[i].second, i);
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

// The cases of a batch's tests; breaks tells whether a verdict fails its
// test. A FAIL is an error: the checker or the jury's data is at fault.
template <typename Breaks>
std::vector<SuiteCase> casesOf(const Batch& batch, Breaks breaks, const std::string& expected) {
    std::vector<SuiteCase> cases;
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        const TestResult& result = batch.results[i];
        SuiteCase testCase;
        testCase.name = nameText(batch.tests[i].name);
        testCase.seconds = std::max(result.checkerSeconds, 0.0) + std::max(result.solutionSeconds, 0.0);
        Verdict verdict = result.outcome.verdict;
        if (verdict == Verdict::Fail || breaks(verdict)) {
            testCase.problem = verdict == Verdict::Fail ? "error" : "failure";
            testCase.type = verdictName(result.outcome);
            testCase.text = rowComment(result);
            testCase.message = testCase.type + (expected.empty() ? "" : ", expected " + expected);
            if (!testCase.text.empty()) testCase.message.append(": ").append(testCase.text);
        }
        cases.push_back(testCase);
    }
    return cases;
}

std::vector<std::pair<const char*, std::string>> propertiesOf(const Batch& batch) {
    std::vector<std::pair<const char*, std::string>> properties = {
        {"checker", nameText(batch.checker)},
        {"protocol", std::string(protocolName(batch.protocol))},
        {"tests_folder", nameText(batch.testsFolder)},
        {"interrupted", batch.interrupted ? "true" : "false"},
    };
    std::string command;
    for (const std::string& word : batch.command) {
        if (!command.empty()) command.push_back(' ');
        command.append(nameText(word));
    }
    if (!command.empty()) properties.emplace_back("command", command);
    return properties;
}

// Each entry left out is a property "not_run" of every suite.
void addNotRun(std::vector<std::pair<const char*, std::string>>& properties, const std::vector<std::string>& notRun) {
    for (const std::string& entry : notRun) properties.emplace_back("not_run", nameText(entry));
}

std::string suiteErrors(const Batch& batch) { return batch.interrupted ? interruptedText(batch) : std::string(); }

}  // namespace

std::string junitText(const Batch& batch) {
    Suite suite;
    suite.name = "batch-judge " + nameText(batch.checker) + " " + nameText(batch.testsFolder);
    // CI systems group test cases by class: the checker's own name.
    suite.className = nameText(fileName(batch.checker));
    suite.properties = propertiesOf(batch);
    addNotRun(suite.properties, batch.notRun);
    suite.cases = casesOf(
        batch, [](Verdict verdict) { return verdict != Verdict::Accepted; }, "");
    suite.err = suiteErrors(batch);
    return documentText({{suite, &batch}});
}

std::string tableText(const SubmissionsRun& run) {
    std::vector<std::string> header = {"submission",   "expected",   "tests", "verdicts",
                                       "slowest test", "solution s", "met"};
    std::vector<bool> right = {false, false, true, false, false, true, false};
    std::vector<std::vector<std::string>> rows;
    std::size_t met = 0;
    for (const Batch& batch : run.runs) {
        SubmissionCheck check = submissionCheckOf(batch);
        met += check.met ? 1 : 0;
        std::optional<std::size_t> slowest = slowestTest(batch);
        rows.push_back({nameText(batch.submission), std::string(expectedFolder(batch.expectedFolder)),
                        std::to_string(batch.tests.size()), batch.compileError ? "CE" : tallyText(tallyOf(batch)),
                        slowest ? nameText(batch.tests[*slowest].name) : "",
                        slowest ? secondsText(shownSolutionSeconds(batch.results[*slowest])) : "",
                        check.met ? "yes" : "NO: " + check.why});
    }
    std::string text = columnsText(header, rows, right);
    text += "total: " + std::to_string(run.runs.size()) + (run.runs.size() == 1 ? " submission, " : " submissions, ") +
            std::to_string(met) + " met, " + std::to_string(run.runs.size() - met) + " not met; wall " +
            secondsText(run.wallSeconds) + " s\n";
    if (run.interrupted) {
        std::size_t tests = run.runs.empty() ? 0 : run.runs.back().tests.size();
        std::size_t planned = run.runs.empty() ? 0 : run.runs.back().plannedTests;
        text += "interrupted: " + std::to_string(run.runs.size()) + " of " + std::to_string(run.plannedSubmissions) +
                " submissions started, the last with " + std::to_string(tests) + " of " + testsText(planned) +
                " finished\n";
    }
    if (!run.timeLimitRule.empty()) text += "time limit: " + run.timeLimitRule + "\n";
    if (run.compiled + run.cached > 0) {
        text += "compiled: " + std::to_string(run.compiled) + " in " + secondsText(run.compileSeconds) + " s, " +
                std::to_string(run.cached) + " from the build cache\n";
    }
    for (const std::string& file : run.notRun) text += "not run: " + nameText(file) + "\n";
    for (const CheckerTestResult& test : run.checkerTests) {
        text += "checker test " + nameText(test.name) + ": " + verdictName(test.outcome) +
                (test.met ? std::string(", as it must be")
                          : std::string(", NOT MET: the checker must ") + (test.mustAccept ? "accept" : "reject") +
                                " this output" +
                                (test.outcome.comment.empty() ? "" : " (" + displayText(test.outcome.comment) + ")")) +
                "\n";
    }
    for (const Batch& batch : run.runs) {
        SubmissionCheck check = submissionCheckOf(batch);
        if (!check.warning.empty()) text += "warning: " + nameText(batch.submission) + ": " + check.warning + "\n";
    }
    for (const Batch& batch : run.runs) {
        SubmissionCheck check = submissionCheckOf(batch);
        if (check.met) continue;
        text += "\n" + nameText(batch.submission) + ", expected " + std::string(expectedFolder(batch.expectedFolder)) +
                ": " + check.why + "\n";
        text += batch.compileError ? indentedMessage(batch.compilerMessage) : tableText(batch);
    }
    return text;
}

std::string jsonText(const SubmissionsRun& run) {
    static const Batch none;
    const Batch& first = run.runs.empty() ? none : run.runs.front();
    Json document = headJson(first, "submissions");
    document["submissions_folder"] = jsonNameText(run.folder);
    if (!first.keepFolder.empty()) document["keep_folder"] = jsonNameText(first.keepFolder);
    document["interrupted"] = run.interrupted;
    document["planned_submissions"] = run.plannedSubmissions;
    Json submissions = Json::array();
    std::size_t met = 0;
    for (const Batch& batch : run.runs) {
        SubmissionCheck check = submissionCheckOf(batch);
        met += check.met ? 1 : 0;
        Json entry;
        entry["name"] = jsonNameText(batch.submission);
        entry["expected"] = expectedFolder(batch.expectedFolder);
        entry["command"] = commandJson(batch);
        entry["met"] = check.met;
        entry["why"] = check.why;
        entry["warning"] = check.warning;
        entry["language"] = batch.language.empty() ? Json(nullptr) : Json(batch.language);
        entry["compile_error"] = batch.compileError ? Json(displayText(batch.compilerMessage)) : Json(nullptr);
        std::optional<std::size_t> slowest = slowestTest(batch);
        entry["slowest"] = slowest ? Json{{"test", jsonNameText(batch.tests[*slowest].name)},
                                          {"seconds", secondsJson(shownSolutionSeconds(batch.results[*slowest]))}}
                                   : Json(nullptr);
        entry["interrupted"] = batch.interrupted;
        entry["planned_tests"] = batch.plannedTests;
        entry["tests"] = testsJson(batch);
        entry["totals"] = totalsJson(batch);
        submissions.push_back(entry);
    }
    document["submissions"] = submissions;
    document["not_run"] = notRunJson(run.notRun);
    document["time_limit_rule"] = run.timeLimitRule;
    Json checkerTests = Json::array();
    for (const CheckerTestResult& test : run.checkerTests) {
        checkerTests.push_back({{"name", jsonNameText(test.name)},
                                {"must_accept", test.mustAccept},
                                {"verdict", verdictName(test.outcome)},
                                {"comment", displayText(test.outcome.comment)},
                                {"met", test.met}});
    }
    document["checker_tests"] = checkerTests;
    document["compiled"] = {
        {"programs", run.compiled}, {"from_cache", run.cached}, {"wall_seconds", secondsJson(run.compileSeconds)}};
    document["totals"] = {{"submissions", run.runs.size()},
                          {"met", met},
                          {"not_met", run.runs.size() - met},
                          {"wall_seconds", secondsJson(run.wallSeconds)}};
    return jsonDocumentText(document);
}

std::string junitText(const SubmissionsRun& run) {
    std::vector<std::pair<Suite, const Batch*>> suites;
    for (const Batch& batch : run.runs) {
        Suite suite;
        suite.name = nameText(batch.submission);
        suite.className = suite.name;
        suite.properties = propertiesOf(batch);
        suite.properties.emplace_back("expected", std::string(expectedFolder(batch.expectedFolder)));
        addNotRun(suite.properties, run.notRun);
        Expected expected = batch.expectedFolder;
        std::string wanted = expected == Expected::Accepted ? "AC" : "";
        suite.cases = casesOf(
            batch, [&](Verdict verdict) { return breaksExpectation(expected, verdict); }, wanted);
        // The expectation as a whole, which no single test may show: that
        // some test gets the folder's verdict.
        SubmissionCheck check = submissionCheckOf(batch);
        SuiteCase whole;
        whole.name = "expectation: " + std::string(expectedFolder(expected));
        if (!check.met) {
            whole.problem = "failure";
            whole.type = "expectation";
            whole.message = check.why;
        }
        if (batch.compileError) {
            SuiteCase compilation;
            compilation.name = "compilation";
            compilation.problem = "failure";
            compilation.type = "compile error";
            compilation.message = "the program does not compile";
            compilation.text = displayText(batch.compilerMessage);
            suite.cases.insert(suite.cases.begin(), compilation);
        }
        suite.cases.push_back(whole);
        suite.err = suiteErrors(batch);
        suites.emplace_back(suite, &batch);
    }
    return documentText(suites);
}

}  // namespace batchjudge
