// The layer between the verdict logic and the protocol a checker speaks.
//
// A checker program is linked with exactly one front end, chosen when it is
// linked; nothing chooses at run time. The library's own protocol (the
// command line "input output answer [result]", the console line and the
// result file) is one front end of each dialect: checkcore_own and
// legacycore_own, which also define the dialect's `startChecker()`. Each
// judging system has one more (checkbase_kattis, checkbase_cms,
// checkbase_ejudge), which reads that system's command line into the three
// stream sources; every front end lives in its protocol's folder of
// protocols/. Whichever is linked, `finish` settles the verdict by the table
// of verdicts (checkbase/verdicts.h) and hands it to the front end's
// `reportVerdict`, which reports it the way its protocol wants and ends the
// process. The reading rules, the faults and the verdicts stay the library's.
#pragma once

#include <cstdint>
#include <string_view>

#include "checkbase/platform.h"
#include "checkbase/short_string.h"
#include "checkbase/verdicts.h"

namespace checkbase {

// Where one stream's bytes come from: an open descriptor (standard input) or
// a path of any length. `name` is how the stream is named in comments, the
// path cut at 255 bytes.
struct StreamSource {
    const char* path = nullptr;
    int descriptor = -1;
    ShortString name;
};

// The three streams of a run, by role.
struct StreamSources {
    StreamSource input;
    StreamSource output;
    StreamSource answer;
};

// The verdict as `finish` settled it. The texts are CP866 and stay valid
// until the process ends.
struct FinalVerdict {
    VerdictKind kind = VerdictKind::Fail;
    std::string_view description;  // "ok", "WA Неверный ответ", ...
    std::string_view comment;
    // The dialect's own verdict code after `finish` settled it (extra output
    // made a presentation error, an invalid code a fail): the number of the
    // result file and the exit code of the library's own protocol.
    std::int8_t code = 0;
    // The colour the description is shown in on the console.
    ConsoleColour colour = ConsoleColour::Grey;
};

// ---- Defined by every front end ---------------------------------------------

// Reports the verdict in the front end's protocol and ends the process; a
// fail also sounds the fail tone (soundFailTone) where its protocol puts it.
// `finish` calls it once, after closing the streams unless the verdict is a
// fail.
[[noreturn]] void reportVerdict(const FinalVerdict& verdict);

// ---- Defined by each judging system's front end ---------------------------

// Reads the system's command line into the three sources; false when it is
// not the system's (the caller then fails with frontEndUsage()).
bool frontEndSources(StreamSources& sources);
// The fail comment for a command line that is not the system's.
ShortString frontEndUsage();

}  // namespace checkbase
