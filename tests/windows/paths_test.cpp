// What the platform layer must carry whole between the judging system and
// the verdict, on every system: paths with Cyrillic letters and blanks, a
// path longer than Windows' 260-character limit, a missing file and a
// folder given as a file, and every byte a comment may quote, unchanged on
// a pipe and in the result file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

using harness::cp866;

// A file name as a comment shows it: in the console's OEM code page on
// Windows (CP866 under the tests' Russian locale), the bytes of the command
// line elsewhere.
std::string shownName(const std::string& utf8Name) {
    return harness::againstWindowsBuild() ? cp866(utf8Name) : utf8Name;
}

struct Outcome {
    harness::ProcessResult process;
    std::optional<std::string> resultFile;
};

// Runs the checker in `folder` on the three names (relative to it), with a
// result file of the fourth when given.
Outcome runIn(const std::string& folder, const std::string& checker, const std::vector<std::string>& names) {
    Outcome run;
    run.process = harness::runProgram(harness::checkerPath(checker), names, std::nullopt, folder);
    if (names.size() == 4 && fs::is_regular_file(fs::path(folder) / names[3])) {
        std::ifstream file(fs::path(folder) / names[3], std::ios::binary);
        if (file) run.resultFile = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return run;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

TEST(PlatformPaths, CyrillicLettersAndBlanksInEveryName) {
    harness::Workspace workspace;
    const std::string folder = "папка с пробелами";
    fs::create_directory(fs::path(workspace.folder()) / folder);
    writeFile(fs::path(workspace.folder()) / folder / "ввод теста.txt", "");
    writeFile(fs::path(workspace.folder()) / folder / "вывод участника.txt", "8\r\n");
    writeFile(fs::path(workspace.folder()) / folder / "ответ жюри.txt", "7\r\n");
    const std::string input = folder + "/ввод теста.txt";
    const std::string output = folder + "/вывод участника.txt";
    const std::string answer = folder + "/ответ жюри.txt";

    Outcome console = runIn(workspace.folder(), "chk_int", {input, output, answer});
    EXPECT_EQ(console.process.console, harness::consoleLine("WA Неверный ответ", ""));
    EXPECT_EQ(console.process.exitCode, 1) << console.process.errors;

    Outcome file = runIn(workspace.folder(), "chk_int", {input, output, answer, folder + "/итог проверки.txt"});
    EXPECT_EQ(file.process.console, "");
    EXPECT_EQ(file.process.exitCode, 0) << file.process.errors;
    EXPECT_EQ(file.resultFile, harness::resultFileText(1, "WA Неверный ответ", ""));

    // A missing answer is named in the comment.
    const std::string missing = folder + "/нет такого.txt";
    Outcome fail = runIn(workspace.folder(), "chk_int", {input, output, missing});
    EXPECT_EQ(fail.process.console, cp866("ОШИБКА Отсутствует файл ") + shownName(missing) + " \r\n");
    EXPECT_EQ(fail.process.exitCode, 5) << fail.process.errors;
}

// Letters the console's code page lacks (CP866 has no Chinese) still open
// the right files, even when two names read alike in that code page.
TEST(PlatformPaths, LettersTheConsolesCodePageLacks) {
    harness::Workspace workspace;
    workspace.write("input.txt", "");
    workspace.write("文件.txt", "8");
    workspace.write("答案.txt", "7");

    Outcome console = runIn(workspace.folder(), "chk_int", {"input.txt", "文件.txt", "答案.txt"});
    EXPECT_EQ(console.process.console, harness::consoleLine("WA Неверный ответ", ""));
    EXPECT_EQ(console.process.exitCode, 1) << console.process.errors;

    Outcome file = runIn(workspace.folder(), "chk_int", {"input.txt", "文件.txt", "答案.txt", "结果.txt"});
    EXPECT_EQ(file.process.exitCode, 0) << file.process.errors;
    EXPECT_EQ(file.resultFile, harness::resultFileText(1, "WA Неверный ответ", ""));
}

// The working folder and the names inside it are each well within limits;
// joined they are longer than 260 characters, which Windows opens only in
// the \\?\ form.
TEST(PlatformPaths, PathsLongerThan260Characters) {
    harness::Workspace workspace;
    fs::path working = workspace.folder();
    while (working.string().size() < 200) working /= std::string(20, 'w');
    std::string inner;
    while (inner.size() < 100) inner += std::string(19, 'n') + "/";
    fs::create_directories(working / inner);
    ASSERT_GT((working / inner / "answer.txt").string().size(), 300u);
    writeFile(working / inner / "input.txt", "");
    writeFile(working / inner / "output.txt", "7");
    writeFile(working / inner / "answer.txt", "7");

    Outcome accepted = runIn(working.string(), "chk_int",
                             {inner + "input.txt", inner + "output.txt", inner + "answer.txt", inner + "result.txt"});
    EXPECT_EQ(accepted.process.console, "");
    EXPECT_EQ(accepted.process.exitCode, 0) << accepted.process.errors;
    EXPECT_EQ(accepted.resultFile, harness::resultFileText(0, "ok", ""));

    Outcome fail = runIn(working.string(), "chk_int", {inner + "input.txt", inner + "output.txt", inner + "none.txt"});
    EXPECT_EQ(fail.process.console, cp866("ОШИБКА Отсутствует файл " + inner + "none.txt \r\n"));
    EXPECT_EQ(fail.process.exitCode, 5) << fail.process.errors;
}

// A relative name of exactly `length` bytes (letters of `folderName`'s
// kind, ASCII or Cyrillic) for the file `leaf`: folders of at most 40 bytes
// each, the last filled up so that the whole name has the length.
std::string nameOfLength(std::size_t length, const std::string& folderName, const std::string& leaf) {
    std::string name;
    while (name.size() + 2 * (folderName.size() + 1) + leaf.size() <= length) name += folderName + "/";
    return name + std::string(length - name.size() - leaf.size(), 'x') + leaf;
}

// Every build opens a file by its whole argument, however long: an existing
// output named by a path of 256 bytes or more (on Windows 256 characters)
// gets its own verdict, never "missing". The judging systems' builds are
// not made for Windows.
TEST(PlatformPaths, EveryBuildOpensAFileByAPathOf256BytesAndMore) {
    const bool windows = harness::againstWindowsBuild();
    struct Length {
        const char* name;
        std::size_t bytes;
        std::string folder;
    } lengths[] = {
        {"256 bytes", 256, std::string(19, 'd')},
        {"300 bytes", 300, std::string(19, 'd')},
        {"1000 bytes", 1000, std::string(19, 'd')},
        // 280 Cyrillic letters, 560 bytes of UTF-8.
        {"280 Cyrillic letters", 560, "каталог"},
    };
    for (const Length& length : lengths) {
        SCOPED_TRACE(length.name);
        harness::Workspace workspace;
        auto place = [&](const std::string& leaf, const std::string& bytes) {
            const std::string name = nameOfLength(length.bytes, length.folder, leaf);
            EXPECT_EQ(name.size(), length.bytes);
            fs::create_directories(fs::path(workspace.folder()) / fs::path(name).parent_path());
            if (!bytes.empty() || leaf == "in") writeFile(fs::path(workspace.folder()) / name, bytes);
            return name;
        };
        const std::string input = place("in", "");
        const std::string right = place("out", "42\n");
        const std::string wrong = place("wrong", "41\n");
        const std::string answer = place("ans", "42\n");
        const std::string result = place("res", "");
        const std::string feedback = place("fb", "");
        fs::create_directories(fs::path(workspace.folder()) / feedback);
        const std::string exprInput = place("expr.in", "1 2\n");
        const std::string exprOutput = place("expr.out", "4\n(a + b) + (c + d)\n2\n");
        const std::string exprAnswer = place("expr.ans", "4\n(a+b)+(c+d)\n2\n");
        const std::string folder = workspace.folder();

        for (const auto& [output, code, text] :
             {std::tuple{right, 0, "ok"}, std::tuple{wrong, 1, "WA Неверный ответ"}}) {
            SCOPED_TRACE(code == 0 ? "the right output" : "a wrong output");
            Outcome console = runIn(folder, "chk_int", {input, output, answer});
            EXPECT_EQ(console.process.console, harness::consoleLine(text, "")) << "own protocol";
            EXPECT_EQ(console.process.exitCode, code) << console.process.errors;
            Outcome file = runIn(folder, "chk_int", {input, output, answer, result});
            EXPECT_EQ(file.process.console, "") << "own protocol with a result file";
            EXPECT_EQ(file.process.exitCode, 0) << file.process.errors;
            EXPECT_EQ(file.resultFile, harness::resultFileText(code, text, "")) << "own protocol's result file";
            if (windows) continue;

            const harness::ProcessResult kattis =
                harness::runProgram(harness::checkerPath("kattis/chk_int"), {input, answer, feedback}, std::nullopt,
                                    folder, fs::path(folder) / output);
            EXPECT_EQ(kattis.exitCode, code == 0 ? 42 : 43) << kattis.errors;
            std::ifstream message(fs::path(folder) / feedback / "judgemessage.txt", std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(message), {}), std::string(text) + "\n") << "Kattis";
            const harness::ProcessResult cms =
                harness::runProgram(harness::checkerPath("cms/chk_int"), {input, answer, output}, std::nullopt, folder);
            EXPECT_EQ(cms.console, code == 0 ? "1.0\n" : "0.0\n") << "CMS " << cms.errors;
            EXPECT_EQ(cms.exitCode, 0);
            const harness::ProcessResult ejudge = harness::runProgram(harness::checkerPath("ejudge/chk_int"),
                                                                      {input, output, answer}, std::nullopt, folder);
            EXPECT_EQ(ejudge.errors, std::string(text) + "\n") << "ejudge";
            EXPECT_EQ(ejudge.exitCode, code == 0 ? 0 : 5);
        }

        // The legacy dialect's own protocol.
        Outcome console = runIn(folder, "chk_expr", {exprInput, exprOutput, exprAnswer});
        EXPECT_EQ(console.process.console, harness::consoleLine("ok", "")) << "legacy own protocol";
        EXPECT_EQ(console.process.exitCode, 0) << console.process.errors;
        Outcome file = runIn(folder, "chk_expr", {exprInput, exprOutput, exprAnswer, result});
        EXPECT_EQ(file.process.console, "\r\n") << "legacy own protocol with a result file";
        EXPECT_EQ(file.process.exitCode, 0) << file.process.errors;
        EXPECT_EQ(file.resultFile, harness::legacyResultFileText(0, "ok", "")) << "legacy result file";
    }
}

// A folder where a file is meant is missing: the contestant's output a
// presentation error, the jury's answer a fail.
TEST(PlatformPaths, AFolderGivenAsAFileIsMissing) {
    harness::Workspace workspace;
    fs::create_directory(workspace.path("folder"));
    workspace.write("input.txt", "");
    workspace.write("output.txt", "7");
    workspace.write("answer.txt", "7");

    Outcome output = runIn(workspace.folder(), "chk_int", {"input.txt", "folder", "answer.txt"});
    EXPECT_EQ(output.process.console, harness::consoleLine("PE Неверный формат вывода", "Отсутствует файл folder"));
    EXPECT_EQ(output.process.exitCode, 2) << output.process.errors;

    Outcome answer = runIn(workspace.folder(), "chk_int", {"input.txt", "output.txt", "folder", "result.txt"});
    EXPECT_EQ(answer.process.console, harness::consoleLine("ОШИБКА", "Отсутствует файл folder"));
    EXPECT_EQ(answer.process.exitCode, 5) << answer.process.errors;
    EXPECT_FALSE(answer.resultFile.has_value());

    // A result file that is a folder cannot be written: a fail.
    Outcome result = runIn(workspace.folder(), "chk_int", {"input.txt", "output.txt", "answer.txt", "folder"});
    EXPECT_EQ(result.process.console,
              harness::consoleLine("ОШИБКА", "Невозможно создать файл с результатом проверки folder"));
    EXPECT_EQ(result.process.exitCode, 5) << result.process.errors;
}

// Each way a name can open nothing makes the contestant's output missing,
// not a fault of the machine: no such file, no such folder on its path, a
// name no file can have (on Windows "<", ">" and "|" are not allowed), an
// empty name.
TEST(PlatformPaths, NamesThatOpenNothingAreMissing) {
    harness::Workspace workspace;
    workspace.write("input.txt", "");
    workspace.write("answer.txt", "7");
    for (const std::string name : {"none.txt", "no such folder/output.txt", "a<b>c|d.txt", ""}) {
        SCOPED_TRACE(name);
        Outcome output = runIn(workspace.folder(), "chk_int", {"input.txt", name, "answer.txt"});
        EXPECT_EQ(output.process.console,
                  harness::consoleLine("PE Неверный формат вывода", "Отсутствует файл " + name));
        EXPECT_EQ(output.process.exitCode, 2) << output.process.errors;
    }
}

// Every byte a contestant may write, quoted in a comment, reaches a pipe and
// the result file as it is: the CP866 letters and signs, and the control
// bytes (but those that end a token or the file).
TEST(PlatformPaths, QuotedBytesAreCarriedUnchanged) {
    std::string high;
    for (int byte = 128; byte < 256; ++byte) high += static_cast<char>(byte);
    std::string control;
    for (int byte = 0; byte < 32; ++byte) {
        if (byte != '\t' && byte != '\n' && byte != '\r' && byte != 26) control += static_cast<char>(byte);
    }
    control += '\x7f';
    for (const std::string& token : {high, control}) {
        SCOPED_TRACE(harness::utf8(token));
        harness::expectVerdict("chk_int", {"", token, "7"}, 2,
                               "Вместо \"" + harness::utf8(token) + "\" ожидалось целое число");
    }
}

}  // namespace
