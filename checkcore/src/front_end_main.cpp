// The main of a checker built for a judging system: the front end linked in
// (base/src/front_ends/) reads the system's command line and receives the
// verdict; the library starts first, as in the library's own main.
#include "checkcore/checkcore.h"

int main(int argc, char** argv) {
    checkbase::recordCommandLine(argc, argv);
    checkbase::StreamSources sources;
    if (!checkbase::frontEndSources(sources)) checkcore::finish(checkcore::Fail, checkbase::frontEndUsage());
    checkcore::startChecker(sources);
    runChecker();
    checkcore::finish(checkcore::Fail, checkbase::texts().noVerdict);  // it gave no verdict
}
