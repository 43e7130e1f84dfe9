// Every verdict through every protocol and back: a driver that ends with
// the verdict code its input names, built for each protocol, writes the
// verdict; the tools' module of that protocol reads it back, and must find
// the same verdict, comment and credit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cms/cms.h"
#include "ejudge/ejudge.h"
#include "harness.h"
#include "judges_support.h"
#include "kattis/kattis.h"
#include "own/reading.h"

namespace {

using checkbase::VerdictKind;

struct Trip {
    const char* name;
    int code;
    std::string comment;  // UTF-8
    VerdictKind verdict;
    std::optional<int> credit;  // what the protocol tells of partial credit n
};

// What the tools read back of a run of the driver in the protocol, the
// comment in UTF-8.
checkbase::Outcome readBack(const std::string& protocol, const std::string& program, const std::string& line) {
    harness::Workspace workspace;
    workspace.write("in", line);
    workspace.write("out", "");
    workspace.write("ans", "");
    if (protocol == "own") {
        const harness::ProcessResult run =
            harness::runProgram(program, {"in", "out", "ans", "result.txt"}, std::nullopt, workspace.folder());
        std::optional<adapter::CheckerReport> report = adapter::readFailLine(run.console);
        if (!report) report = adapter::readResultFile(workspace.read("result.txt").value_or(""));
        if (!report) return {VerdictKind::Fail, "nothing read back: " + run.console, std::nullopt};
        checkbase::Outcome outcome{report->verdict, harness::utf8(report->comment), std::nullopt};
        if (report->verdict == VerdictKind::PartialCredit && !report->legacy) outcome.credit = report->number - 6;
        return outcome;
    }
    const judges::Build build = protocol == "kattis" ? judges::Build::Kattis
                                : protocol == "cms"  ? judges::Build::Cms
                                                     : judges::Build::Ejudge;
    const judges::BuildCall call = judges::buildCall(build, workspace);
    const harness::ProcessResult run =
        harness::runProgram(program, call.arguments, std::nullopt, workspace.folder(), call.standardInput);
    checkbase::RunTraces traces;
    traces.exitCode = run.exitCode;
    traces.standardOutput = run.console;
    traces.standardError = run.errors;
    if (protocol == "kattis") {
        traces.resultFile = workspace.read("fb/judgemessage.txt");
        traces.errorFile = workspace.read("fb/judgeerror.txt");
        return checkbase::kattis::outcomeOf(traces);
    }
    return protocol == "cms" ? checkbase::cms::outcomeOf(traces) : checkbase::ejudge::outcomeOf(traces);
}

void expectRoundTrips(const char* driver, const std::vector<Trip>& trips) {
    for (const char* protocol : {"own", "kattis", "cms", "ejudge"}) {
        const std::string program = harness::driverPath(std::string(driver) + "_" + protocol);
        const bool own = std::string(protocol) == "own";
        for (const Trip& trip : trips) {
            SCOPED_TRACE(std::string(protocol) + ": " + trip.name);
            const std::string line = std::to_string(trip.code) + " " + harness::cp866(trip.comment) + "\n";
            const checkbase::Outcome outcome = readBack(protocol, program, line);
            EXPECT_EQ(outcome.verdict, trip.verdict);
            // A fail is a judge error to the tools, which quote the
            // checker's words: the comment, after the fail's word where the
            // protocol writes it.
            if (trip.verdict == VerdictKind::Fail && !own) {
                EXPECT_TRUE(outcome.comment.starts_with("the checker reported a fail: ")) << outcome.comment;
                EXPECT_TRUE(outcome.comment.ends_with(" " + trip.comment)) << outcome.comment;
            } else {
                EXPECT_EQ(outcome.comment, trip.comment);
            }
            EXPECT_EQ(outcome.credit, trip.credit);
        }
    }
}

TEST(RoundTrip, EveryVerdictOfTheCurrentDialectThroughEveryProtocol) {
    expectRoundTrips("verdict_driver",
                     {
                         {"accepted", 0, "", VerdictKind::Accepted, std::nullopt},
                         {"accepted, a comment", 0, "2 хода", VerdictKind::Accepted, std::nullopt},
                         {"wrong answer", 1, "", VerdictKind::WrongAnswer, std::nullopt},
                         {"wrong answer, a comment", 1, "Вместо 2 указано 1", VerdictKind::WrongAnswer, std::nullopt},
                         {"presentation error", 2, "Нет числа", VerdictKind::PresentationError, std::nullopt},
                         {"partial credit 0", 6, "", VerdictKind::PartialCredit, 0},
                         {"partial credit 3", 9, "почти", VerdictKind::PartialCredit, 3},
                         {"partial credit -7", -1, "", VerdictKind::PartialCredit, -7},
                         {"fail", 5, "Плохой тест", VerdictKind::Fail, std::nullopt},
                     });
}

TEST(RoundTrip, EveryVerdictOfTheLegacyDialectThroughEveryProtocol) {
    expectRoundTrips("legacy_verdict_driver",
                     {
                         {"accepted", 0, "", VerdictKind::Accepted, std::nullopt},
                         {"partial credit", 1, "почти", VerdictKind::PartialCredit, std::nullopt},
                         {"wrong answer", 2, "Вместо 2 указано 1", VerdictKind::WrongAnswer, std::nullopt},
                         {"presentation error", 3, "", VerdictKind::PresentationError, std::nullopt},
                         {"fail", 4, "Плохой тест", VerdictKind::Fail, std::nullopt},
                     });
}

}  // namespace
