// The describing builds (bin/describe/chk_x) run as whole processes: the
// verdict and the figures their checkers' hooks gathered, as JSON, also
// when the run ends early.
#include <nlohmann/json.hpp>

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

Json items(const Json& json, const std::string& name) {
    for (const Json& list : json["lists"]) {
        if (list["name"] == name) return list["items"];
    }
    return nullptr;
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
    EXPECT_EQ(items(run.json, "points"), Json::parse(R"([["1","0"],["0","1"],["-1","0"],["0","-1"]])"));
    EXPECT_EQ(items(run.json, "route"), Json::parse("[1,2,3,4,1]"));
}

TEST(DescribeRescue, AStrayPointEndsTheRouteWhereItWasRead) {
    // After the start, eight one-digit numbers are read as one group and
    // added; the stray 9 comes in a group of its own, which is not added.
    Described run = describe("chk_rescue", RescueInput, "5\n1 2 1 2 1 2 1 2 1 9 1\n", "5\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["verdict"], "wrong answer");
    EXPECT_EQ(run.json["comment"], "неверный номер точки пути");
    EXPECT_EQ(items(run.json, "route"), Json::parse("[1,2,1,2,1,2,1,2,1,9]"));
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
    for (const Json& list : run.json["lists"]) {
        if (list["name"] != "route") continue;
        EXPECT_EQ(list["total"], 4001);
        EXPECT_EQ(list["items"].size(), 2000u);
        EXPECT_EQ(list["items"][1999], 4);  // point 2000 of 1 2 3 4 1 2 3 4 ...
    }
}

TEST(DescribeRescue, AMalformedTotalShowsNothingButTheVerdict) {
    Described run = describe("chk_rescue", RescueInput, "5,00\n1 2 3 4 1\n", "5\n");
    ASSERT_FALSE(run.json.is_discarded());
    EXPECT_EQ(run.json["verdict"], "presentation error");
    EXPECT_EQ(run.json["comment"], "Вместо \"5,00\" ожидалось вещественное число");
    EXPECT_TRUE(run.json["numbers"].empty());
    EXPECT_TRUE(run.json["lists"].empty());
}

constexpr std::string_view SquareInput = "4\n5 1\n0 0\n2 0\n2 2\n0 2\n";

TEST(DescribeCover, ThePolygonAtTheStartAndAfterTheLastMove) {
    struct Case {
        const char* name;
        const char* output;
        const char* verdict;
        const char* moves;
        const char* end;
    } cases[] = {
        // Over side 2-3 (x = 2), then over side 3-4 of the moved square (x = 4).
        {"covered", "2 3\n4 1\n", "accepted", "2", R"([["4","0"],["6","0"],["6","2"],["4","2"]])"},
        {"not covered", "2 3\n", "wrong answer", "1", R"([["4","2"],["2","2"],["2","0"],["4","0"]])"},
        // A run that ends inside the moves shows the polygon after the moves
        // made before the one that failed.
        {"no such side", "2 3\n1 3\n", "wrong answer", "1", R"([["4","2"],["2","2"],["2","0"],["4","0"]])"},
        {"half a move", "2 3\n4\n", "presentation error", "2", R"([["4","2"],["2","2"],["2","0"],["4","0"]])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Described run = describe("chk_cover", SquareInput, c.output, "");
        ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
        EXPECT_EQ(run.json["verdict"], c.verdict);
        EXPECT_EQ(figure(run.json, "moves"), c.moves);
        EXPECT_EQ(items(run.json, "target"), Json::parse(R"([["5","1"]])"));
        EXPECT_EQ(items(run.json, "polygon at the start"), Json::parse(R"([["0","0"],["2","0"],["2","2"],["0","2"]])"));
        EXPECT_EQ(items(run.json, "polygon at the end"), Json::parse(c.end));
    }
}

constexpr std::string_view TrianglesInput = "6\n1 2\n2 3\n3 1\n3 4\n4 5\n5 6\n6 4\n";

TEST(DescribeOrient, TheGraphAndTheOrientationOfItem4) {
    Described run = describe("chk_orient", TrianglesInput, "1\n1\n3 4\nIMPOSSIBLE\n6\n1 2\n2 3\n3 1\n4 5\n5 6\n6 4\n",
                             "4\n1\n1\n3 4\nIMPOSSIBLE\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["verdict"], "accepted");
    EXPECT_EQ(figure(run.json, "item"), "4");
    EXPECT_EQ(figure(run.json, "vertices"), "6");
    EXPECT_EQ(figure(run.json, "jury's oriented edges"), "6");
    EXPECT_EQ(figure(run.json, "contestant's oriented edges"), "6");
    EXPECT_EQ(items(run.json, "graph"),
              Json::parse("[[1,2],[1,3],[2,1],[2,3],[3,1],[3,2],[3,4],[4,3],[4,5],[4,6],[5,4],[5,6],[6,4],[6,5]]"));
    // The bridge 3-4 left unoriented is usable both ways.
    EXPECT_EQ(items(run.json, "orientation"), Json::parse("[[1,2],[2,3],[3,1],[3,4],[4,3],[4,5],[5,6],[6,4]]"));
}

TEST(DescribeOrient, BothListsOfBridgesOfItem2UpToAnExtraOne) {
    Described run = describe("chk_orient", TrianglesInput, "1\n1\n1 2\n", "2\n1\n1\n3 4\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["comment"], "Лишнее ребро 1-2");
    EXPECT_EQ(items(run.json, "jury's bridges"), Json::parse("[[3,4]]"));
    EXPECT_EQ(items(run.json, "contestant's bridges"), Json::parse("[[1,2]]"));
    EXPECT_EQ(items(run.json, "graph"), nullptr);
}

TEST(DescribeDates, EachPhraseUpToTheFirstWrongOne) {
    Described run = describe("chk_dates", harness::cp866("1 января 2000\n1 марта 2100 - 1 день\nсегодня\n"),
                             harness::cp866("1 января 2000 года, суббота\n29 февраля 2100 года, понедельник\n"), "3\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(run.json["verdict"], "wrong answer");
    EXPECT_EQ(items(run.json, "phrases"), Json::parse(R"([
        ["1 января 2000 года,суббота", "1 января 2000 года, суббота", true],
        ["28 февраля 2100 года,воскресенье", "29 февраля 2100 года, понедельник", false]])"));
}

TEST(DescribePlain, TheComparedNumbersAndTheirDifference) {
    Described real = describe("chk_real", "2\n", "1.4142\n", "1.41421356237\n");
    ASSERT_FALSE(real.json.is_discarded()) << real.process.console;
    EXPECT_EQ(real.json["verdict"], "wrong answer");
    EXPECT_EQ(figure(real.json, "jury's number"), "1.41421356237");
    EXPECT_EQ(figure(real.json, "contestant's number"), "1.4142");
    EXPECT_EQ(figure(real.json, "difference"), "1.356237e-05");
    EXPECT_EQ(figure(real.json, "tolerance"), "1e-06");

    Described integer = describe("chk_int", "", "41\n", "42\n");
    EXPECT_EQ(figure(integer.json, "jury's number"), "42");
    EXPECT_EQ(figure(integer.json, "contestant's number"), "41");
}

TEST(DescribeTexts, HostileBytesComeOutAsValidJson) {
    // Quotes, a backslash, control characters and bytes of no UTF-8: each
    // CP866 byte becomes its character, each control character an escape.
    std::string line = std::string("\"\\\x01\x1b[31m") + "\xff\xe0" + "<b>";
    Described run = describe("chk_twoline", "", line + "\nsecond\n", "first\nsecond\n");
    ASSERT_FALSE(run.json.is_discarded()) << run.process.console;
    EXPECT_EQ(items(run.json, "lines"), Json::parse(R"([["first", "\"\\\u0001\u001b[31m\u00a0р<b>", false]])"));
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
