#include "moves_word.h"

#include "checkbase/cp866.h"

namespace cover {

using namespace checkbase::literals;

checkbase::ShortString movesWord(std::uint64_t count) {
    std::uint64_t lastTwo = count % 100;
    std::uint64_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return " ходов"_cp866;
    if (last == 1) return " ход"_cp866;
    if (last >= 2 && last <= 4) return " хода"_cp866;
    return " ходов"_cp866;
}

}  // namespace cover
