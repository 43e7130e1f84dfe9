// The main of every program of this dialect: the library starts first; a
// runChecker that returns gave no verdict, which is the checker's fault.
#include "legacycore/legacycore.h"

int main(int argc, char** argv) {
    checkbase::recordCommandLine(argc, argv);
    legacycore::startChecker();
    runChecker();
    legacycore::finish(legacycore::Fail, checkbase::texts().noVerdict);
}
