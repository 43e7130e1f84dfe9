// batch-judge --html run as a whole process on small folders of tests with
// the real checkers and their describing builds, and the routines that make
// the page's texts.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include "harness.h"
#include "html_text.h"
#include "test_view.h"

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

// The page's DOM: the page is written so that an XML reader reads the same
// tree a browser builds (void elements closed, markup escaped), so the
// tests ask for elements, not for text of the markup.
struct Dom {
    pugi::xml_document document;
    bool parsed = false;

    explicit Dom(const std::string& html) {
        parsed = document.load_buffer(html.data(), html.size(), pugi::parse_default | pugi::parse_doctype);
    }
    std::size_t count(const std::string& xpath) const { return document.select_nodes(xpath.c_str()).size(); }
    // The text of the first node the path finds, all of its descendants'
    // text joined; "none" when there is none.
    std::string text(const std::string& xpath) const {
        pugi::xpath_node node = document.select_node(xpath.c_str());
        if (!node) return "none";
        if (node.attribute()) return node.attribute().value();
        return pugi::xpath_query("string(.)").evaluate_string(node.node());
    }
    std::vector<std::string> texts(const std::string& xpath) const {
        std::vector<std::string> all;
        for (const pugi::xpath_node& node : document.select_nodes(xpath.c_str()))
            all.push_back(node.attribute() ? node.attribute().value()
                                           : pugi::xpath_query("string(.)").evaluate_string(node.node()));
        return all;
    }
};

// The XPath test of an element with the class among its classes.
std::string classed(const std::string& element, const std::string& cls) {
    return element + "[contains(concat(' ', @class, ' '), ' " + cls + " ')]";
}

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
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.text("//meta[@http-equiv='Content-Security-Policy']/@content"),
              "default-src 'none'; style-src 'unsafe-inline'");
    EXPECT_EQ(dom.text("//table[@class='summary']//tr[th='verdicts']/td"), "1 AC, 1 WA");
    EXPECT_EQ(dom.text("//tr[td/a[@href='#t2']]/td[2]/span/@class"), "v WA");
    EXPECT_EQ(dom.text("//tr[td/a[@href='#t2']]/td[1]"), "backwards");
    EXPECT_EQ(dom.text("//section[@id='t2']/p[@class='comment']"), "царевна не освобождена");
    EXPECT_EQ(dom.text("//section[@id='t1']//table[@class='figures']//tr[th='recomputed cost']/td"), "5");
    EXPECT_EQ(dom.text("//section[@id='t1']//table[@class='figures']//tr[th='turns made']/td"), "1");
    EXPECT_EQ(dom.text("//section[@id='t2']//table[@class='figures']//tr[th='turns made']/td"), "-1");
    EXPECT_EQ(dom.text("//section[@id='t2']//table[@class='figures']//tr[th=\"jury's total\"]/td"), "5");
    // Four arrows of the route, each to the arrowhead of its own style in
    // this test's drawing; the four points and the origin.
    EXPECT_EQ(
        dom.count("//section[@id='t2']//svg//g[contains(@class, 'route')]/line[@marker-end='url(#t2-d1-contestant)']"),
        4u);
    EXPECT_EQ(dom.count("//section[@id='t2']//svg//g[contains(@class, 'points')]/circle"), 4u);
    EXPECT_EQ(dom.count("//section[@id='t2']//svg//g[contains(@class, 'spots')]/circle"), 1u);
    EXPECT_EQ(dom.count("//section[@id='t2']//svg//marker[@id='t2-d1-contestant']"), 1u);
    EXPECT_EQ(dom.count("//script"), 0u);
}

// The checker's own place of its verdict is marked in the output; a
// side-by-side comparison of the lines is given only where the checker
// compares tokens, and marks the first token that differs.
TEST(HtmlReport, ThePlaceOfTheVerdictIsMarkedInTheOutput) {
    Tree tree;
    tree.test("backwards", RescueInput, "5\n", "5.00\n1 4 3 2 1\n");
    Page rescue = htmlReport(tree, harness::checkerPath("chk_rescue"), {tree.path("outputs")});
    Dom dom(rescue.html);
    ASSERT_TRUE(dom.parsed);
    // The totals are equal; the route was read to its end.
    EXPECT_EQ(dom.texts("//section[@id='t1']//pre//mark"), std::vector<std::string>{"1"});
    EXPECT_EQ(dom.text("//section[@id='t1']//pre//mark/@class"), "place");
    EXPECT_EQ(dom.text("//section[@id='t1']//p[@class='place-line']"),
              "The checker's verdict fell at line 2, column 9 of the output, at the token 1; marked below.");
    EXPECT_EQ(dom.count("//table[@class='diff']"), 0u);

    Tree cover;
    cover.test("a wrong move", "4\n5 1\n0 0\n2 0\n2 2\n0 2\n", "", "2 3\n1 3\n4 1\n");
    dom = Dom(htmlReport(cover, harness::checkerPath("chk_cover"), {cover.path("outputs")}).html);
    EXPECT_EQ(dom.text("//section[@id='t1']//div[h3[starts-with(., \"contestant's output\")]]/pre"), "2 3\n1 3\n4 1\n");
    EXPECT_EQ(dom.text("//section[@id='t1']//mark[@class='place']"), "1");
    EXPECT_EQ(dom.text("//section[@id='t1']//p[@class='place-line']"),
              "The checker's verdict fell at line 2, column 1 of the output, at the token 1; marked below.");

    Tree plain;
    plain.test("second line", "", "1 2\n3 4\n5 6\n", "1 2\n3 5\n5 6\n");
    dom = Dom(htmlReport(plain, harness::checkerPath("chk_twoline"), {plain.path("outputs")}).html);
    EXPECT_EQ(dom.texts("//section[@id='t1']//table[@class='diff']//tr/th[@scope='row']"),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(dom.texts(classed("//section[@id='t1']//table[@class='diff']//tr", "first") + "/td"),
              (std::vector<std::string>{"3 4", "3 5"}));
    EXPECT_EQ(dom.texts("//section[@id='t1']//pre/mark"), (std::vector<std::string>{"5", "4"}));
    EXPECT_EQ(dom.count("//section[@id='t1']//mark[@class='place']"), 0u);
}

// A run that never reached the checker marks nothing in its output.
TEST(HtmlReport, ATimeLimitMarksNoToken) {
    Tree tree;
    tree.put("tests/slow.in", "1\n");
    tree.put("tests/slow.ans", "42\n");
    std::string script = tree.put("slow.sh", "#!/bin/sh\nwhile :; do :; done\n");
    chmod(script.c_str(), 0755);
    Page page = htmlReport(tree, harness::checkerPath("chk_int"), {"--run", script, "--time-limit", "0.3"});
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.text("//section[@id='t1']/h2/span/@class"), "v TL");
    EXPECT_EQ(dom.count("//section[@id='t1']//mark"), 0u);
    EXPECT_EQ(dom.count("//section[@id='t1']//table[@class='diff']"), 0u);
}

// Each drawing marks where the contestant's answer went wrong, with a
// caption and a text alternative that say what it shows.
TEST(HtmlReport, TheDrawingsShowTheFault) {
    Tree rescue;
    rescue.test("1-backwards", RescueInput, "5\n", "5\n1 4 3 2 1\n");
    rescue.test("2-around", RescueInput, "5\n", "5\n1 2 3 4 1\n");
    Dom dom(htmlReport(rescue, harness::checkerPath("chk_rescue"), {rescue.path("outputs")}).html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.text("//section[@id='t1']//svg/title"),
              "The test's 4 points round the origin and the route of 4 moves from point 1; move 1: turns the wrong way "
              "round the origin; the origin: 1; the test's points: 4; the route: 5; marked: the start; marked: turns "
              "the wrong way round the origin");
    EXPECT_EQ(dom.text("//section[@id='t2']//svg/title"),
              "The test's 4 points round the origin and the route of 4 moves from point 1; the origin: 1; the test's "
              "points: 4; the route: 5; marked: the start");
    EXPECT_EQ(dom.text("//section[@id='t1']//svg/@aria-labelledby"), "t1-d1-title");
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='marks']/circle"), 2u);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//text[@class='mark-text']"), 2u);
    EXPECT_EQ(dom.texts("//section[@id='t1']//table[@class='cells']/tr[1]/th"),
              (std::vector<std::string>{"move", "from", "to", "turn, degrees", "turns so far", "cost", "cost so far"}));
    EXPECT_EQ(dom.texts("//section[@id='t1']//table[@class='cells']/tr[2]/td"),
              (std::vector<std::string>{"1", "1", "4", "-90", "-0.25", "2", "2"}));

    Tree orient;
    orient.test("not strongly connected", "6\n1 2\n2 3\n3 1\n3 4\n4 5\n5 6\n6 4\n", "4\n1\n1\n3 4\nIMPOSSIBLE\n",
                "1\n1\n3 4\nIMPOSSIBLE\n6\n1 2\n3 2\n3 1\n4 5\n5 6\n6 4\n");
    dom = Dom(htmlReport(orient, harness::checkerPath("chk_orient"), {orient.path("outputs")}).html);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='vertices']/circle"), 6u);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='arcs s-contestant']/line"), 6u);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='arcs s-fault']/line"), 2u);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='edges s-jury']/line"), 1u);
    EXPECT_EQ(dom.text("//section[@id='t1']//svg//text[@class='mark-text']"), "not reached from 1");
    EXPECT_EQ(dom.texts("//section[@id='t1']//ul[@class='legend']/li"),
              (std::vector<std::string>{"the contestant's arcs (6)", "left usable both ways (bridges) (1)",
                                        "arcs across the cut, all one way (2)", "marked by the checker"}));
}

// A graph is laid out by its own edges, the same on every test of it: two
// triangles joined by a bridge come out as two clusters, and a wrong
// answer differs from the right one by its marks, not by the layout.
TEST(HtmlReport, AGraphIsLaidOutByItsEdges) {
    Tree tree;
    const char* input = "6\n1 2\n2 3\n3 1\n3 4\n4 5\n5 6\n6 4\n";
    const char* answer = "4\n1\n1\n3 4\nIMPOSSIBLE\n";
    tree.test("1-right", input, answer, "1\n1\n3 4\nIMPOSSIBLE\n6\n1 2\n2 3\n3 1\n4 5\n5 6\n6 4\n");
    tree.test("2-wrong", input, answer, "1\n1\n3 4\nIMPOSSIBLE\n6\n1 2\n3 2\n3 1\n4 5\n5 6\n6 4\n");
    Dom dom(htmlReport(tree, harness::checkerPath("chk_orient"), {tree.path("outputs")}).html);
    ASSERT_TRUE(dom.parsed);
    auto places = [&](const std::string& id) {
        std::vector<std::pair<double, double>> all;
        for (const pugi::xpath_node& node :
             dom.document.select_nodes(("//section[@id='" + id + "']//svg//g[@class='vertices']/circle").c_str()))
            all.emplace_back(node.node().attribute("cx").as_double(), node.node().attribute("cy").as_double());
        return all;
    };
    auto right = places("t1");
    auto wrong = places("t2");
    ASSERT_EQ(right.size(), 6u);
    EXPECT_EQ(right, wrong);
    auto distance = [&](std::size_t a, std::size_t b) {
        return std::hypot(right[a - 1].first - right[b - 1].first, right[a - 1].second - right[b - 1].second);
    };
    // On a circle 1 is as near to 6 as to 2; here its own triangle is nearer.
    EXPECT_LT(distance(1, 2), distance(1, 6));
    EXPECT_LT(distance(5, 6), distance(6, 1));
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='marks']"), 0u);
    EXPECT_EQ(dom.count("//section[@id='t2']//svg//g[@class='marks']"), 1u);
}

// A polygon flipped far from the rest stays readable: the view of the
// whole drawing is followed by a close view of it.
TEST(HtmlReport, TheCoverDrawingGivesAFarPolygonACloseView) {
    Tree tree;
    std::string moves;
    for (int i = 0; i < 50; ++i) moves += "2 3\n4 1\n";
    tree.test("far", "4\n5 1\n0 0\n2 0\n2 2\n0 2\n", "", moves);
    tree.test("near", "4\n5 1\n0 0\n2 0\n2 2\n0 2\n", "", "2 3\n");
    Dom dom(htmlReport(tree, harness::checkerPath("chk_cover"), {tree.path("outputs")}).html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.text("//section[@id='t1']//table[@class='figures']//tr[th='moves made']/td"), "100");
    // After 100 moves the square is at x = 200..202, the target at (5, 1),
    // the start at x = 0..2: the whole view puts x 0..202 on the 304 units
    // between the margins (1.505 a unit) and centres y 0..2 (from 181.5 up).
    ASSERT_EQ(dom.count("//section[@id='t1']//figure"), 2u);
    EXPECT_EQ(dom.text("//section[@id='t1']//figure[1]//svg/polygon[@class='s-before']/@points"),
              "28.0,181.5 31.0,181.5 31.0,178.5 28.0,178.5");
    // The close view: the square spans it, from the margin to 332.
    EXPECT_EQ(dom.text("//section[@id='t1']//figure[2]/figcaption"),
              "A close view of the polygon after the moves made");
    EXPECT_EQ(dom.text("//section[@id='t1']//figure[2]//svg/polygon[@class='s-contestant']/@points"),
              "28.0,332.0 332.0,332.0 332.0,28.0 28.0,28.0");
    // One move from the start: no close view.
    EXPECT_EQ(dom.count("//section[@id='t2']//figure"), 1u);
}

// "moves made" means the moves made in full and valid, however the run ended.
TEST(HtmlReport, TheCoverMovesMeanOneThing) {
    Tree tree;
    tree.test("1-half a move", "4\n5 1\n0 0\n2 0\n2 2\n0 2\n", "", "2 3\n1\n");
    tree.test("2-a wrong move", "4\n5 1\n0 0\n2 0\n2 2\n0 2\n", "", "2 3\n1 9\n");
    Dom dom(htmlReport(tree, harness::checkerPath("chk_cover"), {tree.path("outputs")}).html);
    EXPECT_EQ(dom.texts("//table[@class='figures']//tr[th='moves made']/td"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(dom.text("//section[@id='t2']//table[@class='figures']//tr[th='the wrong move']/td"), "2");
    EXPECT_EQ(dom.text("//section[@id='t2']//svg//text[@class='mark-text']"), "move 2: 1-9 is no side");
    EXPECT_EQ(dom.text("//section[@id='t2']//figcaption"),
              "The polygon at the start (dashed), after 1 move made, and the target point");
}

// A setter's checker that records points and edges gets its drawing, with
// no code of the report's for it.
TEST(HtmlReport, ASettersPointsAndEdgesAreDrawn) {
    Tree tree;
    tree.test("pair", "3\n0 0\n3 4\n0 1.5\n2\n1 2\n2 3\n", "", "1 2\n");
    Page page = htmlReport(tree, harness::driverPath("figures/chk_figures"), {tree.path("outputs")});
    ASSERT_EQ(page.process.exitCode, 1) << page.process.errors;
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='points s-test']/circle"), 3u);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='edges s-test']/line"), 2u);
    EXPECT_EQ(dom.count("//section[@id='t1']//svg//g[@class='edges s-contestant']/line"), 1u);
    EXPECT_EQ(dom.texts("//section[@id='t1']//svg/text[@class='number']"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(dom.text("//section[@id='t1']//svg//text[@class='mark-text']"), "not the nearest");
    EXPECT_EQ(dom.text("//section[@id='t1']//table[@class='figures']//tr[th='least distance']/td"), "1.5");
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
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.text("//table[@class='summary']//tr[th='verdicts']/td"), "1000 WA");
    EXPECT_EQ(dom.text("//section[@id='t1']//figure/p[@class='note']"),
              "The first 2000 points of the route of 8001 (1999 moves) are drawn as 4 arrows, each move between two "
              "points once.");
    // Every test has its row and its mark; the first rejected ones their section.
    EXPECT_EQ(dom.count("//table[@class='verdicts']//tr[td]"), 1000u);
    EXPECT_EQ(dom.count("//nav[@class='strip']/a"), 1000u);
    EXPECT_EQ(dom.count("//section"), batchjudge::ShownRejectedTests);
    EXPECT_EQ(dom.text("//nav[@class='strip']/a[1000]/@href"), "#r1000");
    EXPECT_EQ(dom.text("//nav[@class='strip']/a[1]/@href"), "#t1");
    EXPECT_TRUE(
        holds(page.html, "800 more rejected tests are in the table only: the page shows the first 200 in full."));
    EXPECT_LT(page.html.size(), std::size_t{8} << 20);
}

// A page of 10^4 tests stays usable: the strip and the tables hold every
// test, the sections the first rejected and accepted ones.
TEST(HtmlReport, TenThousandTestsMakeAPageOfBoundedSize) {
    Tree tree;
    for (int i = 0; i < 10000; ++i) tree.test("t" + std::to_string(i), "", "42\n", i % 100 == 7 ? "41\n" : "42\n");
    // A generous checker limit: 10^4 runs of a sanitizer build on a loaded
    // machine may take their time.
    Page page = htmlReport(tree, harness::checkerPath("chk_int"),
                           {tree.path("outputs"), "--jobs", "4", "--checker-time-limit", "60"});
    ASSERT_EQ(page.process.exitCode, 1) << page.process.errors;
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.count("//nav[@class='strip']/a"), 10000u);
    EXPECT_EQ(dom.count("//nav[@class='strip']/a[@class='WA']"), 100u);
    EXPECT_EQ(dom.count("//section"), 100u + batchjudge::ShownAcceptedTests);
    EXPECT_EQ(dom.count("//details//section"), batchjudge::ShownAcceptedTests);
    EXPECT_LT(page.html.size(), std::size_t{6} << 20);
}

// One mark per test in the strip, in test order and linked; the rejected
// tests' rows and sections first, the accepted ones folded.
TEST(HtmlReport, TheStripAndTheAcceptedTestsFolded) {
    Tree tree;
    const char* outputs[] = {"42\n", "41\n", "42\n", "x\n", "42\n"};
    for (int i = 0; i < 5; ++i) tree.test("t" + std::to_string(i + 1), "", "42\n", outputs[i]);
    Page page = htmlReport(tree, harness::checkerPath("chk_int"), {tree.path("outputs")});
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    EXPECT_EQ(dom.texts("//nav[@class='strip']/a/@class"), (std::vector<std::string>{"AC", "WA", "AC", "PE", "AC"}));
    EXPECT_EQ(dom.texts("//nav[@class='strip']/a/@href"),
              (std::vector<std::string>{"#t1", "#t2", "#t3", "#t4", "#t5"}));
    EXPECT_EQ(dom.text("//nav[@class='strip']/a[2]/@title"), "t2: WA");
    EXPECT_EQ(dom.texts("/html/body/section/@id"), (std::vector<std::string>{"t2", "t4"}));
    EXPECT_EQ(dom.texts("/html/body/details/section/@id"), (std::vector<std::string>{"t1", "t3", "t5"}));
    EXPECT_EQ(dom.text("/html/body/details/summary"), "3 accepted");
    EXPECT_EQ(dom.count("/html/body/details[@open]"), 0u);
    EXPECT_EQ(dom.count("//script"), 0u);
}

// The summary says how the run was made, its limits, its times and its
// slowest test; each test shows its input's head beside the output and the
// answer, and links the files kept.
TEST(HtmlReport, TheSummaryAndTheInputsHead) {
    Tree tree;
    tree.put("tests/a.in", "42\n");
    tree.put("tests/a.ans", "42\n");
    tree.put("tests/b.in", "41\n");
    tree.put("tests/b.ans", "42\n");
    std::string script = tree.put("echo.sh", "#!/bin/sh\ncat\n");
    chmod(script.c_str(), 0755);
    Page page = htmlReport(tree, harness::checkerPath("chk_int"),
                           {"--run", script, "--time-limit", "2", "--keep", tree.path("kept")});
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed) << page.process.errors;
    EXPECT_EQ(dom.text("//table[@class='summary']//tr[th='run']/td"), script);
    EXPECT_TRUE(holds(dom.text("//table[@class='summary']//tr[th='limits']/td"), "solution 2.000 s CPU"))
        << dom.text("//table[@class='summary']//tr[th='limits']/td");
    EXPECT_TRUE(holds(dom.text("//table[@class='summary']//tr[th='time']/td"), " s CPU, wall "));
    EXPECT_TRUE(holds(dom.text("//table[@class='summary']//tr[th='slowest test']/td"), " s CPU"));
    EXPECT_EQ(dom.text("//table[@class='summary']//tr[th='kept in']/td"), tree.path("kept"));
    EXPECT_EQ(dom.text("//section[@id='t2']//div[h3[starts-with(., \"test's input\")]]/pre"), "41\n");
    EXPECT_EQ(dom.text("//section[@id='t2']//ul[@class='kept']/li[1]/a/@href"), tree.path("kept") + "/b.out");
}

// Each head says the encoding it is shown in; a UTF-8 output given to a
// checker that reads CP866 is flagged.
TEST(HtmlReport, EachHeadSaysItsEncoding) {
    Tree tree;
    tree.test("1-cp866", "", "1\n2\n", harness::cp866("да\n2\n"));
    tree.test("2-utf8", "", "1\n2\n", "да\n2\n");
    tree.test("3-ascii", "", "1\n2\n", "1\n2\n");
    Page page = htmlReport(tree, harness::checkerPath("chk_twoline"), {tree.path("outputs")});
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    auto encoding = [&](const std::string& id) {
        return dom.text("//section[@id='" + id + "']//h3[starts-with(., \"contestant's output\")]/span");
    };
    EXPECT_EQ(encoding("t1"), "(CP866)");
    EXPECT_EQ(encoding("t2"), "(UTF-8)");
    EXPECT_EQ(dom.text("//details//section//h3[starts-with(., \"contestant's output\")]/span"), "(ASCII)");
    EXPECT_EQ(dom.count("//section[@id='t1']/p[@class='flag']"), 0u);
    EXPECT_EQ(dom.text("//section[@id='t2']/p[@class='flag']"),
              "The output is UTF-8 with letters beyond ASCII; the checker reads CP866, so it saw other letters (its "
              "comment shows them as it read them).");
}

// The relative luminance of a colour #rrggbb, as WCAG 2 defines it.
double luminance(const std::string& hex) {
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        double c = std::stoi(hex.substr(1 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16) / 255.0;
        channels[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
}

TEST(HtmlReport, ThePageIsAccessible) {
    Tree tree;
    tree.test("t1", RescueInput, "5\n", "5\n1 4 3 2 1\n");
    tree.test("t2", RescueInput, "5\n", "4\n1 2 3 4 1\n");
    Page page = htmlReport(tree, harness::checkerPath("chk_rescue"), {tree.path("outputs")});
    Dom dom(page.html);
    ASSERT_TRUE(dom.parsed);
    // White text on every verdict badge at 4.5:1 at least (WCAG AA).
    const std::string style = dom.text("//style");
    for (const char* badge : {"AC", "WA", "PE", "PC", "FAIL"}) {
        SCOPED_TRACE(badge);
        std::size_t at = style.find("." + std::string(badge) + "{background:#");
        ASSERT_NE(at, std::string::npos);
        std::string colour = style.substr(style.find('#', at), 7);
        EXPECT_GE(1.05 / (luminance(colour) + 0.05), 4.5) << colour;
    }
    EXPECT_EQ(dom.count("//th[not(@scope)]"), 0u);
    EXPECT_GT(dom.count("//th[@scope='row']"), 0u);
    EXPECT_EQ(dom.text("//section[@id='t1']/p[@class='comment']/@lang"), "ru");
    EXPECT_EQ(dom.text("//tr[@id='r2']/td[4]/@lang"), "ru");
    EXPECT_EQ(dom.count("//section[@id='t1']//div[h3[starts-with(., \"contestant's output\")]]/pre[@lang]"), 0u);
    // Each drawing's text alternative says what it shows, test by test.
    std::vector<std::string> titles = dom.texts("//svg[@role='img']/title");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0], titles[1]);
    EXPECT_EQ(dom.count("//svg[@role='img'][not(@aria-labelledby)]"), 0u);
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
         R"({"numbers": 5, "texts": [{"name": {"a": 1}}, 7], "place": {"offset": -5, "token": 3}, "compares": 1,
             "drawings": [7, {"caption": {"x": 1}, "vertices": 1e9, "marks": [{"layer": 3, "item": "x"}, 5,
                                                                               {"layer": "vertices", "item": 99999}],
                              "layers": [{"name": 3, "items": "x"},
                                         {"name": "r", "kind": "route", "style": "<b>", "items": [1, "a", null, [2], 3],
                                          "total": "many"},
                                         {"name": "p", "kind": "points", "items": [[1], ["1e999", "nan"], [{"a": 1}, 2],
                                                                                  ["0", "<script>"]]},
                                         {"name": "e", "kind": "arcs", "items": [[0, 500], [1, 2], "x"]}]},
                          {"layers": [{"kind": "edges", "items": [[1, 2000000], [-1, 3]]}]}],
             "tables": [{"name": "phrases", "kind": "rows", "rows": [[1, 2, 3], ["<i>", null, false]], "total": -1},
                        {"kind": "cells", "columns": 5, "rows": [[1, {"a": 2}], "x"]}]})",
         "<svg class=\"drawing\""},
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
    EXPECT_TRUE(holds(page.html, "<tr><th scope=\"row\">contestant&#39;s number</th><td>41</td></tr>"));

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
        EXPECT_TRUE(holds(page.html, "<tr><th scope=\"row\">recomputed cost</th><td>5</td></tr>"));
        EXPECT_TRUE(holds(page.html, "<tr><th scope=\"row\">turns made</th><td>-1</td></tr>"));
        EXPECT_TRUE(holds(page.html, "<svg class=\"drawing\""));
        EXPECT_FALSE(holds(page.html, "Not described"));
    }
}

}  // namespace
