// Every build of every checker as batch-judge's CHECKER: the Kattis, CMS
// and ejudge builds, each judged in its own protocol (found by the folder
// it sits in, or named), give the verdicts of the own build on every
// shipped example.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "batch_judge_support.h"
#include "examples_index.h"
#include "harness.h"

namespace {

using namespace batchtest;

constexpr const char* Systems[] = {"kattis", "cms", "ejudge"};

// The shipped examples of one checker as a package: a test per output,
// named after the output's path, with the output in the outputs folder.
struct ExamplePackage {
    std::string tests;
    std::string outputs;
    std::vector<std::string> names;
    std::vector<std::string> indexed;  // the verdicts the index gives, as batch-judge names them
};

std::string verdictName(const std::string& indexed) { return indexed == "ok" ? "AC" : indexed; }

std::map<std::string, ExamplePackage> examplePackages(const Tree& tree) {
    std::map<std::string, ExamplePackage> packages;
    const std::string examples = EXAMPLES_DIR;
    for (const examples::IndexedOutput& output : examples::index().outputs) {
        ExamplePackage& package = packages[output.checker];
        package.tests = tree.path(output.checker + "/tests");
        package.outputs = tree.path(output.checker + "/outputs");
        std::string name = output.path.substr(0, output.path.size() - 4);
        std::replace(name.begin(), name.end(), '/', '_');
        std::string folder = examples + "/" + fs::path(output.path).parent_path().string();
        fs::create_directories(package.tests);
        fs::create_directories(package.outputs);
        fs::copy_file(folder + "/input.txt", package.tests + "/" + name + ".in");
        fs::copy_file(folder + "/answer.txt", package.tests + "/" + name + ".ans");
        fs::copy_file(examples + "/" + output.path, package.outputs + "/" + name + ".out");
        package.names.push_back(name);
        package.indexed.push_back(verdictName(output.verdict));
    }
    return packages;
}

Rows sortedRows(const ExamplePackage& package) {
    Rows rows;
    for (std::size_t i = 0; i < package.names.size(); ++i) rows.emplace_back(package.names[i], package.indexed[i]);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A comment with a character that the systems' builds write as '?' (CMS
// refuses them in a message).
bool changedByTheSystems(const std::string& comment) {
    for (const char* character : {"°", "·", "¤", "\u00a0"}) {
        if (comment.find(character) != std::string::npos) return true;
    }
    return false;
}

Rows sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(Protocols, EveryBuildGivesTheOwnBuildsVerdictsOnTheShippedExamples) {
    ASSERT_EQ(examples::index().problem, "");
    Tree tree;
    std::map<std::string, ExamplePackage> packages = examplePackages(tree);
    ASSERT_GE(packages.size(), 12u);
    for (const auto& [name, package] : packages) {
        SCOPED_TRACE(name);
        Report own = judgeWithReports(tree, {checker(name.c_str()), package.tests, package.outputs});
        EXPECT_EQ(own.json["protocol"], "own");
        EXPECT_EQ(sorted(rowsOf(own.json)), sortedRows(package));
        for (const char* system : Systems) {
            SCOPED_TRACE(system);
            std::string build = harness::checkerPath(std::string(system) + "/" + name);
            Report report = judgeWithReports(tree, {build, package.tests, package.outputs});
            EXPECT_EQ(report.json["protocol"], system) << "found by the folder the build sits in";
            EXPECT_EQ(rowsOf(report.json), rowsOf(own.json));
            EXPECT_EQ(report.process.exitCode, own.process.exitCode);
            // The comments are the checker's, as the system passes them on.
            for (std::size_t i = 0; i < own.json["tests"].size(); ++i) {
                const Json& ownRow = own.json["tests"][i];
                const Json& row = report.json["tests"][i];
                if (changedByTheSystems(ownRow["comment"])) continue;
                EXPECT_EQ(row["comment"], ownRow["comment"]) << row["name"];
            }
        }
    }
}

TEST(Protocols, FailsOfEachBuildAndTheProtocolNamed) {
    Tree tree;
    intTest(tree, "tests/good.in", "tests/good.ans", "42");
    tree.put("tests/bad.in", "1\n");
    tree.put("tests/bad.ans", "x\n");
    tree.put("outputs/good.out", "42\n");
    tree.put("outputs/bad.out", "42\n");
    std::string fail = "the checker reported a fail: ";
    std::string comment = "Вместо \"x\" ожидалось целое число (" + tree.path("tests/bad.ans") + ")";
    struct Case {
        const char* name;
        std::string checker;
        std::vector<std::string> protocol;
        std::string badComment;
    } cases[] = {
        {"kattis", checker("kattis/chk_int"), {}, fail + comment},
        {"cms", checker("cms/chk_int"), {}, fail + "ОШИБКА " + comment},
        {"ejudge", checker("ejudge/chk_int"), {}, fail + "ОШИБКА " + comment},
        {"the own build named", checker("chk_int"), {"--protocol", "own"}, fail + "ОШИБКА " + comment},
        {"kattis named", checker("kattis/chk_int"), {"--protocol", "kattis"}, fail + comment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {c.checker, tree.path("tests"), tree.path("outputs")};
        arguments.insert(arguments.end(), c.protocol.begin(), c.protocol.end());
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(rowsOf(report.json), (Rows{{"bad", "FAIL"}, {"good", "AC"}}));
        EXPECT_EQ(rowNamed(report.json, "bad")["comment"], c.badComment);
    }
    // A build called in a protocol it does not speak fails on every test, with a hint.
    Report wrong = judgeWithReports(
        tree, {checker("kattis/chk_int"), tree.path("tests"), tree.path("outputs"), "--protocol", "own"});
    EXPECT_EQ(rowNamed(wrong.json, "good")["verdict"], "FAIL");
    EXPECT_EQ(rowNamed(wrong.json, "good")["comment"], "the checker ended with exit code 1" + ProtocolHint);
    EXPECT_EQ(batchJudge({checker("chk_int"), tree.path("tests"), "--answers", "--protocol", "polygon"}).exitCode, 2);
}

// A build says what protocol it speaks wherever it lies: in a setter's
// tree as answer_checkers_add_checker lays it out (out/kattis/chk_x), or
// renamed in a folder of any name.
TEST(Protocols, ABuildIsKnownByTheNoteItCarries) {
    Tree tree;
    intTest(tree, "tests/good.in", "tests/good.ans", "42");
    intTest(tree, "tests/bad.in", "tests/bad.ans", "42");
    tree.put("outputs/good.out", "42\n");
    tree.put("outputs/bad.out", "41\n");
    for (const char* system : Systems) {
        for (const std::string& place : {std::string("out/") + system + "/chk_x", std::string("anywhere/validate")}) {
            SCOPED_TRACE(place);
            const std::string copy = tree.path(system + ("/" + place));
            fs::create_directories(fs::path(copy).parent_path());
            fs::copy_file(checker((std::string(system) + "/chk_int").c_str()), copy);
            fs::permissions(copy, fs::perms::owner_all);
            Report report = judgeWithReports(tree, {copy, tree.path("tests"), tree.path("outputs")});
            EXPECT_EQ(rowsOf(report.json), (Rows{{"bad", "WA"}, {"good", "AC"}}));
            EXPECT_EQ(report.json["protocol"], system);
        }
    }
}

TEST(Protocols, ASolutionRunAndJudgedByEachBuild) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "5");
    intTest(tree, "tests/2.in", "tests/2.ans", "6");
    std::vector<std::string> builds = {checker("chk_int")};
    for (const char* system : Systems) builds.push_back(checker((std::string(system) + "/chk_int").c_str()));
    for (const std::string& build : builds) {
        SCOPED_TRACE(build);
        Report report = judgeWithReports(tree, {build, tree.path("tests"), "--run", solution() + " print 5"});
        EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "AC"}, {"2", "WA"}}));
    }
}

}  // namespace
