/*
 * Builds a table of languages from YAML, picks the language of a set of files and turns its
 * commands into argument lists. loadLanguages merges the built-in text and then the user's file
 * into one vector and looks for missing fields only after both, so a user's entry may name just
 * what it changes. From that table detectLanguage chooses by counting source files, mainFileOf
 * picks the entry file, and commandWords fills a command from the caller's CommandValues.
 * Malformed tables and commands are reported through problem.
 */
#include "languages.h"

#include <fnmatch.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <regex>
#include <set>

#include "command_words.h"
#include "file_reading.h"
#include "process_run.h"
#include "test_view.h"

namespace batchjudge {

// languages.yaml, built in (languages_table.cpp is made from it).
extern const char* const BuiltInLanguages;

namespace {

// The longest first line read for a shebang.
constexpr std::size_t FirstLineLimit = 256;
// The largest languages file read.
constexpr std::size_t LanguagesFileLimit = 1 << 20;

const std::set<std::string> KnownKeys = {"name", "priority", "files", "shebang", "shebang_files", "compile", "run"};
// The names languageFault accepts. Each also needs handling when a command is built: files as a
// whole word in commandWords, the others as a branch in replaceVariables.
const std::set<std::string> KnownVariables = {"path",      "files",     "binary", "mainfile",
                                              "mainclass", "Mainclass", "memlim"};
// The names that say what is to be started; languageFault wants one of them across the compile and
// run commands together.
const std::set<std::string> EntryVariables = {"binary", "mainfile", "mainclass", "Mainclass"};

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Patterns are held against the last part of the path alone, so *.py matches src/a.py. Letter case
// counts.
bool matchesAny(const std::vector<std::string>& patterns, const std::string& path) {
    std::string name = baseName(path);
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return fnmatch(pattern.c_str(), name.c_str(), 0) == 0; });
}

// The {names} in a command.
std::set<std::string> variablesIn(const std::string& command) {
    std::set<std::string> names;
    std::size_t at = 0;
    while ((at = command.find('{', at)) != std::string::npos) {
        std::size_t end = command.find('}', at);
        // A brace that is not closed ends the scan and names no variable; replaceVariables
        // likewise leaves it as plain text.
        if (end == std::string::npos) break;
        names.insert(command.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return names;
}

// What is wrong with a language once every file has been read; empty when
// nothing is.
std::string languageFault(const Language& language) {
    std::string of = "language " + language.id + ": ";
    if (language.name.empty()) return of + "no name";
    if (language.files.empty()) return of + "no files";
    if (language.run.empty()) return of + "no run command";
    // isEvidence looks at shebangFiles alone before it uses shebang. Patterns without an
    // expression would search with an empty one, which matches any line.
    if (language.shebang.empty() != language.shebangFiles.empty()) {
        return of + "shebang and shebang_files go together";
    }
    std::set<std::string> used = variablesIn(language.run);
    used.merge(variablesIn(language.compile));
    for (const std::string& name : used) {
        if (KnownVariables.count(name) == 0) return of.append("unknown variable {").append(name).append("}");
    }
    // used is a set, so {mainfile} in both commands counts once, while {mainfile} in compile and
    // {binary} in run make two and are refused.
    std::size_t entries = 0;
    for (const std::string& name : used) entries += EntryVariables.count(name);
    if (entries != 1) return of + "exactly one of {binary}, {mainfile}, {mainclass} and {Mainclass} is needed";
    if (!language.shebang.empty()) {
        try {
            // Built just to see whether it throws, so that isEvidence can build the same
            // expression without a handler.
            std::regex check(language.shebang);
        } catch (const std::regex_error&) {
            return of + "shebang is not a regular expression";
        }
    }
    return {};
}

bool setField(Language& language, const std::string& key, const YAML::Node& value, std::string& problem) {
    // A key with nothing after it is a YAML null, not a scalar, and is refused. Clearing a
    // built-in compile command takes an empty quoted string.
    if (!value.IsScalar()) {
        problem = "language " + language.id + ": " + key + " is not a single value";
        return false;
    }
    if (key == "priority") {
        try {
            language.priority = value.as<int>();
        } catch (const YAML::Exception&) {
            problem = "language " + language.id + ": priority is not a whole number";
            return false;
        }
        return true;
    }
    std::string text = value.as<std::string>();
    // The pattern lists are replaced whole, not added to. A key missing from this chain would be
    // ignored without a message, so the chain has to cover what KnownKeys lets through.
    if (key == "name") language.name = text;
    if (key == "files") language.files = blankSeparatedWords(text);
    if (key == "shebang_files") language.shebangFiles = blankSeparatedWords(text);
    if (key == "shebang") language.shebang = text;
    if (key == "compile") language.compile = text;
    if (key == "run") language.run = text;
    return true;
}

// Plain ranges rather than isalpha keep the test independent of the locale.
bool validId(const std::string& id) {
    if (id.empty() || id[0] < 'a' || id[0] > 'z') return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

bool mergeLanguage(const std::string& id, const YAML::Node& fields, std::vector<Language>& languages,
                   std::string& problem) {
    if (!validId(id)) {
        problem = "\"" + id + "\" is not a language key ([a-z][a-z0-9]*)";
        return false;
    }
    // A new entry is added before its fields are checked, and known ones are changed in place, so
    // a failure can leave languages partly merged. loadLanguages then drops the whole vector.
    auto found = std::find_if(languages.begin(), languages.end(), [&](const Language& l) { return l.id == id; });
    if (found == languages.end()) {
        languages.push_back(Language{});
        languages.back().id = id;
        // push_back may move the elements, which makes the old iterator invalid.
        found = languages.end() - 1;
    }
    if (!fields.IsMap()) {
        problem = "language " + id + " is not a map of fields";
        return false;
    }
    for (const auto& field : fields) {
        std::string key = field.first.as<std::string>();
        if (KnownKeys.count(key) == 0) {
            problem = std::string("language ").append(id).append(": unknown key ").append(key);
            return false;
        }
        if (!setField(*found, key, field.second, problem)) return false;
    }
    return true;
}

// Whether the file counts for the language when its language is looked for.
bool isEvidence(const Language& language, const std::string& file) {
    // A file outside shebang_files counts by its name alone, without being read.
    if (language.shebangFiles.empty() || !matchesAny(language.shebangFiles, file)) return true;
    std::string start = headOf(file, FirstLineLimit).bytes;
    // With no newline in the bytes read, find gives npos and all of them are the line. The search
    // below matches anywhere in it unless the expression is anchored.
    std::string line = start.substr(0, start.find('\n'));
    return std::regex_search(line, std::regex(language.shebang));
}

// The word with its variables replaced; false for an unknown one.
bool replaceVariables(std::string& word, const CommandValues& values, std::string& problem) {
    // For a mainfile of src/hello.kt, mainName is hello.kt, mainClass hello and capitalised Hello.
    // Only the last extension goes: a.b.py gives a.b, and a name without a dot stays whole.
    std::string mainName = baseName(values.mainfile);
    std::string mainClass = mainName.substr(0, mainName.rfind('.'));
    std::string capitalised = mainClass;
    if (!capitalised.empty()) {
        // toupper is undefined for negative values, which a plain char may hold for bytes beyond
        // ASCII.
        capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
    }
    std::string result;
    std::size_t at = 0;
    for (;;) {
        std::size_t open = word.find('{', at);
        std::size_t close = open == std::string::npos ? open : word.find('}', open);
        if (close == std::string::npos) break;
        // For -Xmx{memlim}m and 1024 MiB, open is 4 and close 11: "-Xmx" and "1024" are appended,
        // at becomes 12, and the tail "m" completes -Xmx1024m.
        result += word.substr(at, open - at);
        std::string name = word.substr(open + 1, close - open - 1);
        if (name == "path") {
            result += values.path;
        } else if (name == "binary") {
            result += values.binary;
        } else if (name == "mainfile") {
            result += values.mainfile;
        } else if (name == "mainclass") {
            result += mainClass;
        } else if (name == "Mainclass") {
            result += capitalised;
        } else if (name == "memlim") {
            result += std::to_string(values.memoryMiB);
        } else {
            problem = "unknown variable {" + name + "}";
            return false;
        }
        at = close + 1;
    }
    // Replaced values went into result and are not scanned again, so a brace inside a path stays
    // as it is.
    word = result + word.substr(at);
    return true;
}

// The program a command runs when it is named in it, not made by the
// compiler: "javac", not "{binary}".
std::string literalProgram(const std::string& command) {
    std::optional<std::vector<std::string>> words = splitCommandWords(command);
    if (!words || words->empty() || words->front().find('{') != std::string::npos) return {};
    return words->front();
}

}  // namespace

bool mergeLanguages(const std::string& yaml, const std::string& shownName, std::vector<Language>& languages,
                    std::string& problem) {
    YAML::Node root;
    try {
        root = YAML::Load(yaml);
    } catch (const YAML::Exception& error) {
        problem = shownName + ": " + error.what();
        return false;
    }
    // A text that is empty or holds only comments loads as null and leaves the languages as they
    // were.
    if (root.IsNull()) return true;
    if (!root.IsMap()) {
        problem = shownName + ": not a map of languages";
        return false;
    }
    for (const auto& entry : root) {
        if (!mergeLanguage(entry.first.as<std::string>(), entry.second, languages, problem)) {
            problem.insert(0, shownName + ": ");
            return false;
        }
    }
    return true;
}

std::optional<std::vector<Language>> loadLanguages(const std::string& userFile, std::string& problem) {
    std::vector<Language> languages;
    if (!mergeLanguages(BuiltInLanguages, "the built-in languages", languages, problem)) return std::nullopt;
    if (!userFile.empty()) {
        std::string text;
        adapter::FileRead read = adapter::readFileAt(userFile, LanguagesFileLimit, text);
        if (read != adapter::FileRead::Whole) {
            problem = adapter::readProblem(read, userFile, LanguagesFileLimit, errno);
            return std::nullopt;
        }
        if (!mergeLanguages(text, userFile, languages, problem)) return std::nullopt;
    }
    for (const Language& language : languages) {
        problem = languageFault(language);
        if (!problem.empty()) return std::nullopt;
    }
    // Distinct priorities make the tie-break in detectLanguage independent of the table's order. A
    // language that names no priority has 0, so a second one without it is refused.
    std::set<int> priorities;
    for (const Language& language : languages) {
        if (!priorities.insert(language.priority).second) {
            problem = "two languages have the priority " + std::to_string(language.priority);
            return std::nullopt;
        }
    }
    return languages;
}

std::vector<std::string> sourcesOf(const Language& language, const std::vector<std::string>& files) {
    std::vector<std::string> sources;
    for (const std::string& file : files) {
        if (matchesAny(language.files, file)) sources.push_back(file);
    }
    return sources;
}

// The result points into languages, so the vector must outlive it and not be changed meanwhile.
// The count comes before the priority: 3 files at priority 1 beat 2 files at priority 9, but with
// 2 files each priority 9 wins.
const Language* detectLanguage(const std::vector<Language>& languages, const std::vector<std::string>& files) {
    const Language* best = nullptr;
    std::size_t bestCount = 0;
    for (const Language& language : languages) {
        std::size_t count = 0;
        for (const std::string& file : sourcesOf(language, files)) {
            if (isEvidence(language, file)) ++count;
        }
        if (count == 0) continue;
        if (best == nullptr || count > bestCount || (count == bestCount && language.priority > best->priority)) {
            best = &language;
            bestCount = count;
        }
    }
    return best;
}

std::string mainFileOf(const std::vector<std::string>& sources) {
    if (sources.empty()) return {};
    // Sorting a copy by full path makes the choice independent of the order the files were given
    // in, also when several folders hold a main file.
    std::vector<std::string> sorted = sources;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& file : sorted) {
        std::string name = baseName(file);
        // "main." is five characters long, so the size test asks for something after the dot; the
        // * would also accept nothing there.
        if (name.size() > 5 && fnmatch("[mM][aA][iI][nN].*", name.c_str(), 0) == 0) return file;
    }
    return sorted.front();
}

std::optional<std::vector<std::string>> commandWords(const std::string& command, const CommandValues& values,
                                                     std::string& problem) {
    // Splitting comes before replacing, so a path with a blank in it remains one argument.
    std::optional<std::vector<std::string>> words = splitCommandWords(command);
    if (!words || words->empty()) {
        problem = "not a command: " + command;
        return std::nullopt;
    }
    std::vector<std::string> result;
    for (std::string& word : *words) {
        // {files} is expanded only as a word of its own, and to no words when the list is empty.
        // Joined to other text, as in -s{files}, it reaches replaceVariables and fails as an
        // unknown variable.
        if (word == "{files}") {
            result.insert(result.end(), values.files.begin(), values.files.end());
            continue;
        }
        if (!replaceVariables(word, values, problem)) return std::nullopt;
        result.push_back(word);
    }
    return result;
}

std::string missingTool(const Language& language) {
    // An empty compile command, or one that starts with a variable, yields no program name and is
    // passed over. The compiler is looked up first, so it is the one named when both are missing.
    for (const std::string* command : {&language.compile, &language.run}) {
        std::string program = literalProgram(*command);
        if (!program.empty() && programPath(program).empty()) {
            return language.name + " is not installed: no " + program + " in PATH";
        }
    }
    return {};
}

}  // namespace batchjudge
