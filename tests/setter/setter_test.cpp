// The checker library as a problem setter meets it. The tree is installed
// into a scratch prefix (or answer-checkers-dev is unpacked), then
// examples/new-checker, a checker that is none of ours, is built against it
// with CMake and find_package(AnswerCheckers), and again with one
// `c++ ... $(pkg-config ...)` line per protocol. Each of the four builds
// runs on the example's tests and on a faulty jury answer, and what its
// judging system reads is checked: the console line and exit code, or the
// result file (own protocol); the exit code and judgemessage.txt (Kattis);
// the outcome on standard output and the message on standard error (CMS);
// the exit code and standard error (ejudge). Besides: every installed
// header compiles alone, and the installed headers are exactly those the
// three a checker includes reach; the guide shows the example as it is.
// Three more checkers of a setter's (checkers/: both dialects, both sets of
// texts) are built the same ways, with no build type chosen, and their own
// tables of cases run under CTest in every build.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The full path of a program found in PATH, or empty.
std::string onPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string candidate = std::string(folders.substr(0, colon)) + "/" + std::string(name);
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) return {};
        folders.remove_prefix(colon + 1);
    }
}

const fs::path Example = EXAMPLE_DIR;
const fs::path SetterCheckers = SETTER_CHECKERS_DIR;
const char* const Systems[] = {"kattis", "cms", "ejudge"};

// ---- What each protocol must report -----------------------------------------

// One run of the example: its output and jury answer, and the verdict in the
// own protocol's terms (code and comment, UTF-8).
struct ExampleRun {
    const char* name;
    std::string output;
    std::string answer;
    int code;
    std::string comment;
};

std::vector<ExampleRun> exampleRuns() {
    const std::string answer = readFile(Example / "tests/answer.txt");
    return {
        {"accepted", readFile(Example / "tests/accepted.txt"), answer, 0, ""},
        {"rejected", readFile(Example / "tests/rejected.txt"), answer, 1, "Число 12 названо дважды"},
        {"malformed", readFile(Example / "tests/malformed.txt"), answer, 2, "Вместо \"seven\" ожидалось целое число"},
        // Not among the example's files: a jury answer that repeats a number.
        {"faulty answer", readFile(Example / "tests/accepted.txt"), "2\n5 5\n", 5, "Ошибка в тесте"},
    };
}

// The verdict text and comment as one line, as every judging system's front end writes it.
std::string verdictLine(const ExampleRun& run) {
    const std::string text = harness::verdictText(run.code);
    return run.comment.empty() ? text : text + " " + run.comment;
}

void expectOwnProtocol(const fs::path& program, const ExampleRun& run) {
    const harness::Files files{readFile(Example / "tests/input.txt"), run.output, run.answer};
    const std::string line = harness::consoleLine(harness::verdictText(run.code), run.comment);
    const harness::CheckerRun console = harness::runOnFiles(program, {}, files, std::nullopt);
    EXPECT_EQ(harness::utf8(console.process.console), harness::utf8(line));
    EXPECT_EQ(console.process.exitCode, run.code) << console.process.errors;

    const harness::CheckerRun withFile = harness::runOnFiles(program, {}, files, "result.txt");
    if (run.code == 5) {
        EXPECT_EQ(harness::utf8(withFile.process.console), harness::utf8(line));
        EXPECT_EQ(withFile.process.exitCode, 5);
        EXPECT_FALSE(withFile.resultFile.has_value());
    } else {
        EXPECT_EQ(withFile.process.console, "");
        EXPECT_EQ(withFile.process.exitCode, 0);
        EXPECT_EQ(harness::utf8(withFile.resultFile.value_or("(none)")),
                  harness::utf8(harness::resultFileText(run.code, harness::verdictText(run.code), run.comment)));
    }
}

void expectJudgingSystem(const std::string& system, const fs::path& program, const ExampleRun& run) {
    harness::Workspace workspace;
    const std::string input = workspace.write("input.txt", readFile(Example / "tests/input.txt"));
    const std::string output = workspace.write("output.txt", run.output);
    const std::string answer = workspace.write("answer.txt", run.answer);
    const bool fail = run.code == 5;
    if (system == "kattis") {
        fs::create_directory(workspace.path("feedback"));
        const harness::ProcessResult result =
            harness::runProgram(program, {input, answer, workspace.path("feedback")}, std::nullopt, {}, output);
        EXPECT_EQ(result.exitCode, fail ? 1 : run.code == 0 ? 42 : 43) << result.errors;
        std::string message = harness::verdictText(run.code) + "\n";
        if (!run.comment.empty()) message += run.comment + "\n";
        EXPECT_EQ(workspace.read("feedback/judgemessage.txt").value_or("(none)"), message);
        EXPECT_EQ(workspace.read("feedback/judgeerror.txt"),
                  fail ? std::optional<std::string>(run.comment + "\n") : std::nullopt);
    } else if (system == "cms") {
        const harness::ProcessResult result = harness::runProgram(program, {input, answer, output});
        EXPECT_EQ(result.exitCode, fail ? 1 : 0);
        EXPECT_EQ(result.console, fail ? "" : run.code == 0 ? "1.0\n" : "0.0\n");
        EXPECT_EQ(result.errors,
                  (run.code == 0 && run.comment.empty() ? "translate:success" : verdictLine(run)) + "\n");
    } else {
        const harness::ProcessResult result = harness::runProgram(program, {input, output, answer});
        const int exitCodes[] = {0, 5, 4, -1, -1, 6};  // by the own protocol's code
        EXPECT_EQ(result.exitCode, exitCodes[run.code]);
        EXPECT_EQ(result.console, "");
        EXPECT_EQ(result.errors, verdictLine(run) + "\n");
    }
}

// Runs the four builds in `folder` (chk_set and <system>/chk_set) on every run.
void expectEveryProtocol(const fs::path& folder) {
    for (const ExampleRun& run : exampleRuns()) {
        SCOPED_TRACE(run.name);
        {
            SCOPED_TRACE("own protocol");
            expectOwnProtocol(folder / "chk_set", run);
        }
        for (const char* system : Systems) {
            SCOPED_TRACE(system);
            expectJudgingSystem(system, folder / system / "chk_set", run);
        }
    }
}

// ---- Building the example ------------------------------------------------------

// Configures and builds a project (the example unless told) with CMake
// against the package under `prefix`, with no build type, as the guide
// does; true when it built. The package found must be the one there.
bool buildWithCMake(const fs::path& prefix, const fs::path& build, const fs::path& project = Example) {
    const harness::ProcessResult configure = harness::runProgram(
        CMAKE_COMMAND_PATH, {"-S", project.string(), "-B", build.string(), "-DCMAKE_CXX_COMPILER=" CXX_COMPILER,
                             "-DCMAKE_PREFIX_PATH=" + prefix.string()});
    EXPECT_EQ(configure.exitCode, 0) << configure.console << configure.errors;
    const std::string cache = readFile(build / "CMakeCache.txt");
    EXPECT_NE(
        cache.find("AnswerCheckers_DIR:PATH=" + (prefix / INSTALL_LIBDIR / "cmake/AnswerCheckers").string() + "\n"),
        std::string::npos)
        << "the package was not found under " << prefix;
    const harness::ProcessResult make = harness::runProgram(CMAKE_COMMAND_PATH, {"--build", build.string(), "-j2"});
    EXPECT_EQ(make.exitCode, 0) << make.console << make.errors;
    return configure.exitCode == 0 && make.exitCode == 0;
}

// Every build of the checkers in `build` was compiled optimised though no
// build type was chosen.
void expectOptimised(const fs::path& build, const std::vector<std::string>& checkers) {
    for (const std::string& checker : checkers) {
        for (const std::string suffix : {"", "_kattis", "_cms", "_ejudge", "_describe"}) {
            const fs::path flags = build / "CMakeFiles" / (checker + suffix + ".dir") / "flags.make";
            const std::string text = readFile(flags);
            EXPECT_NE(text.find("-O2"), std::string::npos) << flags << ":\n" << text;
        }
    }
}

// Runs the tests a project's answer_checkers_add_tests made; all must pass,
// and there must be `count` of them.
void expectOwnTablesPass(const fs::path& build, int count) {
    const fs::path ctest = fs::path(CMAKE_COMMAND_PATH).parent_path() / "ctest";
    const harness::ProcessResult run = harness::runProgram(ctest.string(), {"--test-dir", build.string(), "-j4"});
    EXPECT_EQ(run.exitCode, 0) << run.console << run.errors;
    EXPECT_NE(run.console.find("100% tests passed, 0 tests failed out of " + std::to_string(count) + "\n"),
              std::string::npos)
        << run.console;
}

// Builds the five programs of a checker into `build` with one compiler line
// each, as the guide shows them, finding the .pc files in `pkgConfigPath`:
// the example unless told, of the dialect and with the definitions given.
bool buildWithPkgConfig(const fs::path& pkgConfigPath, const fs::path& build,
                        const fs::path& source = Example / "chk_set.cpp", const std::string& dialect = "checkcore",
                        const std::string& definitions = "") {
    if (onPath("pkg-config").empty()) return false;
    // A library built with sanitizers needs their runtimes, which are not static.
    const std::string staticOption = LIBRARY_SANITIZED ? "" : " -static";
    const std::string name = source.stem().string();
    std::string script = "set -e; export PKG_CONFIG_PATH=\"$1\"; cd \"$2\"; mkdir -p kattis cms ejudge describe\n";
    for (const char* protocol : {"own", "kattis", "cms", "ejudge", "describe"}) {
        const std::string out = std::string(protocol) == "own" ? name : std::string(protocol) + "/" + name;
        script += "\"$3\" -std=c++20 -O2" + staticOption + definitions + " \"$4\" -o " + out +
                  " $(pkg-config --cflags --libs answer-checkers-" + dialect + "-" + protocol + ")\n";
    }
    fs::create_directories(build);
    const harness::ProcessResult run = harness::runProgram(
        "/bin/sh", {"-c", script, "sh", pkgConfigPath.string(), build.string(), CXX_COMPILER, source.string()});
    EXPECT_EQ(run.exitCode, 0) << run.console << run.errors;
    return run.exitCode == 0;
}

// Installs the build tree into a fresh prefix; only one component when given.
fs::path installTree(const harness::Workspace& workspace, const std::optional<std::string>& component = {}) {
    const fs::path prefix = fs::path(workspace.folder()) / "prefix";
    std::vector<std::string> arguments = {"--install", BUILD_DIR, "--prefix", prefix.string()};
    if (component) arguments.insert(arguments.end(), {"--component", *component});
    const harness::ProcessResult install = harness::runProgram(CMAKE_COMMAND_PATH, arguments);
    EXPECT_EQ(install.exitCode, 0) << install.console << install.errors;
    return prefix;
}

// ---- A setter's own checkers ------------------------------------------------

// The number of tests the tables of checkers/ make: cases times five builds.
constexpr int SetterCheckerTests = (11 + 7 + 9 + 9) * 5;
// The example's: two checkers, four cases, five builds.
constexpr int ExampleTests = 2 * 4 * 5;

// One run of a setter's checker in the own protocol: the files (relative to
// checkers/), the exit code and the console line without its line end, UTF-8.
struct SetterRun {
    const char* checker;
    const char* input;
    const char* output;
    const char* answer;
    int code;
    std::string line;
};

std::vector<SetterRun> setterRuns() {
    const std::string invalid = "order/data/invalid_output/";
    return {
        // English texts, the setter's own comment from a std::string.
        {"chk_order", "order/chain.in", "order/data/invalid_output/backwards.out", "order/chain.ans", 1,
         "WA Wrong answer Edge 1->2 goes backwards"},
        // requirePermutation, readInt32In, a byte 26 as data.
        {"chk_order", "order/chain.in", "order/data/invalid_output/repeated.out", "order/chain.ans", 1,
         "WA Wrong answer position 2: 1, the same as position 1"},
        {"chk_order", "order/chain.in", "order/data/invalid_output/out_of_range.out", "order/chain.ans", 1,
         "WA Wrong answer vertex 3: 0 is not in 1..3"},
        {"chk_order", "order/chain.in", "order/data/invalid_output/byte_26.out", "order/chain.ans", 2,
         "PE Presentation error \"3\x1a\" instead of an integer"},
        // A position, and a comparison with a plain literal.
        {"chk_order", "order/chain.in", "order/data/invalid_output/bad_word.out", "order/chain.ans", 2,
         "PE Presentation error line 2, column 3: IMPOSSIBL"},
        {"chk_order", "order/chain.in", "order/data/valid_output/chain.out", "order/chain.ans", 0, "ok"},
        {"chk_order", "order/chain.in", "order/no_verdict.out", "order/chain.ans", 5,
         "FAIL The checker ended without a verdict"},
        {"chk_order", "order/chain.in", "order/order.out", "order/faulty.ans", 5, "FAIL Error in the test"},
        {"chk_order", "order/chain.in", "order/order.out", "order/wrong_jury.ans", 5, "FAIL The jury found no order"},
        // The CP866 texts, a real's text, the relative tolerance.
        {"chk_close", "close/empty.in", "close/far.out", "close/a4.ans", 1,
         "WA Неверный ответ Ожидалось 1.000, выведено 1.010"},
        {"chk_close", "close/empty.in", "close/relative.out", "close/a2.ans", 0, "ok"},
        {"chk_close", "close/empty.in", "close/no_verdict.out", "close/a4.ans", 5,
         "ОШИБКА Проверяющая программа не вынесла вердикт"},
        // The legacy dialect.
        {"chk_pairs", "pairs/empty.in", "pairs/range.out", "pairs/three.ans", 2,
         "WA Неверный ответ строка 2, позиция 1: 200"},
        {"chk_pairs", "pairs/empty.in", "pairs/repeat.out", "pairs/three.ans", 2,
         "WA Неверный ответ label 3: 5, как и label 1"},
        {"chk_pairs", "pairs/empty.in", "pairs/xx.out", "pairs/three.ans", 2, "WA Неверный ответ no labels"},
        {"chk_pairs", "pairs/empty.in", "pairs/fewer.out", "pairs/three.ans", 1,
         "PC Частично-верный ответ fewer labels"},
        {"chk_pairs", "pairs/empty.in", "pairs/no_verdict.out", "pairs/three.ans", 4,
         "Облом Проверяющая программа не вынесла вердикт"},
        {"chk_pairs", "pairs/empty.in", "pairs/byte_26.out", "pairs/three.ans", 1,
         "PC Частично-верный ответ fewer labels"},
        // The legacy dialect with the English texts and a byte 26 as data.
        {"chk_pairs_english", "pairs/empty.in", "pairs/range.out", "pairs/three.ans", 2,
         "WA Wrong answer line 2, column 1: 200"},
        {"chk_pairs_english", "pairs/empty.in", "pairs/repeat.out", "pairs/three.ans", 2,
         "WA Wrong answer label 3: 5, the same as label 1"},
        {"chk_pairs_english", "pairs/empty.in", "pairs/fewer.out", "pairs/three.ans", 1,
         "PC Partial credit fewer labels"},
        {"chk_pairs_english", "pairs/empty.in", "pairs/byte_26.out", "pairs/three.ans", 3,
         "PE Presentation error  \"7\x1a\" instead of an integer"},
        {"chk_pairs_english", "pairs/empty.in", "pairs/no_verdict.out", "pairs/three.ans", 4,
         "FAIL The checker ended without a verdict"},
        {"chk_pairs_english", "pairs/empty.in", "pairs/all.out", "pairs/zero.ans", 4, ""},
        // The classic rule: the output ends at the byte 26.
        {"chk_close", "close/empty.in", "close/byte_26.out", "close/a1.ans", 0, "ok"},
    };
}

// The console without the blanks and line end after the comment, UTF-8.
std::string consoleText(const std::string& console) {
    std::string text = harness::utf8(console);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// Runs the own protocol's builds of the setter's checkers in `folder`.
void expectSetterTexts(const fs::path& folder) {
    for (const SetterRun& run : setterRuns()) {
        SCOPED_TRACE(std::string(run.checker) + " on " + run.output);
        const harness::ProcessResult result =
            harness::runProgram((folder / run.checker).string(),
                                {(SetterCheckers / run.input).string(), (SetterCheckers / run.output).string(),
                                 (SetterCheckers / run.answer).string()});
        // An empty line stands for the fail of the jury's answer, which names its file.
        const std::string line = run.line.empty()
                                     ? "FAIL n: 0 is not in 1..1000 (" + (SetterCheckers / run.answer).string() + ")"
                                     : run.line;
        EXPECT_EQ(consoleText(result.console), line);
        EXPECT_EQ(result.exitCode, run.code) << result.errors;
    }
    // A token too long: the English texts name the file it was read from.
    harness::Workspace workspace;
    const std::string input = workspace.write("input.txt", "3 0\n");
    const std::string longToken = workspace.write("long.txt", std::string(300, '7') + "\n");
    const std::string answer = workspace.write("answer.txt", "POSSIBLE\n");
    const std::string three = workspace.write("three.txt", "3\n");
    struct LongCase {
        const char* checker;
        std::string answerFile;
        std::string line;
    };
    const LongCase cases[] = {
        {"chk_order", answer, "PE Presentation error Token or line longer than 255 characters in " + longToken},
        {"chk_close", three, "PE Неверный формат вывода Слишком длинная строка во входном файле"},
        {"chk_pairs", three, "PE Неверный формат вывода  Слишком длинная строка во входном файле"},
        {"chk_pairs_english", three, "PE Presentation error  Token or line longer than 255 characters in " + longToken},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(std::string(c.checker) + " on a long token");
        const harness::ProcessResult result =
            harness::runProgram((folder / c.checker).string(), {input, longToken, c.answerFile});
        EXPECT_EQ(consoleText(result.console), c.line);
    }
    // A runChecker that returns, in the Kattis build too.
    fs::create_directory(workspace.path("feedback"));
    const harness::ProcessResult kattis =
        harness::runProgram((folder / "kattis/chk_order").string(),
                            {(SetterCheckers / "order/chain.in").string(),
                             (SetterCheckers / "order/chain.ans").string(), workspace.path("feedback")},
                            std::nullopt, {}, (SetterCheckers / "order/no_verdict.out").string());
    EXPECT_EQ(kattis.exitCode, 1);
    EXPECT_EQ(workspace.read("feedback/judgemessage.txt").value_or("(none)"),
              "FAIL\nThe checker ended without a verdict\n");
}

// Builds checkers/ with CMake against `prefix`, checks that every build is
// optimised and its texts, and runs its tables under CTest.
void expectSetterCheckersWithCMake(const fs::path& prefix, const fs::path& build) {
    ASSERT_TRUE(buildWithCMake(prefix, build, SetterCheckers));
    expectOptimised(build, {"chk_order", "chk_close", "chk_pairs", "chk_pairs_english"});
    expectSetterTexts(build);
    expectOwnTablesPass(build, SetterCheckerTests);
}

// The same with one compiler line per program and the .pc files in `pkgConfigPath`.
void expectSetterCheckersWithPkgConfig(const fs::path& pkgConfigPath, const fs::path& build) {
    ASSERT_TRUE(buildWithPkgConfig(pkgConfigPath, build, SetterCheckers / "chk_order.cpp", "checkcore",
                                   " -DANSWER_CHECKERS_TEXTS_ENGLISH -DANSWER_CHECKERS_BYTE_26_DATA"));
    ASSERT_TRUE(buildWithPkgConfig(pkgConfigPath, build, SetterCheckers / "chk_close.cpp"));
    ASSERT_TRUE(buildWithPkgConfig(pkgConfigPath, build, SetterCheckers / "chk_pairs.cpp", "legacycore"));
    // chk_pairs_english: the same source, built under its own name.
    fs::create_directories(build / "english");
    fs::copy_file(SetterCheckers / "chk_pairs.cpp", build / "english/chk_pairs_english.cpp",
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(buildWithPkgConfig(pkgConfigPath, build, build / "english/chk_pairs_english.cpp", "legacycore",
                                   " -DANSWER_CHECKERS_TEXTS_ENGLISH -DANSWER_CHECKERS_BYTE_26_DATA"));
    expectSetterTexts(build);
    // The describing build, which pkg-config offers too.
    const harness::ProcessResult described =
        harness::runProgram((build / "describe/chk_close").string(),
                            {(SetterCheckers / "close/empty.in").string(), (SetterCheckers / "close/far.out").string(),
                             (SetterCheckers / "close/a4.ans").string()});
    EXPECT_EQ(described.exitCode, 0);
    EXPECT_TRUE(described.console.starts_with("{\"verdict\":\"wrong answer\"")) << described.console;
}

TEST(SetterBuild, WithCMakeAgainstAnInstalledPrefix) {
    harness::Workspace workspace;
    const fs::path prefix = installTree(workspace);
    const fs::path build = fs::path(workspace.folder()) / "build";
    ASSERT_TRUE(buildWithCMake(prefix, build));
    expectEveryProtocol(build);
    expectOptimised(build, {"chk_set", "chk_set_english"});
    expectOwnTablesPass(build, ExampleTests);
    // The English build of the example.
    const harness::ProcessResult english =
        harness::runProgram((build / "chk_set_english").string(),
                            {(Example / "tests/input.txt").string(), (Example / "tests/rejected.txt").string(),
                             (Example / "tests/answer.txt").string()});
    EXPECT_EQ(consoleText(english.console), "WA Wrong answer Number 12 is named twice");
    expectSetterCheckersWithCMake(prefix, fs::path(workspace.folder()) / "setter-build");

    // Same major version only: a setter asking for 2 is told no.
    fs::create_directory(workspace.path("v2"));
    workspace.write("v2/CMakeLists.txt",
                    "cmake_minimum_required(VERSION 3.20)\nproject(v2 LANGUAGES CXX)\n"
                    "find_package(AnswerCheckers 2 REQUIRED)\n");
    const harness::ProcessResult v2 = harness::runProgram(
        CMAKE_COMMAND_PATH,
        {"-S", workspace.path("v2"), "-B", workspace.path("v2/build"), "-DCMAKE_PREFIX_PATH=" + prefix.string()});
    EXPECT_NE(v2.exitCode, 0);
    EXPECT_NE(v2.errors.find("AnswerCheckers"), std::string::npos) << v2.errors;
}

TEST(SetterBuild, WithPkgConfigAgainstAnInstalledPrefix) {
    if (onPath("pkg-config").empty()) GTEST_SKIP() << "pkg-config is not installed";
    harness::Workspace workspace;
    const fs::path prefix = installTree(workspace);
    const fs::path build = fs::path(workspace.folder()) / "build";
    ASSERT_TRUE(buildWithPkgConfig(prefix / INSTALL_LIBDIR / "pkgconfig", build));
    expectEveryProtocol(build);
    expectSetterCheckersWithPkgConfig(prefix / INSTALL_LIBDIR / "pkgconfig",
                                      fs::path(workspace.folder()) / "setter-build");
}

TEST(SetterBuild, AgainstTheContentsOfTheDevPackage) {
    const std::string dpkgDeb = onPath("dpkg-deb");
    if (dpkgDeb.empty() || access(CPACK_COMMAND_PATH, X_OK) != 0) GTEST_SKIP() << "cpack or dpkg-deb is missing";
    harness::Workspace workspace;
    const fs::path packages = fs::path(workspace.folder()) / "packages";
    const harness::ProcessResult cpack = harness::runProgram(
        CPACK_COMMAND_PATH,
        {"-G", "DEB", "--config", std::string(BUILD_DIR) + "/CPackConfig.cmake", "-B", packages.string()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.console << cpack.errors;
    fs::path deb;
    fs::path programs;
    for (const auto& entry : fs::directory_iterator(packages)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(std::string(PACKAGE_NAME) + "-dev_")) deb = entry.path();
        if (name.starts_with(std::string(PACKAGE_NAME) + "_")) programs = entry.path();
    }
    ASSERT_FALSE(deb.empty()) << "cpack wrote no " << PACKAGE_NAME << "-dev .deb";
    ASSERT_FALSE(programs.empty()) << "cpack wrote no " << PACKAGE_NAME << " .deb";

    // It needs the programs' package of its own version, which holds the guide.
    const harness::ProcessResult version = harness::runProgram(dpkgDeb, {"--field", programs.string(), "Version"});
    const harness::ProcessResult depends = harness::runProgram(dpkgDeb, {"--field", deb.string(), "Depends"});
    EXPECT_TRUE(version.console.starts_with(PACKAGE_VERSION)) << version.console;
    EXPECT_EQ(depends.console,
              std::string(PACKAGE_NAME) + " (= " + version.console.substr(0, version.console.find('\n')) + ")\n");
    const fs::path root = fs::path(workspace.folder()) / "root";
    const harness::ProcessResult unpack = harness::runProgram(dpkgDeb, {"-x", deb.string(), root.string()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.errors;
    // The library only: the programs are the other package's.
    EXPECT_FALSE(fs::exists(root / "usr/bin"));
    EXPECT_TRUE(fs::exists(root / "usr/include/answer-checkers/checkcore/checkcore.h"));
    EXPECT_TRUE(fs::exists(root / "usr/share/doc" / (std::string(PACKAGE_NAME) + "-dev") / "copyright"));

    ASSERT_TRUE(buildWithCMake(root / "usr", fs::path(workspace.folder()) / "cmake-build"));
    expectEveryProtocol(fs::path(workspace.folder()) / "cmake-build");
    expectOwnTablesPass(fs::path(workspace.folder()) / "cmake-build", ExampleTests);
    expectSetterCheckersWithCMake(root / "usr", fs::path(workspace.folder()) / "setter-cmake-build");
    if (!onPath("pkg-config").empty()) {
        // The .pc files find the prefix from their own place.
        ASSERT_TRUE(
            buildWithPkgConfig(root / "usr" / INSTALL_LIBDIR / "pkgconfig", fs::path(workspace.folder()) / "pc-build"));
        expectEveryProtocol(fs::path(workspace.folder()) / "pc-build");
        expectSetterCheckersWithPkgConfig(root / "usr" / INSTALL_LIBDIR / "pkgconfig",
                                          fs::path(workspace.folder()) / "setter-pc-build");
    }
}

// ---- The guide -------------------------------------------------------------------

// A file as a Markdown code block: each line indented by four blanks, empty lines left empty.
std::string codeBlock(const std::string& text) {
    std::string block;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        block += (line.empty() ? "" : "    " + line) + "\n";
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return block;
}

TEST(Guide, ShowsTheExampleAsItIs) {
    const std::string guide = readFile(fs::path(SOURCE_DIR) / "docs/writing-a-checker.md");
    const std::string readme = readFile(Example / "README.md");
    const std::string cmakeLists = codeBlock(readFile(Example / "CMakeLists.txt"));
    EXPECT_NE(guide.find(codeBlock(readFile(Example / "chk_set.cpp"))), std::string::npos);
    EXPECT_NE(guide.find(cmakeLists), std::string::npos);
    EXPECT_NE(readme.find(cmakeLists), std::string::npos);
}

// ---- The installed headers ---------------------------------------------------

// The headers of the library's own that `header` includes ("..." includes).
std::vector<std::string> quotedIncludes(const fs::path& header) {
    std::vector<std::string> names;
    std::ifstream in(header);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("#include \"")) continue;
        const std::size_t end = line.find('"', 10);
        names.push_back(line.substr(10, end - 10));
    }
    return names;
}

TEST(InstalledHeaders, AreExactlyWhatTheCheckerHeadersReach) {
    harness::Workspace workspace;
    const fs::path include = installTree(workspace, "dev") / "include/answer-checkers";
    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(include)) {
        if (entry.is_regular_file()) installed.insert(fs::relative(entry.path(), include).string());
    }
    std::set<std::string> reached;
    // The headers a checker includes itself: a dialect, the batch reader and
    // the hooks of the describing build.
    std::vector<std::string> pending = {"checkcore/checkcore.h", "checkcore/int16_runs.h", "legacycore/legacycore.h",
                                        "checkbase/describe.h"};
    while (!pending.empty()) {
        const std::string header = pending.back();
        pending.pop_back();
        if (!reached.insert(header).second) continue;
        EXPECT_TRUE(installed.count(header)) << header << " is included but not installed";
        for (const std::string& name : quotedIncludes(include / header)) pending.push_back(name);
    }
    EXPECT_EQ(installed, reached);
}

// The rules of the literals, checked when a checker compiles: a literal that
// breaks one fails to compile with a message that names the rule.
TEST(InstalledHeaders, LiteralsThatBreakARuleSayWhichWhenTheyFail) {
    harness::Workspace workspace;
    const fs::path include = installTree(workspace, "dev") / "include/answer-checkers";
    const std::string longText(256, 'a');
    // A literal of the text, and its suffix.
    auto literal = [](const std::string& text, const char* suffix) {
        std::string quoted = "\"";
        quoted += text;
        quoted += "\"";
        quoted += suffix;
        return quoted;
    };
    struct Case {
        const char* name;
        std::string expression;
        const char* rule;  // empty: it compiles
    };
    const Case cases[] = {
        {"a CP866 literal", "\"Число ёЁ №\"_cp866", ""},
        {"a letter CP866 lacks", "\"café\"_cp866", "characterNotInCp866"},
        {"a CP866 literal over 255 bytes", literal(longText, "_cp866"), "literalLongerThan255Bytes"},
        {"255 bytes exactly", literal(longText.substr(1), "_cp866"), ""},
        {"a plain literal compared", "ShortString() == \"IMPOSSIBLE\"", ""},
        {"a plain literal not ASCII", "ShortString() == \"ДА\"", "plainTextHasANonAsciiCharacterUseCp866Literal"},
        {"a plain literal over 255 bytes", "ShortString() == " + literal(longText, ""),
         "a plain text literal is longer than 255 bytes"},
        {"a std::string comment", "[](const std::string& s) { finish(WrongAnswer, s); }", ""},
        {"a std::string_view comment", "[](std::string_view s) { contestantOutput.fault(WrongAnswer, s); }", ""},
        {"a plain literal comment", "[] { finish(WrongAnswer, \"Too short\"); }", ""},
        {"no comment", "[] { finish(Accepted, {}); }", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string unit =
            workspace.write("unit.cpp",
                            "#include <string>\n#include <string_view>\n#include \"checkcore/checkcore.h\"\n"
                            "using namespace checkcore;\nvoid use() { (void)(" +
                                c.expression + "); }\n");
        const harness::ProcessResult run =
            harness::runProgram(CXX_COMPILER, {"-std=c++20", "-fsyntax-only", "-I" + include.string(), unit});
        if (std::string(c.rule).empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.errors;
        } else {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.errors.find(c.rule), std::string::npos) << run.errors;
        }
    }
}

// The manual page made from the guide names each installed place once.
TEST(InstalledHeaders, TheGuidesManualPageNamesNoPathTwice) {
    harness::Workspace workspace;
    const fs::path page = installTree(workspace) / "share/man/man7/answer-checkers-library.7.gz";
    if (!fs::exists(page)) GTEST_SKIP() << "no manual pages in this build";
    const harness::ProcessResult text = harness::runProgram("/bin/sh", {"-c", "gzip -dc \"$1\"", "sh", page.string()});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.console.find("installed as"), std::string::npos);
    EXPECT_NE(text.console.find("examples/new\\-checker/"), std::string::npos);
}

TEST(InstalledHeaders, EachCompilesAloneUnderEveryCompiler) {
    harness::Workspace workspace;
    const fs::path include = installTree(workspace, "dev") / "include/answer-checkers";
    std::vector<std::string> compilers = {CXX_COMPILER};
    for (const char* name : {"g++", "clang++"}) {
        const std::string path = onPath(name);
        if (!path.empty() && fs::canonical(path) != fs::canonical(CXX_COMPILER)) compilers.push_back(path);
    }
    int compiled = 0;
    for (const auto& entry : fs::recursive_directory_iterator(include)) {
        if (!entry.is_regular_file()) continue;
        const std::string header = fs::relative(entry.path(), include).string();
        const std::string unit = workspace.write("unit.cpp", "#include \"" + header + "\"\n");
        for (const std::string& compiler : compilers) {
            SCOPED_TRACE(header + " with " + compiler);
            const harness::ProcessResult run =
                harness::runProgram(compiler, {"-std=c++20", "-Wall", "-Wextra", "-Wpedantic", "-Werror",
                                               "-fsyntax-only", "-I" + include.string(), unit});
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            ++compiled;
        }
    }
    EXPECT_GE(compiled, 10);
}

}  // namespace
