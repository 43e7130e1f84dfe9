// batch-judge --html run as a whole process on small folders of tests with
// the real checkers and their describing builds, and the routines that make
// the page's texts.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include "harness.h"
#include "html_text.h"

namespace {

namespace fs = std::filesystem;

class Tree {
public:
    std::string path(const std::string& relative) const { return workspace_.path(relative); }
    std::string put(const std::string& relative, std::string_view bytes) const {
        fs::create_directories(fs::path(path(relative)).parent_path());
        std::ofstream file(path(relative), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path(relative);
    }
    // A package-layout test NAME with its output in outputs/.
    void test(const std::string& name, std::string_view input, std::string_view answer, std::string_view output) const {
        put("tests/" + name + ".in", input);
        put("tests/" + name + ".ans", answer);
        put("outputs/" + name + ".out", output);
    }

private:
    harness::Workspace workspace_;
};

struct Page {
    harness::ProcessResult process;
    std::string html;
};

Page htmlReport(const Tree& tree, const std::string& checker, std::vector<std::string> arguments) {
    std::string page = tree.path("report.html");
    arguments.insert(arguments.begin(), {checker, tree.path("tests")});
    arguments.insert(arguments.end(), {"--html", page});
    Page result;
    result.process = harness::runProgram(harness::checkerPath("batch-judge"), arguments);
    std::ifstream file(page, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    result.html = text.str();
    return result;
}

bool holds(const std::string& html, std::string_view part) { return html.find(part) != std::string::npos; }

// Whether the page is valid UTF-8 (nlohmann-json refuses to write any other).
bool validUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// The page of the submissions mode over the shipped package: a row per
// submission with its expectation, then a section per submission whose
// tests' ids are its own.
TEST(HtmlReport, OneSectionPerSubmission) {
    harness::Workspace workspace;
    const std::string package = std::string(EXAMPLES_DIR) + "/batch-judge/sum";
    const std::string page = workspace.path("report.html");
    harness::ProcessResult process = harness::runProgram(
        harness::checkerPath("batch-judge"), {harness::checkerPath("chk_int"), package, "--submissions",
                                              package + "/submissions", "--time-limit", "1", "--html", page});
    ASSERT_EQ(process.exitCode, 0) << process.errors;
    std::ifstream file(page, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string html = text.str();
    const char* rows[] = {"accepted/sum.cpp",
                          "accepted/sum.py",
                          "accepted/sum.sh",
                          "wrong_answer/difference.py",
                          "presentation_error/words.py",
                          "time_limit_exceeded/slow.py",
                          "run_time_error/crash.py"};
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(rows[k]);
        const std::string id = "s" + std::to_string(k + 1);
        EXPECT_TRUE(holds(html, "<a href=\"#" + id + "\">" + rows[k] + "</a>"));
        EXPECT_TRUE(holds(html, "<section id=\"" + id + "\" class=\"submission\"><h1>" + rows[k] + "</h1>"));
        // Each of the 11 tests once, under this submission's own ids.
        EXPECT_TRUE(holds(html, "<section id=\"" + id + "-t11\">"));
        EXPECT_FALSE(holds(html, "<section id=\"" + id + "-t12\">"));
    }
    EXPECT_FALSE(holds(html, "<section id=\"s8\""));
    EXPECT_TRUE(holds(html, "<td>time_limit_exceeded</td><td>"));
    EXPECT_FALSE(holds(html, "<td>no: ")) << "a submission missed its folder's expectation";
    EXPECT_TRUE(holds(html, "Time limit: 1 s, given; with the safety margin of 2 times, 2 s"));
    EXPECT_TRUE(validUtf8(html));
}

constexpr std::string_view RescueInput =
    "4 1 1\n1 0\n0 1\n-1 0\n0 -1\n"
    "0 1.5 3 2\n1.5 0 1 3\n3 1 0 0.5\n2 3 0.5 0\n";

TEST(HtmlReport, EachTestWithItsVerdictFiguresDrawingAndFiles) {
    Tree tree;
    tree.test("around", RescueInput, "5\n", "5\n1 2 3 4 1\n");
    tree.test("backwards", RescueInput, "5\n", "5\n1 4 3 2 1\n");
    Page page = htmlReport(tree, harness::checkerPath("chk_rescue"), {tree.path("outputs")});
    ASSERT_EQ(page.process.exitCode, 1) << page.process.errors;
    const std::string& html = page.html;
    EXPECT_TRUE(holds(html,
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                      "style-src 'unsafe-inline'\">"));
    EXPECT_TRUE(holds(html, "<tr><th>verdicts</th><td>1 AC, 1 WA</td></tr>"));
    EXPECT_TRUE(holds(html, "<a href=\"#t2\">backwards</a></td><td><span class=\"v WA\">WA</span>"));
    EXPECT_TRUE(holds(html, "<p class=\"comment\">царевна не освобождена</p>"));
    EXPECT_TRUE(holds(html, "<tr><th>recomputed cost</th><td>5</td></tr>"));
    EXPECT_TRUE(holds(html, "<tr><th>turns made</th><td>1.000</td></tr>"));
    EXPECT_TRUE(holds(html, "<tr><th>turns made</th><td>-1.000</td></tr>"));
    EXPECT_TRUE(holds(html, "<tr><th>jury&#39;s total</th><td>5</td></tr>"));
    EXPECT_TRUE(holds(html, "<svg class=\"drawing route\""));
    // Four arrows, each to its own arrowhead of the test's drawing.
    std::size_t arrows = 0;
    for (std::size_t at = html.find("marker-end=\"url(#t2-arrow)\""); at != std::string::npos;
         at = html.find("marker-end=\"url(#t2-arrow)\"", at + 1))
        ++arrows;
    EXPECT_EQ(arrows, 4u);
    // The answer holds one token: the output's second is the first that differs.
    EXPECT_TRUE(holds(html, "<h3>contestant&#39;s output</h3><pre>5\n<mark>1</mark> 4 3 2 1\n</pre>"));
    EXPECT_FALSE(holds(html, "<script"));
}

TEST(HtmlReport, HostileOutputsAndNamesAreShownNotObeyed) {
    Tree tree;
    std::string hostile = "<script>alert(1)</script>\n<img src=x onerror=alert(2)>\x01\x1b[31m\xff&amp;\n";
    tree.test("a<b>\"c", "", "first\nsecond\n", hostile);
    Page page = htmlReport(tree, harness::checkerPath("chk_twoline"), {tree.path("outputs")});
    ASSERT_EQ(page.process.exitCode, 1) << page.process.errors;
    const std::string& html = page.html;
    EXPECT_FALSE(holds(html, "<script"));
    EXPECT_FALSE(holds(html, "<img"));
    EXPECT_TRUE(validUtf8(html));
    EXPECT_TRUE(holds(html, "<a href=\"#t1\">a&lt;b&gt;&quot;c</a>"));
    // Not UTF-8, so read as CP866 (0xFF a no-break space); control characters as \xNN.
    EXPECT_TRUE(holds(html,
                      "<pre><mark>&lt;script&gt;alert(1)&lt;/script&gt;</mark>\n"
                      "&lt;img src=x onerror=alert(2)&gt;\\x01\\x1B[31m\u00a0&amp;amp;\n</pre>"));
    // The rows the checker compared, escaped the same way.
    EXPECT_TRUE(holds(html, "<td>&lt;script&gt;alert(1)&lt;/script&gt;</td><td>first wrong</td>") ||
                holds(html, "<td>first</td><td>&lt;script&gt;alert(1)&lt;/script&gt;</td>"));
}

TEST(HtmlReport, TheFirstDifferingTokenIsMarkedOnlyWhereTheHeadsShowIt) {
    using batchjudge::FileGlimpse;
    struct Case {
        const char* name;
        FileGlimpse output;
        FileGlimpse answer;
        const char* shownOutput;
        const char* shownAnswer;
    } cases[] = {
        {"a token differs", {true, "1 2 3\n", 6}, {true, "1 2 4\n", 6}, "1 2 <mark>3</mark>\n", "1 2 <mark>4</mark>\n"},
        {"the output ends first", {true, "1 2", 3}, {true, "1 2 3", 5}, "1 2", "1 2 <mark>3</mark>"},
        {"equal", {true, "1  2", 4}, {true, "1 2\n", 4}, "1  2", "1 2\n"},
        // The head of the output was cut inside "23": it may go on as "234".
        {"a cut token is not compared", {true, "1 23", 9}, {true, "1 234", 5}, "1 23", "1 234"},
        {"a cut head that differs before the cut",
         {true, "1 9 23", 90},
         {true, "1 2 3", 5},
         "1 <mark>9</mark> 23",
         "1 <mark>2</mark> 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batchjudge::SideBySide sides = batchjudge::markedHeads(c.output, c.answer, true);
        EXPECT_EQ(sides.output, c.shownOutput);
        EXPECT_EQ(sides.answer, c.shownAnswer);
    }
    EXPECT_EQ(batchjudge::markedHeads({true, "1", 1}, {true, "2", 1}, false).output, "1");
}

TEST(HtmlReport, TextThatIsNoUtf8IsReadAsCp866) {
    struct Case {
        const char* name;
        std::string bytes;
        bool cp866;
    } cases[] = {
        {"ASCII", "1 2 3", false},
        {"UTF-8", "\xd0\x96 \xe2\x82\xac", false},
        {"CP866", "\x8f\xe0\xa8\xa2\xa5\xe2", true},
        {"a sequence cut by the end of the head", "ok \xe2\x82", false},
        {"a lead byte at the end", "ok \xed", false},
        {"a byte that starts no sequence", "ok \xff", true},
        {"an overlong form", "\xe0\x80\x80 x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batchjudge::readAsCp866(c.bytes), c.cp866);
    }
    // "Привет" in CP866, shown as UTF-8; a control character as \xNN.
    EXPECT_EQ(batchjudge::shownBytes("\x8f\xe0\xa8\xa2\xa5\xe2\x01\n<", true), "Привет\\x01\n&lt;");
}

TEST(HtmlReport, LargeOutputsAreCutWithANoteOfHowMuch) {
    Tree tree;
    std::string output = "42" + std::string(1 << 20, ' ') + "\n";
    tree.test("big", "", "42\n", output);
    Page page = htmlReport(tree, harness::checkerPath("chk_int"), {tree.path("outputs")});
    ASSERT_EQ(page.process.exitCode, 0) << page.process.errors;
    std::string note = std::to_string(output.size() - batchjudge::HeadBytes) + " bytes more not shown (" +
                       std::to_string(output.size()) + " in all)";
    EXPECT_TRUE(holds(page.html, note)) << note;
    EXPECT_LT(page.html.size(), 16384u);
}

TEST(HtmlReport, AThousandTestsMakeAPageOfAFewMegabytes) {
    Tree tree;
    std::string route = "5\n1";
    for (int i = 0; i < 2000; ++i) route += " 2 3 4 1";
    route += "\n";
    for (int i = 0; i < 1000; ++i) tree.test("t" + std::to_string(i), RescueInput, "5\n", route);
    Page page = htmlReport(tree, harness::checkerPath("chk_rescue"), {tree.path("outputs")});
    ASSERT_EQ(page.process.exitCode, 1) << page.process.errors;  // 2000 turns, not 1
    EXPECT_TRUE(holds(page.html, "<tr><th>verdicts</th><td>1000 WA</td></tr>"));
    EXPECT_TRUE(holds(page.html,
                      "The route&#39;s first 2000 points of 8001 (1999 moves) are drawn as 4 arrows, "
                      "each move between two points once."));
    // Each test's section is a few kilobytes whatever its output.
    EXPECT_LT(page.html.size(), std::size_t{8} << 20);
}

TEST(HtmlReport, TheEndOfTheSolutionsStandardError) {
    Tree tree;
    tree.put("tests/one.in", "42\n");
    tree.put("tests/one.ans", "42\n");
    std::string script = tree.put("solution.sh",
                                  "#!/bin/sh\nhead -c 5000 /dev/zero | tr '\\0' x >&2\n"
                                  "echo '<end of errors>' >&2\ncat\n");
    chmod(script.c_str(), 0755);
    Page page = htmlReport(tree, harness::checkerPath("chk_int"), {"--run", script});
    ASSERT_EQ(page.process.exitCode, 0) << page.process.errors;
    EXPECT_TRUE(holds(page.html, "xxx&lt;end of errors&gt;\n</pre>"));
    EXPECT_TRUE(holds(
        page.html, std::to_string(5016 - batchjudge::ErrorTailBytes) + " bytes before these not shown (5016 in all)"));
}

TEST(HtmlReport, ADescriberOfAnyFormGivesAPageWithoutFault) {
    Tree tree;
    tree.test("one", "", "42\n", "42\n");
    struct Case {
        const char* name;
        const char* json;
        const char* shown;
    } cases[] = {
        {"not JSON", "<b>no", "The describing build reported nothing readable."},
        {"members of the wrong kinds",
         R"({"numbers": 5, "texts": [{"name": {"a": 1}}, 7],
             "lists": [{"name": 3, "items": "x"}, {"name": "route", "items": [1, "a", null, [2], 3], "total": "many"},
                       {"name": "points", "items": [[1], ["1e999", "nan"], [{"a": 1}, 2], ["0", "<script>"]]},
                       {"name": "phrases", "kind": "rows", "items": [[1, 2, 3], ["<i>", null, false]], "total": -1},
                       {"name": "graph", "kind": "cells", "items": [[0, 500], [1, 2], "x"]}]})",
         "<svg class=\"drawing route\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string describer = tree.put("describer.sh", std::string("#!/bin/sh\ncat <<'EOF'\n") + c.json + "\nEOF\n");
        chmod(describer.c_str(), 0755);
        Page page = htmlReport(tree, harness::checkerPath("chk_int"), {tree.path("outputs"), "--describer", describer});
        ASSERT_EQ(page.process.exitCode, 0) << page.process.errors;
        EXPECT_TRUE(holds(page.html, c.shown));
        EXPECT_TRUE(holds(page.html, "</body></html>"));
        EXPECT_FALSE(holds(page.html, "<script"));
        EXPECT_FALSE(holds(page.html, "<i>"));
        EXPECT_TRUE(validUtf8(page.html));
    }
}

// What a describing build writes is read within bounds: nested as deep as
// a program may nest it, or larger than the page takes, or no JSON object,
// it is a bad describer, said on the page and on standard error, and the
// batch goes on.
TEST(HtmlReport, ADescriberThatWritesNoDescriptionIsReportedNotFollowed) {
    auto nested = [](std::size_t depth, const std::string& open, const std::string& close, const std::string& inner) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        text += inner;
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text;
    };
    struct Case {
        const char* name;
        std::string output;  // of the describer; its exit status is 0
        std::string fault;   // empty: it is a description
    } cases[] = {
        {"arrays nested a million deep", "{\"lists\": " + nested(1000000, "[", "]", "") + "}",
         "wrote JSON nested deeper than 64 levels"},
        {"objects nested 700000 deep", nested(700000, "{\"\":", "}", "1"), "wrote JSON nested deeper than 64 levels"},
        {"65 levels", "{\"a\":" + nested(64, "[", "]", "") + "}", "wrote JSON nested deeper than 64 levels"},
        {"64 levels", "{\"a\":" + nested(63, "[", "]", "") + "}", ""},
        {"a byte over 4 MiB", "{\"a\":\"" + std::string(4194304 - 7, 'x') + "\"}", "wrote more than 4194304 bytes"},
        {"4 MiB exactly", "{\"a\":\"" + std::string(4194304 - 8, 'x') + "\"}", ""},
        {"no JSON", "<b>no", "wrote no JSON (at byte 1)"},
        {"JSON cut short", "{\"numbers\": [", "wrote no JSON (cut short after byte 13)"},
        {"JSON and more", "{} {}", "wrote no JSON (at byte 4)"},
        {"an array", "[1, 2]", "wrote JSON that is no object"},
        {"nothing", "", "wrote nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.test("one", "", "42\n", "42\n");
        std::string written = tree.put("description.json", c.output);
        std::string describer = tree.put("describer.sh", "#!/bin/sh\nexec cat '" + written + "'\n");
        chmod(describer.c_str(), 0755);
        Page page = htmlReport(tree, harness::checkerPath("chk_int"), {tree.path("outputs"), "--describer", describer});
        ASSERT_EQ(page.process.exitCode, 0) << page.process.errors;
        EXPECT_TRUE(holds(page.html, "</body></html>"));
        EXPECT_TRUE(holds(page.html, "<span class=\"v AC\">AC</span>"));
        if (c.fault.empty()) {
            EXPECT_EQ(page.process.errors, "");
            EXPECT_FALSE(holds(page.html, "reported nothing readable"));
            continue;
        }
        EXPECT_TRUE(holds(page.html,
                          "<p class=\"note\">The describing build reported nothing readable. It " + c.fault + ".</p>"));
        EXPECT_EQ(page.process.errors, "batch-judge: the describing build " + describer +
                                           " gave no description of 1 of 1 test (one: it " + c.fault + ")\n");
    }
}

// A describing build that fails is named on standard error too, with the
// count of the tests it did not describe.
TEST(HtmlReport, ADescriberThatFailsIsNamedOnStandardError) {
    Tree tree;
    tree.test("one", "", "42\n", "42\n");
    tree.test("two", "", "7\n", "7\n");
    std::string describer = tree.put("describer.sh", "#!/bin/sh\ngrep -q 7 \"$3\" && exit 3\necho '{}'\n");
    chmod(describer.c_str(), 0755);
    Page page = htmlReport(tree, harness::checkerPath("chk_int"), {tree.path("outputs"), "--describer", describer});
    ASSERT_EQ(page.process.exitCode, 0) << page.process.errors;
    EXPECT_TRUE(holds(page.html, "<p class=\"note\">Not described: the describing build did not end normally</p>"));
    EXPECT_EQ(page.process.errors, "batch-judge: the describing build " + describer +
                                       " gave no description of 1 of 2 tests (two: the describing build did not end "
                                       "normally)\n");
}

TEST(HtmlReport, ACheckerWithoutADescribingBuildStillGetsItsPage) {
    Tree tree;
    tree.test("one", "", "42\n", "41\n");
    std::string alone = tree.path("alone/chk_int");
    fs::create_directories(tree.path("alone"));
    fs::copy_file(harness::checkerPath("chk_int"), alone);
    Page page = htmlReport(tree, alone, {tree.path("outputs")});
    ASSERT_EQ(page.process.exitCode, 1) << page.process.errors;
    EXPECT_TRUE(holds(page.process.errors, "no describing build of the checker beside it (describe/chk_int)"));
    EXPECT_TRUE(holds(page.html, "<span class=\"v WA\">WA</span>"));
    EXPECT_FALSE(holds(page.html, "<table class=\"figures\">"));
    // The page says so too, beside each test.
    EXPECT_TRUE(holds(page.html,
                      "<p class=\"note\">Not described: no describing build of the checker beside it "
                      "(describe/chk_int)</p>"));

    // Named, the describing build is used wherever it is.
    page = htmlReport(tree, alone, {tree.path("outputs"), "--describer", harness::checkerPath("describe/chk_int")});
    EXPECT_TRUE(holds(page.html, "<tr><th>contestant&#39;s number</th><td>41</td></tr>"));

    harness::ProcessResult usage = harness::runProgram(
        harness::checkerPath("batch-judge"),
        {alone, tree.path("tests"), tree.path("outputs"), "--describer", harness::checkerPath("describe/chk_int")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.errors, "batch-judge: --describer goes with --html\n");

    // A program that is no describing build is refused as one.
    usage = harness::runProgram(harness::checkerPath("batch-judge"),
                                {alone, tree.path("tests"), tree.path("outputs"), "--html", tree.path("x.html"),
                                 "--describer", harness::checkerPath("kattis/chk_int")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.errors, "batch-judge: " + harness::checkerPath("kattis/chk_int") +
                                " is no describing build: it speaks the kattis protocol\n");
}

// A judging system's build draws the same page as the own build: its
// describing build is found by the note the build carries and started with
// the describing protocol's own command line, not the system's.
TEST(HtmlReport, EveryBuildOfACheckerGetsTheSameFigures) {
    Tree tree;
    tree.test("around", RescueInput, "5\n", "5\n1 2 3 4 1\n");
    tree.test("backwards", RescueInput, "5\n", "5\n1 4 3 2 1\n");
    for (const char* build : {"chk_rescue", "kattis/chk_rescue", "cms/chk_rescue", "ejudge/chk_rescue"}) {
        SCOPED_TRACE(build);
        Page page = htmlReport(tree, harness::checkerPath(build), {tree.path("outputs")});
        ASSERT_EQ(page.process.exitCode, 1) << page.process.errors;
        EXPECT_EQ(page.process.errors, "");
        EXPECT_TRUE(holds(page.html, "<tr><th>recomputed cost</th><td>5</td></tr>"));
        EXPECT_TRUE(holds(page.html, "<tr><th>turns made</th><td>-1.000</td></tr>"));
        EXPECT_TRUE(holds(page.html, "<svg class=\"drawing route\""));
        EXPECT_FALSE(holds(page.html, "Not described"));
    }
}

}  // namespace
