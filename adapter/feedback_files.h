// The few file operations of the adapter. Each returns an empty text on
// success and otherwise says what went wrong, naming the file.
//
// Files are reached through their folder's descriptor, so that a long
// folder path works as well as a short one, and a file the adapter writes
// is always a new one: whatever had its name (a stale message, a symbolic
// link planted there) is removed first, and the file is then created with
// O_EXCL and O_NOFOLLOW, so nothing that appears in between is written
// through.
#pragma once

#include <string>

namespace adapter {

// A folder opened for the operations below; path is kept for messages.
struct Folder {
    std::string path;
    int fd = -1;
};

// Opens a folder at a path of any length, without waiting on whatever
// else the path may name.
std::string openFolder(const std::string& path, Folder& folder);
// The path of a file in the folder, as messages show it.
std::string pathIn(const Folder& folder, const char* name);
void closeFolder(Folder& folder);

// Removes the file; a file that is not there is no problem.
std::string removeIfPresent(const Folder& folder, const char* name);

// Creates the file anew, empty, open for writing (close on exec).
std::string createFresh(const Folder& folder, const char* name, int& fd);

// The name of the file replaceWhole writes before it takes `name`; a run
// removes the one an earlier run may have left (only an adapter killed in
// the instant between the two steps of putting it in place leaves one).
std::string temporaryNameOf(const char* name);

// Gives the file the text in one step: the text is written into a new file
// beside it (unnamed where the file system can make one, else under
// temporaryNameOf(name)), which then takes the name by rename(2). Until
// then the file is as it was, so whatever ends the adapter, no one ever
// reads a part of the text. On a failure the file is left as it was.
std::string replaceWhole(const Folder& folder, const char* name, const std::string& text);

}  // namespace adapter
