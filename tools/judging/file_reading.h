// Reading a whole file that a checker wrote, or one a user named, under a
// size limit: a file over the limit is told apart, never taken in part.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace adapter {

enum class FileRead { Whole, OverLimit, Failed };

// The bytes of the file open at `fd` from its start, whatever the
// descriptor's offset (a checker that shares the descriptor has moved it);
// for a pipe, what is left in it to its end. OverLimit when there are more
// than `limit`; Failed with errno set when reading failed. `bytes` holds
// the whole file only for Whole.
FileRead readAllFrom(int fd, std::size_t limit, std::string& bytes);

// The same for a file named by its path, opened close-on-exec; Failed with
// errno set also when it cannot be opened.
FileRead readFileAt(const std::string& path, std::size_t limit, std::string& bytes);

// The problem a read ended with, naming the file: "cannot read NAME: "
// and the text of `error`, or "NAME is larger than LIMIT bytes"; empty for
// Whole.
std::string readProblem(FileRead read, const std::string& shownName, std::size_t limit, int error);

// A checker's result file read back: its problem ("cannot read NAME: ...",
// "NAME is larger than LIMIT bytes"), or empty. `bytes` is nothing when the
// file is empty: the checker wrote nothing, whoever made the file, and
// every tool says so in the same words.
std::string readBack(int fd, const std::string& shownName, std::size_t limit, std::optional<std::string>& bytes);

// The same for a result file the checker was to create at `path`: one that
// is missing is none too.
std::string readBackAt(const std::string& path, const std::string& shownName, std::size_t limit,
                       std::optional<std::string>& bytes);

}  // namespace adapter
