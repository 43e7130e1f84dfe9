// The describing builds (bin/describe/chk_x) run as whole processes: the
// verdict and the figures their checkers' hooks gathered, as JSON, also
// when the run ends early.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

using Json = nlohmann::json;

struct Described {
    harness::ProcessResult process;
    Json json;
};

Described describe(std::string_view checker, std::string_view input, std::string_view output, std::string_view answer) {
    harness::Workspace workspace;
    std::vector<std::string> arguments = {workspace.write("input.txt", input), workspace.write("output.txt", output),
                                          workspace.write("answer.txt", answer)};
    Described described;
    described.process = harness::runProgram(harness::checkerPath("describe/" + std::string(checker)), arguments);
    described.json = Json::parse(described.process.console, nullptr, false);
    return described;
}

// The named figure's text, or "none".
std::string figure(const Json& json, const std::string& name) {
    for (const char* key : {"numbers", "texts"}) {
        for (const Json& item : json[key]) {
            if (item["name"] == name) return item["value"].get<std::string>();
        }
    }
    return "none";
}

// The named layer of any drawing, or null.
Json layer(const Json& json, const std::string& name) {
    for (const Json& drawing : json["drawings"]) {
        for (const Json& layer : drawing["layers"]) {
            if (layer["name"] == name) return layer;
        }
    }
    return nullptr;
}

Json items(const Json& json, const std::string& name) {
    Json found = layer(json, name);
    return found.is_null() ? found : found["items"];
}

// The rows of the named table, or null.
Json rows(const Json& json, const std::string& name) {
    for (const Json& table : json["tables"]) {
        if (table["name"] == name) return table["rows"];
    }
    return nullptr;
}

// Every mark of every drawing, as [layer, item, text].
Json marks(const Json& json) {
    Json all = Json::array();
    for (const Json& drawing : json["drawings"]) {
        for (const Json& mark : drawing["marks"]) all.push_back({mark["layer"], mark["item"], mark["text"]});
    }
    return all;
}

std::string caption(const Json& json) {
    return json["drawings"].empty() ? "none" : json["drawings"][0]["caption"].get<std::string>();
}

constexpr std::string_view RescueInput =
    "4 1 1\n1 0\n0 1\n-1 0\n0 -1\n"
    "0 1.5 3 2\n1.5 0 1 3\n3 1 0 0.5\n2 3 0.5 0\n";

TEST(DescribeRescue, AnAcceptedRouteWithEveryFigure) {
    Described run = describe("chk_rescue", RescueInput, "5\n1 2 3 4 1\n", "5\n");
    ASSERT_EQ(run.process.exitCode, 0);
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["verdict"], "accepted");
    EXPECT_EQ(figure(run.json, "printed total"), "5");
    EXPECT_EQ(figure(run.json, "jury's total"), "5");
    EXPECT_EQ(figure(run.json, "required turns"), "1");
    // 1.5 + 1 + 0.5 + 2, once around the origin.
    EXPECT_EQ(figure(run.json, "recomputed cost"), "5");
    EXPECT_EQ(figure(run.json, "swept angle"), "6.28318530718");
    EXPECT_EQ(figure(run.json, "turns made"), "1");
    EXPECT_EQ(items(run.json, "the test's points"), Json::parse(R"([["1","0"],["0","1"],["-1","0"],["0","-1"]])"));
    EXPECT_EQ(layer(run.json, "the test's points")["kind"], "points");
    EXPECT_EQ(items(run.json, "the origin"), Json::parse(R"([["0","0"]])"));
    EXPECT_EQ(layer(run.json, "the origin")["kind"], "spots");
    EXPECT_EQ(items(run.json, "the route"), Json::parse("[1,2,3,4,1]"));
    EXPECT_EQ(layer(run.json, "the route")["kind"], "route");
    EXPECT_EQ(layer(run.json, "the route")["style"], "contestant");
    EXPECT_EQ(marks(run.json), Json::parse(R"([["the test's points", 1, "the start"]])"));
    EXPECT_EQ(caption(run.json), "The test's 4 points round the origin and the route of 4 moves from point 1");
}

// The move where the route goes wrong is marked, and the table of moves
// gives each one's turn and the running sums.
TEST(DescribeRescue, TheMoveWhereTheRouteGoesWrong) {
    struct Case {
        const char* name;
        const char* output;
        const char* answer;
        const char* marked;  // [layer, item, text] of the route's mark, or null
    } cases[] = {
        {"the wrong way round", "5\n1 4 3 2 1\n", "5\n", R"(["the route", 1, "turns the wrong way round the origin"])"},
        // 1.5 + 1 = 2.5 passes the printed 2 at the second move.
        {"over the printed total", "2\n1 2 3 4 1\n", "2\n", R"(["the route", 2, "the cost passes the printed total"])"},
        {"away from the start", "5\n1 2 3 4\n", "5\n", R"(["the route", 3, "the route ends away from its start"])"},
        {"a stray point", "5\n1 2 7 4 1\n", "5\n", R"(["the route", 2, "a point the test has not"])"},
        {"accepted", "5\n1 2 3 4 1\n", "5\n", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Described run = describe("chk_rescue", RescueInput, c.output, c.answer);
        ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
        Json routeMark = nullptr;
        for (const Json& mark : marks(run.json)) {
            if (mark[0] == "the route") routeMark = mark;
        }
        EXPECT_EQ(routeMark, Json::parse(c.marked));
    }
    Described run = describe("chk_rescue", RescueInput, "5\n1 4 3 2 1\n", "5\n");
    EXPECT_EQ(rows(run.json, "moves"), Json::parse(R"([
        ["1", "1", "4", "-90", "-0.25", "2", "2"], ["2", "4", "3", "-90", "-0.5", "0.5", "2.5"],
        ["3", "3", "2", "-90", "-0.75", "1", "3.5"], ["4", "2", "1", "-90", "-1", "1.5", "5"]])"));
    EXPECT_EQ(figure(run.json, "turns made"), "-1");
}

TEST(DescribeRescue, AStrayPointEndsTheRouteWhereItWasRead) {
    // After the start, eight one-digit numbers are read as one group and
    // added; the stray 9 comes in a group of its own, which is not added.
    Described run = describe("chk_rescue", RescueInput, "5\n1 2 1 2 1 2 1 2 1 9 1\n", "5\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["verdict"], "wrong answer");
    EXPECT_EQ(run.json["comment"], "неверный номер точки пути");
    EXPECT_EQ(items(run.json, "the route"), Json::parse("[1,2,1,2,1,2,1,2,1,9]"));
    // Eight moves between points 1 and 2, 1.5 each.
    EXPECT_EQ(figure(run.json, "recomputed cost"), "12");
}

TEST(DescribeRescue, ALongRouteKeepsItsFirstPointsAndCountsThemAll) {
    std::string route = "5000\n1";
    for (int i = 0; i < 1000; ++i) route += " 2 3 4 1";
    Described run = describe("chk_rescue", RescueInput, route + "\n", "5000\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["comment"], "царевна не освобождена");
    EXPECT_EQ(figure(run.json, "swept angle"), "6283.18530718");
    EXPECT_EQ(figure(run.json, "turns made"), "1000");
    Json route_ = layer(run.json, "the route");
    EXPECT_EQ(route_["total"], 4001);
    EXPECT_EQ(route_["items"].size(), 2000u);
    EXPECT_EQ(route_["items"][1999], 4);  // point 2000 of 1 2 3 4 1 2 3 4 ...
}

TEST(DescribeRescue, AMalformedTotalShowsNothingButTheVerdict) {
    Described run = describe("chk_rescue", RescueInput, "5,00\n1 2 3 4 1\n", "5\n");
    ASSERT_FALSE(run.json.is_discarded());
    EXPECT_EQ(run.json["verdict"], "presentation error");
    EXPECT_EQ(run.json["comment"], "Вместо \"5,00\" ожидалось вещественное число");
    EXPECT_TRUE(run.json["numbers"].empty());
    EXPECT_TRUE(run.json["tables"].empty());
    EXPECT_EQ(items(run.json, "the route"), nullptr);
}

constexpr std::string_view SquareInput = "4\n5 1\n0 0\n2 0\n2 2\n0 2\n";

TEST(DescribeCover, ThePolygonAtTheStartAndAfterTheMovesMade) {
    struct Case {
        const char* name;
        const char* output;
        const char* verdict;
        const char* movesMade;
        const char* wrongMove;
        const char* end;
        const char* marks;
    } cases[] = {
        // Over side 2-3 (x = 2), then over side 3-4 of the moved square (x = 4).
        {"covered", "2 3\n4 1\n", "accepted", "2", "none", R"([["4","0"],["6","0"],["6","2"],["4","2"]])", "[]"},
        {"not covered", "2 3\n", "wrong answer", "1", "none", R"([["4","2"],["2","2"],["2","0"],["4","0"]])", "[]"},
        // A run that ends inside the moves shows the polygon after the moves
        // made before the one that failed, and marks that one's sides.
        {"no such side", "2 3\n1 3\n", "wrong answer", "1", "2", R"([["4","2"],["2","2"],["2","0"],["4","0"]])",
         R"([["the polygon after the moves made", 1, "move 2: 1-3 is no side"],
             ["the polygon after the moves made", 3, ""]])"},
        {"no such vertex", "2 3\n1 9\n", "wrong answer", "1", "2", R"([["4","2"],["2","2"],["2","0"],["4","0"]])",
         R"([["the polygon after the moves made", 1, "move 2: 1-9 is no side"]])"},
        // Half a move is no move made: the count means the same in every run.
        {"half a move", "2 3\n1\n", "presentation error", "1", "none", R"([["4","2"],["2","2"],["2","0"],["4","0"]])",
         "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Described run = describe("chk_cover", SquareInput, c.output, "");
        ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
        EXPECT_EQ(run.json["verdict"], c.verdict);
        EXPECT_EQ(figure(run.json, "moves made"), c.movesMade);
        EXPECT_EQ(figure(run.json, "the wrong move"), c.wrongMove);
        EXPECT_EQ(items(run.json, "the target point"), Json::parse(R"([["5","1"]])"));
        EXPECT_EQ(items(run.json, "the polygon at the start"),
                  Json::parse(R"([["0","0"],["2","0"],["2","2"],["0","2"]])"));
        EXPECT_EQ(layer(run.json, "the polygon at the start")["style"], "before");
        EXPECT_EQ(items(run.json, "the polygon after the moves made"), Json::parse(c.end));
        EXPECT_EQ(marks(run.json), Json::parse(c.marks));
    }
}

constexpr std::string_view TrianglesInput = "6\n1 2\n2 3\n3 1\n3 4\n4 5\n5 6\n6 4\n";

TEST(DescribeOrient, TheOrientationOfItem4AndTheBridgeLeft) {
    Described run = describe("chk_orient", TrianglesInput, "1\n1\n3 4\nIMPOSSIBLE\n6\n1 2\n2 3\n3 1\n4 5\n5 6\n6 4\n",
                             "4\n1\n1\n3 4\nIMPOSSIBLE\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["verdict"], "accepted");
    EXPECT_EQ(figure(run.json, "item"), "4");
    EXPECT_EQ(figure(run.json, "vertices"), "6");
    EXPECT_EQ(figure(run.json, "jury's oriented edges"), "6");
    EXPECT_EQ(figure(run.json, "contestant's oriented edges"), "6");
    EXPECT_EQ(run.json["drawings"][0]["vertices"], 6);
    EXPECT_EQ(items(run.json, "the contestant's arcs"), Json::parse("[[1,2],[2,3],[3,1],[4,5],[5,6],[6,4]]"));
    EXPECT_EQ(layer(run.json, "the contestant's arcs")["kind"], "arcs");
    // The bridge 3-4 left unoriented is usable both ways.
    EXPECT_EQ(items(run.json, "left usable both ways (bridges)"), Json::parse("[[3,4]]"));
    EXPECT_EQ(marks(run.json), Json::array());
}

TEST(DescribeOrient, AGraphNotStronglyConnectedShowsWhereItFails) {
    struct Case {
        const char* name;
        const char* arcs;
        const char* marks;
        const char* across;
    } cases[] = {
        // 3 -> 1 and 3 -> 2: from 1 the arcs lead to 2 alone.
        {"a vertex not reached", "1 2\n3 2\n3 1\n4 5\n5 6\n6 4\n", R"([["vertices", 3, "not reached from 1"]])",
         "[[3,1],[3,2]]"},
        // 2 -> 1 and 3 -> 1: vertex 1 reaches no other.
        {"arcs that all point into 1", "2 1\n2 3\n3 1\n4 5\n5 6\n6 4\n", R"([["vertices", 2, "not reached from 1"]])",
         "[[2,1],[3,1]]"},
        // 1 -> 2 and 1 -> 3: vertex 1 reaches every other, none reaches it.
        {"a vertex that does not reach 1", "1 2\n2 3\n1 3\n4 5\n5 6\n6 4\n", R"([["vertices", 2, "does not reach 1"]])",
         "[[1,2],[1,3]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Described run = describe("chk_orient", TrianglesInput, std::string("1\n1\n3 4\nIMPOSSIBLE\n6\n") + c.arcs,
                                 "4\n1\n1\n3 4\nIMPOSSIBLE\n");
        ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
        EXPECT_EQ(run.json["comment"], "Получившийся граф не сильно связный");
        EXPECT_EQ(marks(run.json), Json::parse(c.marks));
        EXPECT_EQ(items(run.json, "arcs across the cut, all one way"), Json::parse(c.across));
        EXPECT_EQ(layer(run.json, "arcs across the cut, all one way")["style"], "fault");
    }
}

TEST(DescribeOrient, BothListsOfBridgesOfItem2UpToAnExtraOne) {
    Described run = describe("chk_orient", TrianglesInput, "1\n1\n1 2\n", "2\n1\n1\n3 4\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["comment"], "Лишнее ребро 1-2");
    EXPECT_EQ(items(run.json, "the jury's bridges"), Json::parse("[[3,4]]"));
    EXPECT_EQ(items(run.json, "the bridges the contestant named"), Json::parse("[[1,2]]"));
    EXPECT_EQ(marks(run.json), Json::parse(R"([["the bridges the contestant named", 1, "no bridge of the jury's"]])"));
    EXPECT_EQ(run.json["drawings"][0]["vertices"], 6);
}

TEST(DescribeOrient, TheBridgesLeftAfterTheEdgesAdded) {
    // Two triangles joined by the bridge 3-4; adding 1-4 leaves none, adding
    // 5-6 (a second copy of an edge) leaves the bridge.
    const char* output = "1\n1\n3 4\nIMPOSSIBLE\n6\n1 2\n2 3\n3 1\n4 5\n5 6\n6 4\n";
    struct Case {
        const char* name;
        const char* added;
        const char* addedEdges;
        const char* left;
    } cases[] = {
        {"none left", "1\n1 4\n", "[[1,4]]", "null"},
        {"the bridge left", "1\n5 6\n", "[[5,6]]", "[[3,4]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Described run =
            describe("chk_orient", TrianglesInput, std::string(output) + c.added, "5\n1\n1\n3 4\nIMPOSSIBLE\n");
        ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
        EXPECT_EQ(items(run.json, "edges the contestant added"), Json::parse(c.addedEdges));
        EXPECT_EQ(items(run.json, "bridges left after the additions"), Json::parse(c.left));
        EXPECT_EQ(items(run.json, "edges of the test"), Json::parse("[[1,2],[1,3],[2,3],[3,4],[4,5],[4,6],[5,6]]"));
    }
}

TEST(DescribeDates, EachPhraseUpToTheFirstWrongOne) {
    Described run = describe("chk_dates", harness::cp866("1 января 2000\n1 марта 2100 - 1 день\nсегодня\n"),
                             harness::cp866("1 января 2000 года, суббота\n29 февраля 2100 года, понедельник\n"), "3\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["verdict"], "wrong answer");
    EXPECT_EQ(rows(run.json, "phrases"), Json::parse(R"([
        ["1 января 2000 года,суббота", "1 января 2000 года, суббота", true, "1 января 2000"],
        ["28 февраля 2100 года,воскресенье", "29 февраля 2100 года, понедельник", false, "1 марта 2100 - 1 день"]])"));
    EXPECT_EQ(run.json["tables"][0]["columns"], Json::parse(R"j(["phrase (line of the input)"])j"));
}

TEST(DescribePlain, TheComparedNumbersAndTheirDifference) {
    Described real = describe("chk_real", "2\n", "1.4142\n", "1.41421356237\n");
    ASSERT_FALSE(real.json.is_discarded()) << real.process.console;
    EXPECT_EQ(real.json["verdict"], "wrong answer");
    EXPECT_EQ(figure(real.json, "jury's number"), "1.41421356237");
    EXPECT_EQ(figure(real.json, "contestant's number"), "1.4142");
    EXPECT_EQ(figure(real.json, "difference"), "1.356237e-05");
    EXPECT_EQ(figure(real.json, "tolerance"), "1e-06");
    EXPECT_EQ(real.json["compares"], "tokens");

    Described integer = describe("chk_int", "", "41\n", "42\n");
    EXPECT_EQ(figure(integer.json, "jury's number"), "42");
    EXPECT_EQ(figure(integer.json, "contestant's number"), "41");
    EXPECT_EQ(integer.json["compares"], "tokens");
    // A checker that reads the output in a layout of its own compares no tokens.
    EXPECT_FALSE(describe("chk_rescue", RescueInput, "5\n1 2 3 4 1\n", "5\n").json.contains("compares"));
}

// Where the verdict fell: the token the reader was reading (the one it
// stood in, or the one it had just read), its line and its column.
TEST(DescribePlace, TheTokenLineAndColumnOfTheVerdict) {
    struct Case {
        const char* name;
        const char* checker;
        std::string input;
        std::string output;
        std::string answer;
        const char* place;
    } cases[] = {
        {"a number read and refused", "chk_int", "", "  41\n", "42\n",
         R"({"offset":2,"line":1,"column":3,"token":"41"})"},
        {"a second line", "chk_twoline", "", "a\nb  c\n", "a\nb c\n",
         R"({"offset":5,"line":2,"column":4,"token":"c"})"},
        {"extra output", "chk_int", "", "42\n\n  43\n", "42\n", R"({"offset":6,"line":3,"column":3,"token":"43"})"},
        {"a malformed token", "chk_int", "", "4x2\n", "42\n", R"({"offset":0,"line":1,"column":1,"token":"4x2"})"},
        {"an empty output", "chk_int", "", "", "42\n", R"({"offset":0,"line":1,"column":1,"token":""})"},
        {"an output of blanks", "chk_int", "", "\n\n", "42\n", R"({"offset":0,"line":1,"column":1,"token":""})"},
        // The rescue route is read in batches; the cover checker names the
        // token of the wrong move itself (its first number).
        {"a move named by the checker", "chk_cover", std::string(SquareInput), "2 3\n1 3\n4 1\n", "",
         R"({"offset":4,"line":2,"column":1,"token":"1"})"},
        {"CP866 letters", "chk_sum", "1+1=2\n", harness::cp866("да\n"), "1+1=2\n",
         R"({"offset":0,"line":1,"column":1,"token":"да"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Described run = describe(c.checker, c.input, c.output, c.answer);
        ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
        EXPECT_EQ(run.json["place"], Json::parse(c.place)) << run.process.console;
    }
}

// A setter's checker records points and edges and numbers of any
// arithmetic type with the same calls in every build (its judging build is
// built from the same source); the describing build reports them as they
// came, in one drawing.
TEST(DescribeSetter, PointsEdgesAndNumbersOfAnyType) {
    const std::string checker = harness::driverPath("figures/");
    harness::Workspace workspace;
    std::vector<std::string> arguments = {workspace.write("input.txt", "3\n0 0\n3 4\n0 1.5\n2\n1 2\n2 3\n"),
                                          workspace.write("output.txt", "1 2\n"), workspace.write("answer.txt", "")};
    harness::ProcessResult judged = harness::runProgram(checker + "chk_figures", arguments);
    EXPECT_EQ(judged.exitCode, 1) << judged.console;  // the own protocol's WA
    harness::ProcessResult described = harness::runProgram(checker + "describe/chk_figures", arguments);
    Json json = Json::parse(described.console, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << described.console;
    EXPECT_EQ(json["verdict"], "wrong answer");
    EXPECT_EQ(figure(json, "points"), "3");
    EXPECT_EQ(figure(json, "edges"), "2");
    EXPECT_EQ(figure(json, "distance of the pair"), "5");
    EXPECT_EQ(figure(json, "least distance"), "1.5");
    ASSERT_EQ(json["drawings"].size(), 1u);
    EXPECT_EQ(json["drawings"][0]["caption"], "");
    EXPECT_EQ(items(json, "the test's points"), Json::parse(R"([["0","0"],["3","4"],["0","1.5"]])"));
    EXPECT_EQ(items(json, "the test's edges"), Json::parse("[[1,2],[2,3]]"));
    EXPECT_EQ(layer(json, "the pair named")["style"], "contestant");
    EXPECT_EQ(marks(json), Json::parse(R"([["the pair named", 1, "not the nearest"]])"));
}

// The judging builds hold nothing of the describing one: neither its front
// end nor the JSON library it writes with, nor the files a checker builds
// for it alone. (The names a checker's own calls pass are gone too once
// the empty calls are inlined, in an optimised build; a debugging build
// keeps them, so they are not looked for.)
TEST(DescribeBuilds, TheJudgingBuildsHoldNothingOfTheDescribingOne) {
    auto bytesOf = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    };
    const char* checkers[] = {"chk_twoline", "chk_int",    "chk_real",  "chk_dates",    "chk_cover", "chk_expr",
                              "chk_orient",  "chk_rescue", "chk_unlit", "chk_wildcard", "chk_sum",   "chk_buses"};
    for (const char* checker : checkers) {
        std::string described = bytesOf(harness::checkerPath(std::string("describe/") + checker));
        ASSERT_NE(described.find("nlohmann"), std::string::npos) << checker;
        for (const char* build : {"", "kattis/", "cms/", "ejudge/"}) {
            SCOPED_TRACE(std::string(build) + checker);
            std::string judging = bytesOf(harness::checkerPath(std::string(build) + checker));
            ASSERT_GT(judging.size(), 0u);
            for (const char* trace :
                 {"nlohmann", "drawings", "the route", "the polygon after the moves made", "not reached from 1"})
                EXPECT_EQ(judging.find(trace), std::string::npos) << trace;
        }
    }
}

TEST(DescribeTexts, HostileBytesComeOutAsValidJson) {
    // Quotes, a backslash, control characters and bytes of no UTF-8: each
    // CP866 byte becomes its character, each control character an escape.
    std::string line = std::string("\"\\\x01\x1b[31m") + "\xff\xe0" + "<b>";
    Described run = describe("chk_twoline", "", line + "\nsecond\n", "first\nsecond\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(rows(run.json, "lines"), Json::parse(R"([["first", "\"\\\u0001\u001b[31m\u00a0р<b>", false]])"));
}

TEST(DescribeTexts, AWrongCommandLineIsAFailWithTheUsage) {
    harness::ProcessResult process = harness::runProgram(harness::checkerPath("describe/chk_int"), {"only-one"});
    Json json = Json::parse(process.console, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << process.console;
    EXPECT_EQ(json["verdict"], "fail");
    EXPECT_NE(json["comment"].get<std::string>().find("<input file> <output file> <answer file>"), std::string::npos);
}

// A description that cannot be written is no description: the run fails,
// whatever the verdict, and says so on standard error, so that no reader
// takes the missing or cut JSON for a run described.
TEST(DescribeTexts, AStandardOutputThatTakesNoJsonIsAFailedRun) {
    harness::Workspace workspace;
    const std::vector<std::string> arguments = {workspace.write("input.txt", ""), workspace.write("output.txt", "7"),
                                                workspace.write("answer.txt", "7")};
    const std::string readable = workspace.write("readable.txt", "");
    struct Case {
        const char* name;
        harness::SinkSetup output;
        int exitCode;
        const char* errors;
    } cases[] = {
        {"a pipe", {harness::Sink::Captured, {}}, 0, ""},
        {"a file", {harness::Sink::File, workspace.path("description.json")}, 0, ""},
        {"closed",
         {harness::Sink::Closed, {}},
         1,
         "describing build: cannot write the description to standard output\n"},
        {"/dev/full",
         {harness::Sink::File, "/dev/full"},
         1,
         "describing build: cannot write the description to standard output\n"},
        {"open for reading only",
         {harness::Sink::ReadOnly, readable},
         1,
         "describing build: cannot write the description to standard output\n"},
        {"a pipe nobody reads",
         {harness::Sink::ReaderGone, {}},
         1,
         "describing build: cannot write the description to standard output\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Launch launch;
        launch.output = c.output;
        harness::ProcessResult process =
            harness::runProgramWith(harness::checkerPath("describe/chk_int"), arguments, launch);
        EXPECT_EQ(process.exitCode, c.exitCode);
        EXPECT_EQ(process.errors, c.errors);
        if (c.output.sink == harness::Sink::Captured) {
            EXPECT_EQ(Json::parse(process.console, nullptr, false)["verdict"], "accepted") << process.console;
        }
    }
    Json written = Json::parse(workspace.read("description.json").value_or(""), nullptr, false);
    EXPECT_EQ(written["verdict"], "accepted");
}

}  // namespace
