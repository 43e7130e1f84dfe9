// State shared by the library's own files, not by its users.
#pragma once

namespace legacycore {

// A result file name too long to be held names no file that can be
// written; the verdict then cannot go into it.
extern bool resultFileNameCut;

}  // namespace legacycore
