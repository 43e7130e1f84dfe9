// What each judging system's build writes for each verdict, byte for byte,
// written out here: the bytes the protocol modules make, which the other
// tests of the builds compare against.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "judges_support.h"

namespace {

struct Bytes {
    const char* name;
    int code;             // the verdict code the driver ends with
    const char* comment;  // UTF-8
    int exitCode;
    std::string console;  // standard output
    std::string errors;   // standard error
    // Kattis: judgemessage.txt and judgeerror.txt (nothing: not there).
    std::optional<std::string> message;
    std::optional<std::string> error;
};

void expectBytes(judges::Build build, const std::vector<Bytes>& rows) {
    const std::string program = harness::driverPath(std::string("verdict_driver_") + judges::buildName(build));
    for (const Bytes& row : rows) {
        SCOPED_TRACE(row.name);
        harness::Workspace workspace;
        workspace.write("in", std::to_string(row.code) + " " + harness::cp866(row.comment) + "\n");
        workspace.write("out", "");
        workspace.write("ans", "");
        const judges::BuildCall call = judges::buildCall(build, workspace);
        const harness::ProcessResult run =
            harness::runProgram(program, call.arguments, std::nullopt, workspace.folder(), call.standardInput);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.console, row.console);
        EXPECT_EQ(run.errors, row.errors);
        if (build != judges::Build::Kattis) continue;
        EXPECT_EQ(workspace.read("fb/judgemessage.txt"), row.message);
        EXPECT_EQ(workspace.read("fb/judgeerror.txt"), row.error);
    }
}

TEST(ProtocolBytes, Kattis) {
    expectBytes(judges::Build::Kattis,
                {
                    {"accepted", 0, "", 42, "", "", "ok\n", std::nullopt},
                    {"accepted, a comment", 0, "2 хода", 42, "", "", "ok\n2 хода\n", std::nullopt},
                    {"wrong answer", 1, "Мало", 43, "", "", "WA Неверный ответ\nМало\n", std::nullopt},
                    {"presentation error", 2, "", 43, "", "", "PE Неверный формат вывода\n", std::nullopt},
                    {"partial credit 2", 8, "", 43, "", "", "PC2 Частично верный ответ\n", std::nullopt},
                    {"fail", 5, "Плохой тест", 1, "", "ОШИБКА Плохой тест\n", "ОШИБКА\nПлохой тест\n", "Плохой тест\n"},
                });
}

TEST(ProtocolBytes, Cms) {
    expectBytes(
        judges::Build::Cms,
        {
            {"accepted", 0, "", 0, "1.0\n", "translate:success\n", std::nullopt, std::nullopt},
            {"accepted, a comment", 0, "2 хода", 0, "1.0\n", "ok 2 хода\n", std::nullopt, std::nullopt},
            {"wrong answer", 1, "", 0, "0.0\n", "translate:wrong\n", std::nullopt, std::nullopt},
            {"wrong answer, a comment", 1, "Мало", 0, "0.0\n", "WA Неверный ответ Мало\n", std::nullopt, std::nullopt},
            {"presentation error", 2, "", 0, "0.0\n", "PE Неверный формат вывода\n", std::nullopt, std::nullopt},
            {"partial credit 2", 8, "", 0, "0.0\n", "PC2 Частично верный ответ\n", std::nullopt, std::nullopt},
            {"fail", 5, "Плохой тест", 1, "", "ОШИБКА Плохой тест\n", std::nullopt, std::nullopt},
        });
}

TEST(ProtocolBytes, Ejudge) {
    expectBytes(judges::Build::Ejudge,
                {
                    {"accepted", 0, "", 0, "", "ok\n", std::nullopt, std::nullopt},
                    {"wrong answer", 1, "Мало", 5, "", "WA Неверный ответ Мало\n", std::nullopt, std::nullopt},
                    {"presentation error", 2, "", 4, "", "PE Неверный формат вывода\n", std::nullopt, std::nullopt},
                    {"partial credit 2", 8, "", 5, "", "PC2 Частично верный ответ\n", std::nullopt, std::nullopt},
                    {"fail", 5, "Плохой тест", 6, "", "ОШИБКА Плохой тест\n", std::nullopt, std::nullopt},
                });
}

}  // namespace
