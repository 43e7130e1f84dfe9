// The main of every checker program: the library starts first; a
// runChecker that returns gave no verdict, which is the checker's fault.
#include "checkcore/checkcore.h"

int main(int argc, char** argv) {
    checkbase::recordCommandLine(argc, argv);
    checkcore::startChecker();
    runChecker();
    checkcore::finish(checkcore::Fail, checkbase::texts().noVerdict);
}
