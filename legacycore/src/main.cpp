// The main of every program of this dialect: the library starts first.
#include "legacycore/legacycore.h"

int main(int argc, char** argv) {
    checkbase::recordCommandLine(argc, argv);
    legacycore::startChecker();
    runChecker();
}
