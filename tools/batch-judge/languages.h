// The languages submissions are written in: a table in the form of the
// problem package format's languages.yaml (a key per language with its
// name, priority, source file patterns, optional compile command and run
// command), the built-in one (languages.yaml beside this file, built into
// batch-judge) with a user's file over it: a language of the user's file
// replaces the fields it names of the built-in language of that key, or is
// a language of its own.
//
// A program's language is the one most of its files are sources of (a
// file of a language's shebang_files counts only when its first line
// matches the language's shebang), the higher priority on a tie. The
// commands are split into words as a shell splits them, then each word's
// {variables} are replaced: {path} the program's build folder, {files}
// its source files (a word each), {binary} the program the compiler
// makes, {mainfile} the source file that is the entry point, {mainclass}
// that name without its extension, {Mainclass} the same capitalised, and
// {memlim} the memory limit in MiB. A compile command runs in {path}, and
// its paths are from there; a run command's are absolute.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace batchjudge {

struct Language {
    std::string id;  // the key: "cpp"
    std::string name;
    int priority = 0;
    std::vector<std::string> files;  // patterns
    std::vector<std::string> shebangFiles;
    std::string shebang;  // a regular expression; empty: none
    std::string compile;  // empty: none
    std::string run;
};

// The built-in table; with the user's file (empty: none) over it. Nothing,
// with the reason in problem, when a table is malformed.
std::optional<std::vector<Language>> loadLanguages(const std::string& userFile, std::string& problem);

// Reads a table from YAML text over the given languages.
bool mergeLanguages(const std::string& yaml, const std::string& shownName, std::vector<Language>& languages,
                    std::string& problem);

// The language of a program of these files (paths); nothing when none of
// them is the source of any language.
const Language* detectLanguage(const std::vector<Language>& languages, const std::vector<std::string>& files);

// The files of the list that are the language's sources.
std::vector<std::string> sourcesOf(const Language& language, const std::vector<std::string>& files);

// The entry point among the sources: the only one, else main.* (any
// case), else the first by name.
std::string mainFileOf(const std::vector<std::string>& sources);

struct CommandValues {
    std::string path;
    std::vector<std::string> files;
    std::string binary;
    std::string mainfile;
    std::uint64_t memoryMiB = 1024;
};

// The words of a command, with the variables replaced; nothing, with the
// reason in problem, for a malformed command or an unknown variable.
std::optional<std::vector<std::string>> commandWords(const std::string& command, const CommandValues& values,
                                                     std::string& problem);

// Why the language cannot be used here ("Kotlin is not installed: no
// kotlinc in PATH"); empty when the programs its commands name are there.
std::string missingTool(const Language& language);

}  // namespace batchjudge
