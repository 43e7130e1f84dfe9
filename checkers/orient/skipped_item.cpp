#include "checkcore/checkcore.h"
#include "graph_state.h"
#include "items.h"
#include "output_sections.h"

namespace orient {

using namespace checkcore;

void applySkippedItemRule() {
    if (juryComponents == 1 && contestantComponents == 1) return;
    drainOutput();
    if (juryComponents == 1) finish(WrongAnswer, "Пункт пропущен ошибочно"_cp866);
    finish(Accepted, "Пункт пропущен"_cp866);
}

}  // namespace orient
