// The few file operations of the adapter. Each returns an empty text on
// success and otherwise says what went wrong, naming the file.
#pragma once

#include <optional>
#include <string>

namespace adapter {

// Copies all of standard input into the file, creating or replacing it.
std::string copyStandardInput(const std::string& path);

std::string writeTextFile(const std::string& path, const std::string& text);

// Removes the file; a file that is not there is no problem.
std::string removeIfPresent(const std::string& path);

// The file's bytes into `bytes`, or nothing there when it does not exist.
std::string readIfPresent(const std::string& path, std::optional<std::string>& bytes);

}  // namespace adapter
