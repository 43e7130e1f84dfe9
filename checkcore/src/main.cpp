// The main of every checker program: the library starts first.
#include "checkcore/checkcore.h"

int main(int argc, char** argv) {
    checkbase::recordCommandLine(argc, argv);
    checkcore::startChecker();
    runChecker();
}
