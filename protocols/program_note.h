// A program says what it is: every checker program carries, in a section
// of its executable named ".checker", the protocol its front end speaks and
// where its describing build lies, so that the tools learn both without
// running it (tools/judging/program_note.h reads it). Each front end writes
// its note once with CHECKBASE_PROGRAM_NOTE; a program links one front end.
//
// The note is text, a "key=value" line each:
//
//     answer-checkers program
//     protocol=kattis
//     describer=../describe/
//
// protocol is own, legacy, kattis, cms, ejudge or describe; describer lists
// the folders, relative to the program's own, where the describing build of
// the same name may lie, parted by ':' (empty for the describing build).
#pragma once

// The section's name: eight bytes at most, as a Windows executable holds them.
#define CHECKBASE_PROGRAM_NOTE_SECTION ".checker"

#define CHECKBASE_PROGRAM_NOTE(protocol, describer)                                        \
    namespace {                                                                            \
    [[gnu::used, gnu::section(CHECKBASE_PROGRAM_NOTE_SECTION)]] const char programNote[] = \
        "answer-checkers program\nprotocol=" protocol "\ndescriber=" describer "\n";       \
    }
