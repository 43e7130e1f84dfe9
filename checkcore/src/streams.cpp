// The three streams: their opening (from the sources a judging system's
// front end gives; the own protocol's start-up is own_protocol.cpp),
// closing and fault rules.
#include "checkcore/checkcore.h"

namespace checkcore {

CheckStream testInput;
CheckStream contestantOutput;
CheckStream juryAnswer;
ShortString resultFileName;

void startChecker(const checkbase::StreamSources& sources) {
    testInput.open(sources.input, InputRole);
    contestantOutput.open(sources.output, OutputRole);
    juryAnswer.open(sources.answer, AnswerRole);
}

std::int32_t fileSizeOf(const ShortString& fileName) {
    std::int32_t size = 0;
    if (!checkbase::fileSizeOf(fileName, size)) finish(Fail, checkbase::texts().openingError + fileName);
    return size;
}

void CheckStream::open(const ShortString& fileName, StreamRole streamRole) {
    name = fileName;
    role = streamRole;
    takeOpening(checkbase::openNamed(name, role, file));
}

void CheckStream::open(const checkbase::StreamSource& source, StreamRole streamRole) {
    name = source.name;
    role = streamRole;
    takeOpening(checkbase::openSource(source, role, file));
}

void CheckStream::openArgument(int index, StreamRole streamRole) {
    role = streamRole;
    takeOpening(checkbase::openArgument(index, role, name, file));
}

void CheckStream::takeOpening(checkbase::FileOpening outcome) {
    opening = outcome;
    if (outcome != checkbase::FileOpening::Opened) {
        opened = false;
        size = 0;
        setEnd(true);
        if (role == OutputRole) unopened();  // the other streams wait for their first read
        return;
    }
    opened = true;
    file.startCounting();
    if (!file.learnSize(size)) finish(Fail, checkbase::texts().openingError + name);
    setEnd(false);
    nextChar();  // loads the first character, or the end of an empty file
}

void CheckStream::unopened() {
    if (opening == checkbase::FileOpening::MachineFault) finish(Fail, checkbase::texts().openingError + name);
    finish(role == OutputRole ? PresentationError : Fail, checkbase::texts().missingFile + name);
}

void CheckStream::close() {
    if (opened) file.close();
    opened = false;
}

void CheckStream::fault(VerdictCode code, const ShortString& comment) {
    if (role == OutputRole) finish(code, comment);
    finish(Fail, comment + " (" + name + ")");
}

void CheckStream::setEnd(bool atEndNow) { current = atEndNow ? EndMarker : ' '; }

}  // namespace checkcore
