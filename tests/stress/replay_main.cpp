// stress_replay: runs a checker on many candidate files for one role, beside
// fixed files for the other two, and reports every run that breaks the
// rules of the verdict (see verdict_shape.h). fuzz/replay feeds it the
// corpora that the fuzzer kept.
//
//   stress_replay CHECKER current|legacy output|answer|input FIXED_FOLDER FILE...
//
// FIXED_FOLDER holds input.txt, output.txt and answer.txt. Exit code 0 when
// every run keeps the rules, 1 when one does not, 2 for a usage error.
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "hostile_bytes.h"
#include "verdict_shape.h"

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: stress_replay CHECKER current|legacy output|answer|input FIXED_FOLDER FILE...\n");
        return 2;
    }
    const std::string checker = argv[1];
    const std::string dialectName = argv[2];
    const std::string role = argv[3];
    const std::string fixed = argv[4];
    if ((dialectName != "current" && dialectName != "legacy") ||
        (role != "output" && role != "answer" && role != "input")) {
        std::fprintf(stderr, "stress_replay: unknown dialect or role\n");
        return 2;
    }
    const auto dialect = dialectName == "current" ? stress::Dialect::Current : stress::Dialect::Legacy;
    harness::Files valid{readFile(fixed + "/input.txt"), readFile(fixed + "/output.txt"),
                         readFile(fixed + "/answer.txt")};

    int broken = 0;
    for (int i = 5; i < argc; ++i) {
        auto bytes = readFile(argv[i]);
        if (!bytes) {
            std::fprintf(stderr, "stress_replay: cannot read %s\n", argv[i]);
            return 2;
        }
        harness::Files files = valid;
        (role == "output" ? files.output : role == "answer" ? files.answer : files.input) = *bytes;
        // The jury's answer of chk_orient may name no item at all, which ends
        // the run without a verdict.
        bool silentEndAllowed = checker == "chk_orient" && role == "answer";
        auto breaches = stress::ruleBreaches(dialect, stress::runBothChannels(checker, files), silentEndAllowed);
        if (breaches.empty()) continue;
        ++broken;
        std::printf("%s: %s\n", argv[i], stress::cLiteral(*bytes).c_str());
        for (const auto& breach : breaches) std::printf("  %s\n", breach.c_str());
    }
    std::printf("%s, %s: %d of %d files break the rules\n", checker.c_str(), role.c_str(), broken, argc - 5);
    return broken == 0 ? 0 : 1;
}
