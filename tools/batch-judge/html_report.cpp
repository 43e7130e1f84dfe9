#include "html_report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "display_text.h"
#include "html_drawing.h"
#include "html_text.h"
#include "program_json.h"
#include "submissions.h"

namespace batchjudge {

namespace {

constexpr const char* Style = R"(
body{font:14px/1.4 sans-serif;margin:1.5em;color:#222;background:#fff}
h1{font-size:1.4em}h2{font-size:1.15em;margin-top:2em;border-top:1px solid #ccc;padding-top:.6em}h3{font-size:1em;margin:.4em 0}
table{border-collapse:collapse;margin:.5em 0}th,td{border:1px solid #ccc;padding:2px 8px;text-align:left;vertical-align:top}
caption{text-align:left;font-weight:bold;padding:.2em 0}
.v{font-weight:bold;padding:1px 6px;border-radius:3px;color:#fff;white-space:nowrap}
.AC{background:#2e7d32}.WA{background:#c62828}.PE{background:#b45309}.PC{background:#6d6c17}
.FAIL{background:#6a1b9a}.TL,.ML,.RE{background:#455a64}
.strip{display:flex;flex-wrap:wrap;gap:1px;margin:.5em 0}.strip a{display:block;width:8px;height:14px;border-radius:1px}
.strip a:focus{outline:2px solid #000}
.files{display:flex;gap:1em;flex-wrap:wrap}.files>div{flex:1 1 20em;min-width:0}
pre{background:#f6f6f6;border:1px solid #ddd;padding:.4em;overflow:auto;max-height:24em;margin:.2em 0;white-space:pre-wrap;word-break:break-all}
mark{background:#ffcc80;outline:1px solid #e65100}mark.place{background:#ffab91;outline:2px solid #bf360c}
mark.place.at::after{content:"\25C2 here";font-weight:bold;color:#bf360c}
.note{color:#555;font-size:.9em;margin:.2em 0}.flag{color:#8a1c1c;font-weight:bold}.place-line{font-weight:bold}
.view{display:flex;gap:1.5em;flex-wrap:wrap;align-items:flex-start}.picture{flex:0 0 auto;margin:0}
figcaption{font-size:.9em;max-width:40em}
svg.drawing{border:1px solid #ccc;background:#fcfcfc}svg text{font-size:11px;fill:#333}svg text.mark-text{fill:#b71c1c;font-weight:bold}
.s-test{--c:#888}.s-contestant{--c:#1f5fbf}.s-jury{--c:#e65100}.s-added{--c:#2e7d32}.s-named{--c:#1f5fbf}.s-before{--c:#888}.s-fault{--c:#c62828}
svg line{stroke:var(--c,#888);stroke-width:2}svg .s-test line{stroke-width:1.5}svg .s-jury line{stroke-width:5}
svg .s-fault line{stroke-width:3}svg .s-added line,svg .s-named line,svg .s-before line{stroke-dasharray:6 4}
path.head{fill:var(--c,#888)}
polygon{fill:none;stroke:var(--c);stroke-width:2}polygon.s-contestant{fill:rgba(31,95,191,.25)}polygon.s-before{stroke-dasharray:5 4;stroke-width:1.5}
.points circle{fill:var(--c);stroke:none}.points.s-test circle{fill:#444}.vertices circle{fill:#444}
.spots circle{fill:none;stroke:var(--c);stroke-width:2}.spots line{stroke:var(--c)}
.marks circle{fill:none;stroke:#c62828;stroke-width:3}.marks line{stroke:#c62828;stroke-width:5;opacity:.6}
.legend{list-style:none;padding:0;margin:.3em 0;font-size:.9em}.key{display:inline-block;width:1.6em;height:.7em;margin-right:.4em;vertical-align:middle}
.key.points,.key.spots{background:var(--c);border-radius:50%;width:.7em}.key.points.s-test{background:#444}
.key.spots{background:none;border:2px solid var(--c)}
.key.route,.key.arcs,.key.edges{border-top:3px solid var(--c);height:0}.key.s-added,.key.s-named,.key.s-before{border-top-style:dashed}
.key.s-jury{border-top-width:5px}.key.polygon{border:2px solid var(--c)}.key.polygon.s-before{border-style:dashed}
.key.polygon.s-contestant{background:rgba(31,95,191,.25)}.key.mark{border:3px solid #c62828;border-radius:50%;width:.6em;height:.6em}
tr.wrong td{background:#ffebee}tr.first td{background:#ffcdd2;font-weight:bold}td.none{color:#555;font-style:italic}
)";

std::string_view modeName(Mode mode) { return namesOf(mode).description; }

std::string shown(std::string_view bytes) { return htmlEscaped(displayText(bytes)); }
std::string shownName(std::string_view bytes) { return htmlEscaped(nameText(bytes)); }

// A text of the page in its language: the checkers' comments are Russian.
std::string inLanguage(const char* tag, const std::string& attributes, std::string_view utf8) {
    std::string text = displayText(utf8);
    return "<" + std::string(tag) + attributes + std::string(languageOf(text)) + ">" + htmlEscaped(text) + "</" + tag +
           ">";
}

// The class of a verdict's colour: its name's first word.
std::string verdictClass(const Outcome& outcome) {
    std::string name = verdictName(outcome);
    return name.substr(0, name.find(' '));
}

std::string verdictBadge(const Outcome& outcome) {
    return "<span class=\"v " + verdictClass(outcome) + "\">" + htmlEscaped(verdictName(outcome)) + "</span>";
}

bool accepted(const TestResult& result) { return result.outcome.verdict == Verdict::Accepted; }

// A head of a file: its title with the encoding it is shown in, the bytes,
// and what was cut.
std::string fileBox(const std::string& title, const FileGlimpse& glimpse, const std::string& shownText, bool tail) {
    std::string html = "<div><h3>" + htmlEscaped(title);
    if (!glimpse.read) return html + "</h3><p class=\"note\">none: the file could not be read</p></div>";
    html += " <span class=\"note\">(" + std::string(encodingName(glimpse.bytes)) + ")</span></h3>";
    html += "<pre" + std::string(languageOf(shownText)) + ">" + shownText + "</pre>";
    std::string cut = cutNote(glimpse, tail);
    if (!cut.empty()) html += "<p class=\"note\">" + htmlEscaped(cut) + "</p>";
    return html + "</div>";
}

std::string plainHead(const FileGlimpse& glimpse) { return shownBytes(glimpse.bytes, readAsCp866(glimpse.bytes)); }

// The length of the token that starts at the offset of the bytes.
std::size_t tokenLengthAt(std::string_view bytes, std::uint64_t offset) {
    std::size_t length = 0;
    for (auto i = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes.size())); i < bytes.size();
         ++i, ++length) {
        char c = bytes[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') break;
    }
    return length;
}

// Where the checker said its verdict fell, as a sentence.
std::string placeSentence(const nlohmann::json& place, bool shownInHead) {
    std::string where = "line " + place.value("line", nlohmann::json(0)).dump() + ", column " +
                        place.value("column", nlohmann::json(0)).dump();
    std::string token = place.value("token", std::string());
    std::string html = "<p class=\"place-line\">The checker's verdict fell at " + where + " of the output";
    html += token.empty() ? std::string(", between tokens") : ", at the token <code>" + shown(token) + "</code>";
    html += shownInHead ? "; marked below.</p>" : "; beyond the head shown below.</p>";
    return html;
}

// The heads of the files. A checker that compares tokens gets the answer
// and the output side by side with their first difference; any other, the
// place of its verdict in the output.
std::string filesHtml(const TestResult& result, const nlohmann::json& description, const std::string& id) {
    const TestView& view = *result.view;
    const nlohmann::json* place = nullptr;
    if (description.is_object() && description.contains("place") && description["place"].is_object())
        place = &description["place"];
    bool tokens = description.is_object() && description.value("compares", nlohmann::json()) == "tokens";
    std::string html;
    std::string output;
    if (tokens) {
        SideBySide sides = markedHeads(view.output, view.answer, !accepted(result));
        std::string rows = accepted(result) ? std::string() : lineDiffRows(view.output, view.answer);
        if (!rows.empty()) {
            html += "<table class=\"diff\" aria-describedby=\"" + id +
                    "-diff\"><tr><th scope=\"col\">line</th><th scope=\"col\">jury's answer</th><th "
                    "scope=\"col\">contestant's output</th></tr>" +
                    rows + "</table><p class=\"note\" id=\"" + id +
                    "-diff\">The lines around the first one whose tokens differ.</p>";
        }
        html += "<div class=\"files\">" + fileBox("test's input", view.input, plainHead(view.input), false) +
                fileBox("contestant's output", view.output, sides.output, false) +
                fileBox("jury's answer", view.answer, sides.answer, false) + "</div>";
        if (sides.marked) html += "<p class=\"note\">Marked: the first token where they differ.</p>";
        return html;
    }
    bool placeShown = false;
    if (place != nullptr && !accepted(result)) {
        auto offset = place->value("offset", std::uint64_t{0});
        output = placeMarked(view.output, offset, tokenLengthAt(view.output.bytes, offset), placeShown);
        html += placeSentence(*place, placeShown);
    } else {
        output = plainHead(view.output);
    }
    html += "<div class=\"files\">" + fileBox("test's input", view.input, plainHead(view.input), false) +
            fileBox("contestant's output", view.output, output, false) +
            fileBox("jury's answer", view.answer, plainHead(view.answer), false) + "</div>";
    return html;
}

// A UTF-8 output read by a checker that reads CP866: its comment shows the
// letters as CP866 ones.
std::string encodingFlag(const TestView& view) {
    if (!utf8BeyondAscii(view.output.bytes)) return {};
    return "<p class=\"flag\">The output is UTF-8 with letters beyond ASCII; the checker reads CP866, so it saw "
           "other letters (its comment shows them as it read them).</p>";
}

std::string keptFiles(const TestResult& result) {
    std::string html;
    for (const auto& [path, what] :
         {std::pair{&result.keptOutput, "output"}, std::pair{&result.keptError, "standard error"}}) {
        if (!path->empty())
            html += "<li>kept " + std::string(what) + ": <a href=\"" + shownName(*path) + "\">" + shownName(*path) +
                    "</a></li>";
    }
    return html.empty() ? html : "<ul class=\"kept\">" + html + "</ul>";
}

// `prefix` keeps the ids of one batch apart from another's on the same page.
std::string testSection(const Batch& batch, std::size_t i, const std::string& prefix) {
    const TestCase& test = batch.tests[i];
    const TestResult& result = batch.results[i];
    std::string id = prefix + "t" + std::to_string(i + 1);
    std::string html =
        "<section id=\"" + id + "\"><h2>" + verdictBadge(result.outcome) + " " + shownName(test.name) + "</h2>";
    if (!result.outcome.comment.empty()) html += inLanguage("p", " class=\"comment\"", result.outcome.comment);
    html += keptFiles(result);
    if (!result.view) return html + "</section>";
    const TestView& view = *result.view;
    std::optional<nlohmann::json> description = programJson(view.description, DescriptionLimit);
    html += encodingFlag(view);
    if (description) {
        html += describedView(*description, id);
    } else if (!view.descriptionFault.empty()) {
        html += "<p class=\"note\">The describing build reported nothing readable. It " + shown(view.descriptionFault) +
                ".</p>";
    } else if (view.notDescribed) {
        html += "<p class=\"note\">Not described: the page describes the first " + std::to_string(ShownRejectedTests) +
                " rejected tests and the first " + std::to_string(ShownAcceptedTests) + " accepted ones.</p>";
    } else if (!view.describeProblem.empty()) {
        html += "<p class=\"note\">Not described: " + shown(view.describeProblem) + "</p>";
    }
    html += filesHtml(result, description ? *description : nlohmann::json(), id);
    if (view.errors.read && !view.errors.bytes.empty()) {
        html += "<div class=\"files\">" +
                fileBox("solution's standard error (its end)", view.errors,
                        shownBytes(view.errors.bytes, readAsCp866(view.errors.bytes)), true) +
                "</div>";
    }
    return html + "</section>";
}

double totalSolutionSeconds(const Batch& batch) {
    double total = 0;
    for (const TestResult& result : batch.results) {
        if (result.solutionSeconds > 0) total += result.solutionSeconds;
    }
    return total;
}

std::string limitsText(const Batch& batch) {
    std::string text;
    if (batch.mode == Mode::Run) {
        text += "solution " + secondsText(batch.limits.cpuSeconds) + " s CPU, " +
                secondsText(batch.limits.wallSeconds) + " s wall, " + std::to_string(batch.limits.memoryBytes >> 20) +
                " MiB; ";
    }
    return text + "checker " + secondsText(batch.checkerLimit) + " s";
}

std::string row(const char* name, const std::string& html) {
    return "<tr><th scope=\"row\">" + std::string(name) + "</th><td>" + html + "</td></tr>";
}

std::string summary(const Batch& batch) {
    Tally tally{};
    double checker = 0;
    std::optional<std::size_t> slowest;
    for (std::size_t i = 0; i < batch.results.size(); ++i) {
        const TestResult& result = batch.results[i];
        ++tally[tallyIndex(result.outcome.verdict)];
        if (result.checkerSeconds > 0) checker += result.checkerSeconds;
        if (result.solutionSeconds >= 0 &&
            (!slowest || result.solutionSeconds > batch.results[*slowest].solutionSeconds))
            slowest = i;
    }
    std::string html = "<table class=\"summary\">";
    html += row("checker", shownName(batch.checker));
    html += row("tests", shownName(batch.testsFolder) + " (" + std::string(layoutName(batch.layout)) + " layout), " +
                             testsText(batch.tests.size()));
    html += row("judged", htmlEscaped(std::string(modeName(batch.mode))));
    if (!batch.command.empty()) {
        std::string words;
        for (const std::string& word : batch.command) words += (words.empty() ? "" : " ") + word;
        html += row("run", "<code>" + shownName(words) + "</code>");
    }
    html += row("limits", htmlEscaped(limitsText(batch)));
    std::string verdicts = tallyText(tally);
    html += row("verdicts", htmlEscaped(verdicts.empty() ? "none" : verdicts));
    std::string time = "checker " + secondsText(checker) + " s";
    if (batch.mode == Mode::Run) time += ", solution " + secondsText(totalSolutionSeconds(batch)) + " s CPU";
    html += "<tr><th scope=\"row\">time</th><td>" + time + ", wall " + secondsText(batch.wallSeconds) + " s</td></tr>";
    if (slowest) {
        html += row("slowest test", shownName(batch.tests[*slowest].name) + ", " +
                                        secondsText(batch.results[*slowest].solutionSeconds) + " s CPU");
    }
    if (!batch.keepFolder.empty()) html += row("kept in", shownName(batch.keepFolder));
    if (batch.interrupted) {
        html += row("interrupted",
                    std::to_string(batch.tests.size()) + " of " + testsText(batch.plannedTests) + " finished");
    }
    // An interrupted batch holds or breaks no expectation.
    if (!batch.expected.empty() && !batch.interrupted) {
        html += row("expectation",
                    std::string(batch.expectation.met ? "met" : "NOT met") + ": " + shownName(batch.expected));
    }
    return html + "</table>";
}

// Which tests have a section of their own: every rejected one and every
// accepted one up to the page's counts, in test order.
std::vector<bool> sectionsOf(const Batch& batch) {
    std::vector<bool> sections(batch.results.size(), false);
    std::size_t rejected = 0;
    std::size_t acceptedCount = 0;
    for (std::size_t i = 0; i < batch.results.size(); ++i) {
        std::size_t& count = accepted(batch.results[i]) ? acceptedCount : rejected;
        sections[i] = count++ < (accepted(batch.results[i]) ? ShownAcceptedTests : ShownRejectedTests);
    }
    return sections;
}

// One mark per test in test order, linked to its section or its row.
std::string verdictStrip(const Batch& batch, const std::string& prefix, const std::vector<bool>& sections) {
    std::string html = "<nav class=\"strip\" aria-label=\"the verdict of every test, in order\">";
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        const Outcome& outcome = batch.results[i].outcome;
        std::string target = prefix + (sections[i] ? "t" : "r") + std::to_string(i + 1);
        std::string name = displayText(batch.tests[i].name) + ": " + verdictName(outcome);
        html += "<a class=\"" + verdictClass(outcome) + "\" href=\"#" + target + "\" title=\"" + htmlEscaped(name) +
                "\" aria-label=\"" + htmlEscaped(name) + "\"></a>";
    }
    return html + "</nav>";
}

std::string verdictRows(const Batch& batch, const std::string& prefix, const std::vector<bool>& sections,
                        bool ofAccepted) {
    bool run = batch.mode == Mode::Run;
    std::string html =
        "<table class=\"verdicts\"><tr><th scope=\"col\">test</th><th scope=\"col\">verdict</th><th "
        "scope=\"col\">checker s</th>";
    if (run) html += "<th scope=\"col\">solution s</th>";
    html += "<th scope=\"col\">comment</th></tr>";
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        const TestResult& result = batch.results[i];
        if (accepted(result) != ofAccepted) continue;
        const std::string number = std::to_string(i + 1);
        html.append("<tr id=\"").append(prefix).append("r").append(number).append("\"><td>");
        if (sections[i]) html.append("<a href=\"#").append(prefix).append("t").append(number).append("\">");
        html += shownName(batch.tests[i].name);
        if (sections[i]) html += "</a>";
        html.append("</td><td>").append(verdictBadge(result.outcome)).append("</td><td>");
        html.append(secondsText(result.checkerSeconds)).append("</td>");
        if (run) html += "<td>" + secondsText(result.solutionSeconds) + "</td>";
        html += inLanguage("td", "", result.outcome.comment) + "</tr>";
    }
    return html + "</table>";
}

std::size_t acceptedCountOf(const Batch& batch) {
    return static_cast<std::size_t>(std::count_if(batch.results.begin(), batch.results.end(), accepted));
}

std::string pageHead(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/>"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\"/>"
           "<meta name=\"referrer\" content=\"no-referrer\"/>"
           "<title>batch-judge: " +
           shownName(title) + "</title><style>" + Style + "</style></head><body>\n";
}

std::string omittedNote(std::size_t omitted, const char* which, std::size_t shownCount) {
    if (omitted == 0) return {};
    return "<p class=\"note\">" + std::to_string(omitted) + " more " + which +
           " tests are in the table only: the page " + "shows the first " + std::to_string(shownCount) +
           " in full.</p>\n";
}

// One batch: its summary, the strip of verdicts, the rejected tests'
// table and sections, then the accepted ones folded.
std::string batchBody(const Batch& batch, const std::string& prefix) {
    std::vector<bool> sections = sectionsOf(batch);
    std::size_t acceptedTotal = acceptedCountOf(batch);
    std::size_t rejectedTotal = batch.results.size() - acceptedTotal;
    std::string html = summary(batch) + verdictStrip(batch, prefix, sections) + "\n";
    if (rejectedTotal > 0) {
        html += "<h2>" + std::to_string(rejectedTotal) + " not accepted</h2>" +
                verdictRows(batch, prefix, sections, false) + "\n";
        for (std::size_t i = 0; i < batch.tests.size(); ++i) {
            if (!accepted(batch.results[i]) && sections[i]) html += testSection(batch, i, prefix) + "\n";
        }
        html +=
            omittedNote(rejectedTotal - std::min(rejectedTotal, ShownRejectedTests), "rejected", ShownRejectedTests);
    }
    if (acceptedTotal > 0) {
        html += "<details class=\"accepted\"><summary>" + std::to_string(acceptedTotal) + " accepted</summary>" +
                verdictRows(batch, prefix, sections, true) + "\n";
        for (std::size_t i = 0; i < batch.tests.size(); ++i) {
            if (accepted(batch.results[i]) && sections[i]) html += testSection(batch, i, prefix) + "\n";
        }
        html +=
            omittedNote(acceptedTotal - std::min(acceptedTotal, ShownAcceptedTests), "accepted", ShownAcceptedTests);
        html += "</details>\n";
    }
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
