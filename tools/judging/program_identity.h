// What a checker program says it is: the note every front end writes into
// its executable (protocols/program_note.h), read from the file without
// running it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace adapter {

struct ProgramNote {
    std::string protocol;  // own, legacy, kattis, cms, ejudge or describe
    // Where the describing build of the same name may lie: folders relative
    // to the program's own, to be tried in order.
    std::vector<std::string> describerFolders;
};

// The note of the executable at `path` (an ELF file of this machine's byte
// order); nothing when the file cannot be read, is no such file or holds
// no note.
std::optional<ProgramNote> readProgramNote(const std::string& path);

// The note's text read: nothing when it is not a note.
std::optional<ProgramNote> programNoteOf(const std::string& text);

}  // namespace adapter
