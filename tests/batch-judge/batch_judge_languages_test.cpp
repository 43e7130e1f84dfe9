// The table of languages (the built-in one and a user's over it), finding
// a program's language, the words of its commands, and what a package's
// problem.yaml and testdata.yaml say of judging it.
#include <gtest/gtest.h>

#include <fstream>

#include "batch_judge_support.h"
#include "languages.h"
#include "problem_config.h"

namespace {

using batchjudge::Language;
using batchtest::Tree;
using Words = std::vector<std::string>;

// Checks how a table of languages is loaded, matched against a program's files and turned into
// command words, and then how a problem package's settings are read. The language tests start from
// loadLanguages, with an empty path for the built-in table or a written YAML file laid over it.
// The package tests write problem.yaml and testdata.yaml into a temporary Tree and query the
// ProblemConfig read from it. Loaders and commandWords share one convention: an empty optional
// means refusal, and the reason is left in the problem string passed in.
std::vector<Language> builtIn() {
    std::string problem;
    std::optional<std::vector<Language>> languages = batchjudge::loadLanguages("", problem);
    // A fatal assertion needs a function that returns void, so this one records the failure and
    // lets the next line hand back an empty table.
    EXPECT_TRUE(languages) << problem;
    return languages.value_or(std::vector<Language>{});
}

TEST(Languages, TheBuiltInTableHasTheUsualOnes) {
    std::vector<Language> languages = builtIn();
    // Checks for presence alone, so further languages in the table do not break the test.
    for (const char* id : {"c", "cpp", "python3", "java", "kotlin", "javascript"}) {
        EXPECT_TRUE(std::any_of(languages.begin(), languages.end(), [&](const Language& l) { return l.id == id; }))
            << id;
    }
}

TEST(Languages, AProgramIsOfTheLanguageMostOfItsFilesAreOf) {
    Tree tree;
    tree.put("a.py", "print(1)\n");
    tree.put("b.py", "print(2)\n");
    tree.put("c.cpp", "int main() {}\n");
    tree.put("d.h", "\n");
    tree.put("Main.java", "class Main {}\n");
    tree.put("notes.txt", "\n");
    tree.put("x.c", "int main(void) { return 0; }\n");
    tree.put("y.cc", "int main() {}\n");
    tree.put("old.py", "#!/usr/bin/env python2\nprint 1\n");
    std::vector<Language> languages = builtIn();
    struct Case {
        const char* name;
        Words files;
        // The tie case has one file of C and one of C++, so the count cannot decide and priority
        // does.
        std::string language;  // empty: none
    } cases[] = {
        {"one Python file", {"a.py"}, "python3"},
        {"C++ with a header", {"c.cpp", "d.h"}, "cpp"},
        {"Java", {"Main.java"}, "java"},
        {"two Python files beat one of C++", {"a.py", "b.py", "c.cpp"}, "python3"},
        {"a tie goes to the higher priority", {"x.c", "y.cc"}, "cpp"},
        {"no source at all", {"notes.txt", "d.h"}, ""},
        {"a first line that names Python 2", {"old.py"}, "python2"},
        {"Python 3 for a file without that line", {"old.py", "a.py"}, "python3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Words paths;
        for (const std::string& file : c.files) paths.push_back(tree.path(file));
        const Language* found = batchjudge::detectLanguage(languages, paths);
        // A null result stands for no language and is mapped to the empty string the table uses
        // for it.
        EXPECT_EQ(found == nullptr ? std::string() : found->id, c.language);
    }
}

// Without a main file the first path in sorted order is taken, not the first one listed: b.py,
// a.py gives a.py. In the last case domain.py contains "main." but not at its start, so b.py is
// the answer by order.
TEST(Languages, TheEntryPoint) {
    EXPECT_EQ(batchjudge::mainFileOf({"/p/b.py"}), "/p/b.py");
    EXPECT_EQ(batchjudge::mainFileOf({"/p/b.py", "/p/Main.py", "/p/a.py"}), "/p/Main.py");
    EXPECT_EQ(batchjudge::mainFileOf({"/p/b.py", "/p/a.py"}), "/p/a.py");
    EXPECT_EQ(batchjudge::mainFileOf({"/p/domain.py", "/p/b.py"}), "/p/b.py") << "main.* only from the start";
}

// The template is split into words as a shell would, yet a value put in does not split again:
// {path} holds a blank and remains one word. {files} is the exception that grows into one word per
// file. A variable may also sit inside a word, as in -Xmx{memlim}m, which becomes -Xmx512m.
TEST(Languages, CommandWordsWithTheirVariables) {
    batchjudge::CommandValues values;
    // The blank in the folder name is what shows whether a substituted value is wrongly split.
    values.path = "/b/x y";
    values.files = {"/b/x y/A.java", "/b/x y/B.java"};
    values.binary = "/b/x y/program";
    // {mainclass} is derived from this path by dropping folder and extension, which gives A.
    values.mainfile = "/b/x y/A.java";
    values.memoryMiB = 512;
    struct Case {
        const char* name;
        const char* command;
        // Empty where the command must be refused.
        std::optional<Words> words;
    } cases[] = {
        {"each file a word", "javac -d {path} {files}",
         Words{"javac", "-d", "/b/x y", "/b/x y/A.java", "/b/x y/B.java"}},
        {"classes and memory", "java -Xmx{memlim}m -cp {path} {mainclass}",
         Words{"java", "-Xmx512m", "-cp", "/b/x y", "A"}},
        {"quoted as a shell would", "node \"{mainfile}\"", Words{"node", "/b/x y/A.java"}},
        {"the binary", "{binary}", Words{"/b/x y/program"}},
        {"capitalised", "kotlin {Mainclass}Kt", Words{"kotlin", "AKt"}},
        {"an unknown variable", "run {nothing}", std::nullopt},
        {"an open quote", "run 'x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_EQ(batchjudge::commandWords(c.command, values, problem), c.words);
        // The problem text must be set exactly when no words are returned, so a caller may go by
        // either.
        EXPECT_EQ(problem.empty(), c.words.has_value()) << problem;
    }
}

// A fault in one entry refuses the whole table instead of dropping that entry. The rules are
// checked on the merged result: an entry for c that gives nothing but a priority is a fault when
// another language already has that number, while a new language must bring its own run command.
TEST(Languages, AUserTableOverTheBuiltInOne) {
    Tree tree;
    struct Case {
        const char* name;
        std::string yaml;
        // A part of the expected message, looked for anywhere in it, so the text around it is free
        // to change.
        std::string problem;  // empty: read
    } cases[] = {
        {"a field replaced", "python3:\n  run: 'python3 -S \"{mainfile}\"'\n", ""},
        {"a language added", "shell:\n  name: Shell\n  priority: 5\n  files: '*.sh'\n  run: 'sh \"{mainfile}\"'\n", ""},
        {"an empty file", "", ""},
        {"an unknown key", "c:\n  flags: -O3\n", "language c: unknown key flags"},
        {"a key that is no language key", "C++:\n  name: x\n", "\"C++\" is not a language key"},
        {"a language without a run command", "rexx:\n  name: Rexx\n  priority: 7\n  files: '*.rexx'\n",
         "language rexx: no run command"},
        {"an unknown variable", "c:\n  run: '{program}'\n", "language c: unknown variable {program}"},
        {"two entry points", "c:\n  run: '{binary} {mainfile}'\n", "exactly one of {binary}"},
        {"a priority taken", "c:\n  priority: 1000\n", "two languages have the priority 1000"},
        {"not YAML", "c: [\n", "languages.yaml"},
        {"not a map", "- c\n", "not a map of languages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = tree.put("languages.yaml", c.yaml);
        std::string problem;
        std::optional<std::vector<Language>> languages = batchjudge::loadLanguages(file, problem);
        EXPECT_EQ(languages.has_value(), c.problem.empty()) << problem;
        if (!c.problem.empty()) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
    // The table above shows just that a replaced field is accepted. This second load looks at the
    // merged entry itself: the new run command is in, and the built-in name is still there.
    std::string problem;
    std::string file = tree.put("languages.yaml", "python3:\n  run: 'python3 -S \"{mainfile}\"'\n");
    std::vector<Language> languages = batchjudge::loadLanguages(file, problem).value();
    auto python = std::find_if(languages.begin(), languages.end(), [](const Language& l) { return l.id == "python3"; });
    // Fatal, since the lines below dereference the iterator.
    ASSERT_NE(python, languages.end());
    EXPECT_EQ(python->run, "python3 -S \"{mainfile}\"");
    EXPECT_EQ(python->name, "Python 3") << "the fields not named stay";
}

// The tool looked for is the first word of the compile command. The run command here is {binary},
// a program that does not exist before compiling, and it is not reported as missing. An empty
// string means that nothing is missing.
TEST(Languages, ALanguageWhoseToolsAreMissing) {
    Language language;
    language.name = "Nothing";
    language.compile = "no-such-compiler-here {files}";
    language.run = "{binary}";
    EXPECT_EQ(batchjudge::missingTool(language), "Nothing is not installed: no no-such-compiler-here in PATH");
    language.compile = "sh -c true";
    EXPECT_EQ(batchjudge::missingTool(language), "");
}

// The format version picks the defaults: multiplier 5 and margin 2 for legacy, 2 and 1.5 for
// 2023-07. It also decides where the limits are found: time_multiplier and time_safety_margin in
// legacy, ac_to_time_limit and time_limit_to_tle under time_multipliers in 2023-07. A package
// without a version, or without the file, counts as legacy.
TEST(ProblemConfig, BothFormatsAndTheirDefaults) {
    struct Case {
        const char* name;
        std::string yaml;
        bool legacy;
        // Empty when the package states no time limit of its own.
        std::optional<double> timeLimit;
        double multiplier;
        double margin;
        std::uint64_t memory;
    } cases[] = {
        {"no problem.yaml", "", true, std::nullopt, 5, 2, 1024},
        {"legacy by default", "name: x\n", true, std::nullopt, 5, 2, 1024},
        {"legacy limits",
         "problem_format_version: legacy\nlimits:\n  time_multiplier: 3\n  time_safety_margin: 1.5\n  memory: 512\n",
         true, std::nullopt, 3, 1.5, 512},
        {"2023-07 defaults", "problem_format_version: 2023-07\n", false, std::nullopt, 2, 1.5, 1024},
        {"2023-07 limits",
         "problem_format_version: 2023-07-draft\nlimits:\n  time_limit: 2.5\n  memory: 256\n"
         "  time_multipliers:\n    ac_to_time_limit: 3\n    time_limit_to_tle: 2\n",
         false, 2.5, 3, 2, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.folder("p");
        // An empty text stands for no file at all, which is why the folder is made separately
        // above.
        if (!c.yaml.empty()) tree.put("p/problem.yaml", c.yaml);
        std::string problem;
        std::optional<batchjudge::ProblemConfig> config = batchjudge::readProblemConfig(tree.path("p"), problem);
        ASSERT_TRUE(config) << problem;
        EXPECT_EQ(config->legacy, c.legacy);
        EXPECT_EQ(config->timeLimit, c.timeLimit);
        // Exact comparison is sound here, as the numbers in the table have exact binary forms.
        EXPECT_EQ(config->timeMultiplier, c.multiplier);
        EXPECT_EQ(config->safetyMargin, c.margin);
        EXPECT_EQ(config->memoryMiB, c.memory);
    }
}

// Unlike a missing file, a faulty one does not fall back to the defaults: the whole configuration
// is refused, even if one value alone is wrong.
TEST(ProblemConfig, MalformedOnes) {
    struct Case {
        const char* name;
        std::string yaml;
        std::string problem;
    } cases[] = {
        {"not YAML", "limits: [\n", "problem.yaml"},
        {"a memory limit in words", "limits:\n  memory: lots\n", "memory is not a value of the kind it needs"},
        {"an unknown version", "problem_format_version: 2099-01\n", "is not one batch-judge knows"},
        {"a multiplier of 0", "limits:\n  time_multiplier: 0\n", "not above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.put("p/problem.yaml", c.yaml);
        std::string problem;
        EXPECT_FALSE(batchjudge::readProblemConfig(tree.path("p"), problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// The limit is the slowest time multiplied, then rounded up to a multiple of the resolution. 0.3 s
// times 5 is 1.5, which becomes 2 at a resolution of 1; 0.6 s times 2 is 1.2, which becomes 1.5 at
// a resolution of 0.5. A product already on a multiple, such as 1.5 times 2, is not raised
// further.
TEST(ProblemConfig, TheTimeLimitFromTheSlowestAcceptedRun) {
    struct Case {
        const char* name;
        double multiplier;
        double resolution;
        double slowest;
        double limit;
    } cases[] = {
        {"at least one resolution", 5, 1, 0.01, 1},
        {"rounded up", 5, 1, 0.3, 2},
        {"exact", 2, 1, 1.5, 3},
        {"a finer resolution", 2, 0.5, 0.6, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batchjudge::ProblemConfig config;
        config.timeMultiplier = c.multiplier;
        config.timeResolution = c.resolution;
        // Allows for a few units of rounding in the last place, since 0.3 and 0.6 have no exact
        // binary form.
        EXPECT_DOUBLE_EQ(batchjudge::timeLimitFor(config, c.slowest), c.limit);
    }
}

// The search goes from the asked folder upwards to the first file that names flags, and ends at
// problem.yaml's validator_flags. Flags found nearer replace those further up and are not joined
// to them: group2 gets its own two words and nothing from secret. Flags may be one string, split
// at blanks, or a YAML list.
TEST(ProblemConfig, ValidatorFlagsFromTheNearestTestdataYaml) {
    Tree tree;
    tree.put("p/problem.yaml", "validator_flags: float_tolerance 1e-6\n");
    tree.put("p/data/secret/testdata.yaml", "output_validator_flags: case_sensitive space_change_sensitive\n");
    tree.put("p/data/secret/group2/testdata.yaml", "output_validator_flags: [float_absolute_tolerance, '0.5']\n");
    tree.put("p/data/secret/group3/testdata.yaml", "on_reject: continue\n");
    std::string problem;
    batchjudge::ProblemConfig config = batchjudge::readProblemConfig(tree.path("p"), problem).value();
    // The parentheses around Words keep the macro from taking the comma inside the braces as the
    // start of another argument.
    EXPECT_EQ(batchjudge::validatorFlagsFor(config, "data/sample"), (Words{"float_tolerance", "1e-6"}));
    EXPECT_EQ(batchjudge::validatorFlagsFor(config, "data/secret"),
              (Words{"case_sensitive", "space_change_sensitive"}));
    // The tree holds no group1 folder; the answer comes from secret above it.
    EXPECT_EQ(batchjudge::validatorFlagsFor(config, "data/secret/group1"),
              (Words{"case_sensitive", "space_change_sensitive"}));
    EXPECT_EQ(batchjudge::validatorFlagsFor(config, "data/secret/group2"), (Words{"float_absolute_tolerance", "0.5"}));
    EXPECT_EQ(batchjudge::validatorFlagsFor(config, "data/secret/group3"),
              (Words{"case_sensitive", "space_change_sensitive"}))
        << "a testdata.yaml without flags gives none of its own";
}

}  // namespace
