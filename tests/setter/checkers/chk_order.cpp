// A topological order of a directed graph, or the word IMPOSSIBLE when the
// graph has a cycle. The input: n and m, then m edges "from to". The jury's
// answer: POSSIBLE or IMPOSSIBLE. The output: IMPOSSIBLE, or the n vertices
// in an order where every edge goes forward.
#include <cstdint>
#include <string>
#include <vector>

#include "checkcore/checkcore.h"

using namespace checkcore;

void runChecker() {
    const std::int32_t n = testInput.readInt32In("n"_cp866, 1, 100000);
    const std::int32_t m = testInput.readInt32In("m"_cp866, 0, 200000);
    std::vector<std::int32_t> from(static_cast<std::size_t>(m));
    std::vector<std::int32_t> to(static_cast<std::size_t>(m));
    for (std::size_t i = 0; i < from.size(); ++i) {
        from[i] = testInput.readInt32In("edge tail"_cp866, 1, n);
        to[i] = testInput.readInt32In("edge head"_cp866, 1, n);
    }
    const ShortString jury = juryAnswer.readToken(BlankChars, BlankChars);
    if (!(jury == "POSSIBLE") && !(jury == "IMPOSSIBLE")) faultyTest();

    const TextPosition first = contestantOutput.nextTokenPosition();
    if (contestantOutput.current == 'I') {
        const ShortString word = contestantOutput.readToken(BlankChars, BlankChars);
        if (!(word == "IMPOSSIBLE")) finish(PresentationError, positionText(first) + ": " + word.view());
        if (jury == "POSSIBLE") finish(WrongAnswer, "The graph has an order");
        finish(Accepted, {});
    }
    if (contestantOutput.current == '?') {
        contestantOutput.nextChar();
        return;  // a checker that forgets to finish: the library's fail
    }
    std::vector<std::int32_t> order(static_cast<std::size_t>(n));
    std::vector<std::int32_t> place(static_cast<std::size_t>(n) + 1);
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = contestantOutput.readInt32In("vertex "_cp866 + decimalText(static_cast<std::int64_t>(i + 1)), 1, n);
    }
    requirePermutation(contestantOutput, order, "position"_cp866);
    for (std::size_t i = 0; i < order.size(); ++i)
        place[static_cast<std::size_t>(order[i])] = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (place[static_cast<std::size_t>(from[i])] > place[static_cast<std::size_t>(to[i])]) {
            const std::string comment =
                "Edge " + std::to_string(from[i]) + "->" + std::to_string(to[i]) + " goes backwards";
            finish(WrongAnswer, comment);
        }
    }
    if (jury == "IMPOSSIBLE") finish(Fail, std::string_view("The jury found no order"));
    finish(Accepted, {});
}
