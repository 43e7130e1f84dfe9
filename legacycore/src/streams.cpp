// The three streams: their opening (from the sources a judging system's
// front end gives; the own protocol's start-up is own_protocol.cpp) and
// fault rules.
#include "checkbase/library_texts.h"
#include "legacycore/legacycore.h"

namespace legacycore {

CheckStream testInput;
CheckStream contestantOutput;
CheckStream juryAnswer;
ShortString resultFileName;

void startChecker(const checkbase::StreamSources& sources) {
    testInput.open(sources.input, InputRole);
    contestantOutput.open(sources.output, OutputRole);
    juryAnswer.open(sources.answer, AnswerRole);
}

void CheckStream::open(const checkbase::StreamSource& source, StreamRole streamRole) {
    name = source.name;
    role = streamRole;
    takeOpening(checkbase::openSource(source, role, file));
}

void CheckStream::open(const ShortString& fileName, StreamRole streamRole) {
    name = fileName;
    role = streamRole;
    takeOpening(checkbase::openNamed(name, role, file));
}

void CheckStream::openArgument(int index, StreamRole streamRole) {
    role = streamRole;
    takeOpening(checkbase::openArgument(index, role, name, file));
}

void CheckStream::takeOpening(checkbase::FileOpening outcome) {
    opening = outcome;
    if (outcome != checkbase::FileOpening::Opened) {
        current = EndMarker;
        if (role == OutputRole) unopened();  // the other streams wait for their first read
        return;
    }
    file.startCounting();
    current = ' ';  // anything but the end, so that nextChar reads
    nextChar();     // the first character, or the end of an empty file
}

void CheckStream::unopened() {
    if (opening == checkbase::FileOpening::MachineFault) finish(Fail, checkbase::texts().openingError + name);
    finish(role == OutputRole ? PresentationError : Fail, checkbase::texts().legacyMissingFile + name);
}

void CheckStream::fault(LegacyVerdictCode code, const ShortString& comment) {
    if (role == OutputRole) finish(code, comment);
    finish(Fail, comment + " (" + name + ")");
}

}  // namespace legacycore
