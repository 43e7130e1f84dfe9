// Names in every report of batch-judge: two tests whose names differ are
// never shown alike (TAB, LF and CR are no blanks there), and no name turns
// the text around it (the bidirectional controls are shown as bytes); and
// one wording for a checker that wrote no result, whichever tool reports it.
#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include <gtest/gtest.h>

#include "batch_judge_support.h"
#include "harness.h"

namespace {

using namespace batchtest;

struct NameCase {
    const char* what;
    std::string bytes;  // of the test's name
    std::string shown;  // in the table, JUnit and HTML
    std::string json;   // in the JSON, after parsing
};

std::vector<NameCase> nameCases() {
    return {
        {"a blank", "x y", "x y", "x y"},
        {"a TAB", "x\ty", "x\\x09y", "x\ty"},
        {"an LF", "x\ny", "x\\x0Ay", "x\ny"},
        {"a CR", "x\ry", "x\\x0Dy", "x\ry"},
        {"CR LF", "x\r\ny", "x\\x0D\\x0Ay", "x\r\ny"},
        {"a backslash and an x, as an escape reads", "x\\x09y", "x\\x5Cx09y", "x\\x5Cx09y"},
        {"a backslash before anything else", "x\\ty", "x\\ty", "x\\ty"},
        {"a byte that is no UTF-8", "x\xffy", "x\\xFFy", "x\\xFFy"},
        {"U+061C arabic letter mark", "a\xd8\x9c", "a\\xD8\\x9C", "a\\xD8\\x9C"},
        {"U+200E left-to-right mark", "b\xe2\x80\x8e", "b\\xE2\\x80\\x8E", "b\\xE2\\x80\\x8E"},
        {"U+200F right-to-left mark", "c\xe2\x80\x8f", "c\\xE2\\x80\\x8F", "c\\xE2\\x80\\x8F"},
        {"U+202A left-to-right embedding", "d\xe2\x80\xaa", "d\\xE2\\x80\\xAA", "d\\xE2\\x80\\xAA"},
        {"U+202B right-to-left embedding", "e\xe2\x80\xab", "e\\xE2\\x80\\xAB", "e\\xE2\\x80\\xAB"},
        {"U+202C pop directional formatting", "f\xe2\x80\xac", "f\\xE2\\x80\\xAC", "f\\xE2\\x80\\xAC"},
        {"U+202D left-to-right override", "g\xe2\x80\xad", "g\\xE2\\x80\\xAD", "g\\xE2\\x80\\xAD"},
        {"U+202E right-to-left override", "h\xe2\x80\xaetxt.exe", "h\\xE2\\x80\\xAEtxt.exe", "h\\xE2\\x80\\xAEtxt.exe"},
        {"U+2066 left-to-right isolate", "i\xe2\x81\xa6", "i\\xE2\\x81\\xA6", "i\\xE2\\x81\\xA6"},
        {"U+2067 right-to-left isolate", "j\xe2\x81\xa7", "j\\xE2\\x81\\xA7", "j\\xE2\\x81\\xA7"},
        {"U+2068 first strong isolate", "k\xe2\x81\xa8", "k\\xE2\\x81\\xA8", "k\\xE2\\x81\\xA8"},
        {"U+2069 pop directional isolate", "l\xe2\x81\xa9", "l\\xE2\\x81\\xA9", "l\\xE2\\x81\\xA9"},
        {"U+200D zero width joiner is no bidirectional control", "m\xe2\x80\x8d", "m\xe2\x80\x8d", "m\xe2\x80\x8d"},
        {"U+202F narrow no-break space is none either", "n\xe2\x80\xaf", "n\xe2\x80\xaf", "n\xe2\x80\xaf"},
        {"Cyrillic is text", "Тест", "Тест", "Тест"},
    };
}

// The markup characters do not occur in the names above: the page shows them as the table does.
TEST(Names, EveryReportShowsEachNameUnambiguously) {
    Tree tree;
    std::vector<NameCase> cases = nameCases();
    for (const NameCase& c : cases) intTest(tree, "tests/" + c.bytes + ".in", "tests/" + c.bytes + ".ans", "1");
    std::string page = tree.path("report.html");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--answers", "--html", page});
    ASSERT_EQ(report.process.exitCode, 0) << report.process.errors;
    std::string html = fileText(page);
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str())) << report.junit;
    pugi::xml_node suite = junit.child("testsuites").child("testsuite");

    std::set<std::string> jsonNames;
    for (const Json& test : report.json["tests"]) jsonNames.insert(test["name"].get<std::string>());
    EXPECT_EQ(jsonNames.size(), cases.size());
    std::set<std::string> shownNames;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        shownNames.insert(c.shown);
        EXPECT_EQ(jsonNames.count(c.json), 1u);
        // A row of the table: the name, then the blanks up to the verdict.
        EXPECT_NE(report.process.console.find("\n" + c.shown + " "), std::string::npos) << report.process.console;
        EXPECT_TRUE(suite.find_child_by_attribute("testcase", "name", c.shown.c_str()));
        EXPECT_NE(html.find("\">" + c.shown + "</a></td>"), std::string::npos);
    }
    EXPECT_EQ(shownNames.size(), cases.size()) << "the oracle itself shows two names alike";
    // Nothing of the bidirectional controls, in any report but the JSON's
    // strings, where they are escaped too.
    for (const std::string* text : {&report.process.console, &report.junit, &html}) {
        for (const char* control : {"\xe2\x80\xae", "\xe2\x81\xa6", "\xd8\x9c"})
            EXPECT_EQ(text->find(control), std::string::npos);
    }
}

// The names of a batch's other places: the outputs of no test, the misses
// of an expectation and a submission's program.
TEST(Names, OutputsOfNoTestMissesAndSubmissions) {
    Tree tree;
    intTest(tree, "p/data/secret/a\tb.in", "p/data/secret/a\tb.ans", "1");
    tree.put("outputs/secret/a\tb.out", "2\n");
    tree.put("outputs/stray\n.out", "");
    Report report =
        judgeWithReports(tree, {checker("chk_int"), tree.path("p"), tree.path("outputs"), "--expect", "accepted"});
    EXPECT_EQ(report.process.exitCode, 1);
    EXPECT_NE(report.process.console.find("\noutputs of no test: stray\\x0A.out\n"), std::string::npos)
        << report.process.console;
    EXPECT_NE(report.process.console.find("\n  secret/a\\x09b: WA, expected AC\n"), std::string::npos)
        << report.process.console;
    EXPECT_EQ(report.json["extra_outputs"], Json({"stray\n.out"}));
    EXPECT_EQ(report.json["expectation"]["misses"], Json({"secret/a\\x09b: WA, expected AC"}));

    tree.script("p/submissions/accepted/a\tb.sh", "cat");
    report = judgeWithReports(tree, {checker("chk_int"), tree.path("p"), "--submissions", tree.path("p/submissions")});
    EXPECT_EQ(report.process.exitCode, 0) << report.process.errors;
    EXPECT_NE(report.process.console.find("\naccepted/a\\x09b.sh  accepted "), std::string::npos)
        << report.process.console;
    EXPECT_EQ(report.json["submissions"][0]["name"], "accepted/a\tb.sh");
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str())) << report.junit;
    EXPECT_TRUE(junit.child("testsuites").find_child_by_attribute("testsuite", "name", "accepted/a\\x09b.sh"));
}

// An empty result file is no result, in the adapter (which makes the file
// for the checker) and in batch-judge (where the checker makes it) alike.
TEST(Wording, OneFaultOfTheResultFileOneWordingInEveryTool) {
    struct Case {
        const char* name;
        const char* checkerBody;  // $4 names the result file
        std::string problem;
    } cases[] = {
        {"nothing written", "exit 0", "the checker wrote no result file"},
        {"an empty file", ": > \"$4\"", "the checker wrote no result file"},
        {"a line end only", "printf '\\r\\n' > \"$4\"", "the checker's result file is not in a known form"},
        {"no known form", "echo hello > \"$4\"", "the checker's result file is not in a known form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        intTest(tree, "tests/1.in", "tests/1.ans", "1");
        tree.put("outputs/1.out", "1\n");
        std::string stand = tree.script("checker.sh", c.checkerBody);

        Report report = judgeWithReports(tree, {stand, tree.path("tests"), tree.path("outputs")});
        EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "FAIL"}}));
        std::string comment = rowNamed(report.json, "1")["comment"];
        EXPECT_EQ(comment.substr(0, std::min(comment.size(), c.problem.size())), c.problem) << comment;

        std::string feedback = tree.folder("feedback");
        harness::ProcessResult adapter = harness::runProgram(
            checker("validator-adapter"), {stand, tree.path("tests/1.in"), tree.path("tests/1.ans"), feedback + "/"},
            std::nullopt, {}, tree.path("outputs/1.out"));
        EXPECT_EQ(adapter.exitCode, 1);
        EXPECT_EQ(fileText(feedback + "/judgemessage.txt"), "judge error: " + c.problem + "\n");
    }
}

}  // namespace
