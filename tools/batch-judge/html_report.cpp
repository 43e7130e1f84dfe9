#include "html_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "display_text.h"
#include "html_drawing.h"
#include "html_text.h"
#include "program_json.h"
#include "submissions.h"

namespace batchjudge {

namespace {

constexpr const char* Style = R"(
body{font:14px/1.4 sans-serif;margin:1.5em;color:#222;background:#fff}
h1{font-size:1.4em}h2{font-size:1.15em;margin-top:2em;border-top:1px solid #ccc;padding-top:.6em}
table{border-collapse:collapse;margin:.5em 0}th,td{border:1px solid #ccc;padding:2px 8px;text-align:left;vertical-align:top}
.v{font-weight:bold;padding:1px 6px;border-radius:3px;color:#fff;white-space:nowrap}
.AC{background:#2e7d32}.WA{background:#c62828}.PE{background:#ef6c00}.PC{background:#9e9d24}
.FAIL{background:#6a1b9a}.TL,.ML,.RE{background:#455a64}
.files{display:flex;gap:1em;flex-wrap:wrap}.files>div{flex:1 1 24em;min-width:0}
pre{background:#f6f6f6;border:1px solid #ddd;padding:.4em;overflow:auto;max-height:24em;margin:.2em 0;white-space:pre-wrap;word-break:break-all}
mark{background:#ffcc80;outline:1px solid #e65100}.note{color:#666;font-size:.9em;margin:.2em 0}
.view{display:flex;gap:1.5em;flex-wrap:wrap;align-items:flex-start}.picture{flex:0 0 auto}
svg.drawing{border:1px solid #ccc;background:#fcfcfc}svg text{font-size:11px;fill:#333}
.origin circle{fill:none;stroke:#c62828;stroke-width:2}.origin line{stroke:#c62828;stroke-width:2}
.route line{stroke:#1f5fbf;stroke-width:2}.point{fill:#444}.point.start{fill:#2e7d32}
polygon.start{fill:none;stroke:#888;stroke-dasharray:5 4;stroke-width:1.5}polygon.end{fill:rgba(31,95,191,.25);stroke:#1f5fbf;stroke-width:2}
circle.target{fill:#c62828}
.vertices circle{fill:#444}.edges line{stroke:#999;stroke-width:1.5}.arcs line{stroke:#1f5fbf;stroke-width:2}
.two-way line,.jury-bridges line{stroke:#ef6c00;stroke-width:5}.named-bridges line{stroke:#1f5fbf;stroke-width:2;stroke-dasharray:6 4}
.added line{stroke:#2e7d32;stroke-width:2;stroke-dasharray:6 4}
.legend{list-style:none;padding:0;margin:.3em 0;font-size:.9em}.key{display:inline-block;width:1.6em;height:.7em;margin-right:.4em;vertical-align:middle}
.key.origin{border:2px solid #c62828;border-radius:50%;width:.7em}.key.point,.key.vertex{background:#444;border-radius:50%;width:.7em}
.key.start{background:#2e7d32;border-radius:50%;width:.7em}.key.arrow,.key.arc{background:#1f5fbf;height:3px}
.key.poly-start{border:2px dashed #888}.key.poly-end{background:rgba(31,95,191,.25);border:2px solid #1f5fbf}.key.target{background:#c62828;border-radius:50%;width:.7em}
.key.edge{background:#999;height:2px}.key.two-way,.key.jury-bridge{background:#ef6c00;height:5px}
.key.named-bridge{border-top:2px dashed #1f5fbf;height:0}.key.added{border-top:2px dashed #2e7d32;height:0}
tr.wrong td{background:#ffebee}tr.first td{background:#ffcdd2;font-weight:bold}
)";

std::string_view modeName(Mode mode) { return namesOf(mode).description; }

std::string shown(std::string_view bytes) { return htmlEscaped(displayText(bytes)); }
std::string shownName(std::string_view bytes) { return htmlEscaped(nameText(bytes)); }

// The class of a verdict's colour: its name's first word.
std::string verdictBadge(const Outcome& outcome) {
    std::string name = verdictName(outcome);
    std::string cls = name.substr(0, name.find(' '));
    return "<span class=\"v " + cls + "\">" + htmlEscaped(name) + "</span>";
}

std::string fileBox(const std::string& title, const FileGlimpse& glimpse, const std::string& shownText, bool tail) {
    std::string html = "<div><h3>" + htmlEscaped(title) + "</h3>";
    if (!glimpse.read) return html + "<p class=\"note\">none: the file could not be read</p></div>";
    html += "<pre>" + shownText + "</pre>";
    std::string cut = cutNote(glimpse, tail);
    if (!cut.empty()) html += "<p class=\"note\">" + htmlEscaped(cut) + "</p>";
    return html + "</div>";
}

// `prefix` keeps the ids of one batch apart from another's on the same page.
std::string testSection(const Batch& batch, std::size_t i, const std::string& prefix) {
    const TestCase& test = batch.tests[i];
    const TestResult& result = batch.results[i];
    std::string id = prefix + "t" + std::to_string(i + 1);
    std::string html =
        "<section id=\"" + id + "\"><h2>" + verdictBadge(result.outcome) + " " + shownName(test.name) + "</h2>";
    if (!result.outcome.comment.empty()) html += "<p class=\"comment\">" + shown(result.outcome.comment) + "</p>";
    if (!result.view) return html + "</section>";
    const TestView& view = *result.view;
    if (std::optional<nlohmann::json> description = programJson(view.description, DescriptionLimit)) {
        html += describedView(*description, id, view.input);
    } else if (!view.descriptionFault.empty()) {
        html += "<p class=\"note\">The describing build reported nothing readable. It " + shown(view.descriptionFault) +
                ".</p>";
    } else if (!view.describeProblem.empty()) {
        html += "<p class=\"note\">Not described: " + shown(view.describeProblem) + "</p>";
    }
    // An accepted output differs from the answer only where the checker allows it.
    SideBySide sides = markedHeads(view.output, view.answer, result.outcome.verdict != Verdict::Accepted);
    html += "<div class=\"files\">" + fileBox("contestant's output", view.output, sides.output, false) +
            fileBox("jury's answer", view.answer, sides.answer, false) + "</div>";
    if (sides.marked) html += "<p class=\"note\">Marked: the first token where they differ.</p>";
    if (view.errors.read && !view.errors.bytes.empty()) {
        html += "<div class=\"files\">" +
                fileBox("solution's standard error (its end)", view.errors,
                        shownBytes(view.errors.bytes, readAsCp866(view.errors.bytes)), true) +
                "</div>";
    }
    return html + "</section>";
}

std::string summary(const Batch& batch) {
    Tally tally{};
    double checker = 0;
    for (const TestResult& result : batch.results) {
        ++tally[tallyIndex(result.outcome.verdict)];
        if (result.checkerSeconds > 0) checker += result.checkerSeconds;
    }
    std::string html = "<table class=\"summary\">";
    html += "<tr><th>checker</th><td>" + shownName(batch.checker) + "</td></tr>";
    html += "<tr><th>tests</th><td>" + shownName(batch.testsFolder) + " (" + std::string(layoutName(batch.layout)) +
            " layout), " + testsText(batch.tests.size()) + "</td></tr>";
    html += "<tr><th>judged</th><td>" + htmlEscaped(std::string(modeName(batch.mode))) + "</td></tr>";
    std::string verdicts = tallyText(tally);
    html += "<tr><th>verdicts</th><td>" + htmlEscaped(verdicts.empty() ? "none" : verdicts) + "</td></tr>";
    html += "<tr><th>time</th><td>checker " + secondsText(checker) + " s, wall " + secondsText(batch.wallSeconds) +
            " s</td></tr>";
    if (batch.interrupted) {
        html += "<tr><th>interrupted</th><td>" + std::to_string(batch.tests.size()) + " of " +
                testsText(batch.plannedTests) + " finished</td></tr>";
    }
    // An interrupted batch holds or breaks no expectation.
    if (!batch.expected.empty() && !batch.interrupted) {
        html += "<tr><th>expectation</th><td>" + std::string(batch.expectation.met ? "met" : "NOT met") + ": " +
                shownName(batch.expected) + "</td></tr>";
    }
    return html + "</table>";
}

std::string verdictTable(const Batch& batch, const std::string& prefix) {
    bool run = batch.mode == Mode::Run;
    std::string html = "<table class=\"verdicts\"><tr><th>test</th><th>verdict</th><th>checker s</th>";
    if (run) html += "<th>solution s</th>";
    html += "<th>comment</th></tr>";
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        const TestResult& result = batch.results[i];
        html += "<tr><td><a href=\"#" + prefix + "t" + std::to_string(i + 1) + "\">" + shownName(batch.tests[i].name) +
                "</a></td><td>" + verdictBadge(result.outcome) + "</td><td>" + secondsText(result.checkerSeconds) +
                "</td>";
        if (run) html += "<td>" + secondsText(result.solutionSeconds) + "</td>";
        html += "<td>" + shown(result.outcome.comment) + "</td></tr>";
    }
    return html + "</table>";
}

std::string pageHead(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
           "<meta name=\"referrer\" content=\"no-referrer\">"
           "<title>batch-judge: " +
           shownName(title) + "</title><style>" + Style + "</style></head><body>\n";
}

// One batch: its summary, its verdict table and a section per test.
std::string batchBody(const Batch& batch, const std::string& prefix) {
    std::string html = summary(batch) + verdictTable(batch, prefix) + "\n";
    for (std::size_t i = 0; i < batch.tests.size(); ++i) html += testSection(batch, i, prefix) + "\n";
    return html;
}

}  // namespace

std::string htmlText(const Batch& batch) {
    std::string notes;
    for (const std::string& name : batch.notRun) notes += "<p class=\"note\">Not run: " + shownName(name) + "</p>";
    return pageHead(batch.checker) + "<h1>batch-judge report</h1>" + notes + batchBody(batch, "") + "</body></html>\n";
}

std::string htmlText(const SubmissionsRun& run) {
    std::string title = run.runs.empty() ? run.folder : run.runs.front().checker;
    std::string html = pageHead(title) + "<h1>batch-judge report: " + shownName(run.folder) + "</h1>";
    if (run.interrupted) html += "<p class=\"note\">Interrupted: the submissions and tests that finished.</p>";
    html += "<table class=\"verdicts\"><tr><th>submission</th><th>expected</th><th>verdicts</th><th>met</th></tr>";
    for (std::size_t k = 0; k < run.runs.size(); ++k) {
        const Batch& batch = run.runs[k];
        Tally tally{};
        for (const TestResult& result : batch.results) ++tally[tallyIndex(result.outcome.verdict)];
        SubmissionCheck check = submissionCheckOf(batch);
        html += "<tr><td><a href=\"#s" + std::to_string(k + 1) + "\">" + shownName(batch.submission) + "</a></td><td>" +
                htmlEscaped(std::string(expectedFolder(batch.expectedFolder))) + "</td><td>" +
                (batch.compileError ? std::string("CE") : htmlEscaped(tallyText(tally))) + "</td><td>" +
                (check.met ? std::string("yes") : "no: " + htmlEscaped(check.why)) + "</td></tr>";
    }
    html += "</table>\n";
    for (const std::string& name : run.notRun) html += "<p class=\"note\">Not run: " + shownName(name) + "</p>";
    if (!run.timeLimitRule.empty()) html += "<p class=\"note\">Time limit: " + shownName(run.timeLimitRule) + "</p>";
    for (const Batch& batch : run.runs) {
        std::string warning = submissionCheckOf(batch).warning;
        if (!warning.empty())
            html += "<p class=\"note\">Warning: " + shownName(batch.submission + ": " + warning) + "</p>";
    }
    for (std::size_t k = 0; k < run.runs.size(); ++k) {
        std::string prefix = std::to_string(k + 1);
        prefix.insert(0, 1, 's');
        const Batch& batch = run.runs[k];
        std::string body = batch.compileError ? "<p class=\"note\">Does not compile:</p><pre>" +
                                                    htmlEscaped(displayText(batch.compilerMessage)) + "</pre>"
                                              : batchBody(batch, prefix + "-");
        html.append("<section id=\"").append(prefix).append("\" class=\"submission\"><h1>");
        html.append(shownName(batch.submission)).append("</h1>").append(body).append("</section>\n");
    }
    return html + "</body></html>\n";
}

namespace {

struct Undescribed {
    std::size_t viewed = 0;
    std::size_t count = 0;
    std::string first;  // "NAME: why" of the first test not described
};

void countUndescribed(const Batch& batch, const std::string& prefix, Undescribed& tally) {
    for (std::size_t i = 0; i < batch.results.size(); ++i) {
        const std::optional<TestView>& view = batch.results[i].view;
        if (!view) continue;
        ++tally.viewed;
        if (view->describeProblem.empty() && view->descriptionFault.empty()) continue;
        if (tally.count++ == 0) tally.first = prefix + nameText(batch.tests[i].name) + ": " + undescribedReason(*view);
    }
}

std::string noticeOf(const std::string& describer, const Undescribed& tally) {
    if (tally.count == 0) return {};
    return "batch-judge: the describing build " + nameText(describer) + " gave no description of " +
           std::to_string(tally.count) + " of " + testsText(tally.viewed) + " (" + tally.first + ")\n";
}

}  // namespace

std::string describerNotice(const std::string& describer, const Batch& batch) {
    Undescribed tally;
    countUndescribed(batch, "", tally);
    return noticeOf(describer, tally);
}

std::string describerNotice(const std::string& describer, const SubmissionsRun& run) {
    Undescribed tally;
    for (const Batch& batch : run.runs) countUndescribed(batch, nameText(batch.submission) + " ", tally);
    return noticeOf(describer, tally);
}

}  // namespace batchjudge
