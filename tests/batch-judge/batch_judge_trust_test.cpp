// batch-judge against what a package, a program or the machine may do to
// it: links to folders in the folders given, FIFOs where files are looked
// for, a full scratch disk, programs that cannot be started, a stop while
// the folders are walked, and links planted in the --keep folder.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <thread>

#include <gtest/gtest.h>

#include "batch_judge_support.h"
#include "harness.h"

namespace {

using namespace batchtest;

// Runs batch-judge with its reports (the HTML page too when html) under a
// time limit: a run that waits for ever is killed (exit code 137) instead
// of hanging the tests.
Report judgeInTime(const Tree& tree, const std::vector<std::string>& arguments, bool html = false) {
    std::vector<std::string> all = {"-s", "KILL", "20", harness::checkerPath("batch-judge")};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::string json = tree.path("report.json");
    std::string junit = tree.path("report.xml");
    std::string page = tree.path("report.html");
    for (const std::string& file : {json, junit, page}) fs::remove(file);
    all.insert(all.end(), {"--json", json, "--junit", junit});
    if (html) all.insert(all.end(), {"--html", page});
    Report report;
    report.process = harness::runProgram("/usr/bin/timeout", all);
    std::ifstream jsonFile(json);
    if (jsonFile) report.json = Json::parse(jsonFile, nullptr, false);
    report.junit = fileText(junit);
    return report;
}

std::vector<std::string> junitNotRun(const std::string& junit) {
    pugi::xml_document document;
    std::vector<std::string> entries;
    if (!document.load_string(junit.c_str())) return entries;
    for (pugi::xml_node property :
         document.child("testsuites").child("testsuite").child("properties").children("property")) {
        if (std::string(property.attribute("name").value()) == "not_run")
            entries.push_back(property.attribute("value").value());
    }
    return entries;
}

// The paths of the entries left out, with the tree's folder for @.
std::vector<std::string> withTree(const Tree& tree, const std::vector<std::string>& entries) {
    std::vector<std::string> paths;
    for (std::string entry : entries) {
        for (std::size_t at = entry.find('@'); at != std::string::npos; at = entry.find('@')) {
            entry.replace(at, 1, fs::canonical(tree.path("")).string());
        }
        paths.push_back(entry);
    }
    return paths;
}

// A package p of a sample test (1) and a secret one (2), wherever the case
// puts the secret folder; the program c.sh prints 3 on the secret test, so
// a run that reaches it is a WA.
struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, its target
    bool submissions;  // --submissions p/submissions (c.sh in accepted/), else --run c.sh
    int exitCode;
    Rows rows;                        // of the run (of accepted/c.sh, with --submissions)
    std::vector<std::string> notRun;  // as every report lists them; @ is the tree's folder
};

TEST(FolderLinks, FollowedInsideRefusedOutsideNeverSilent) {
    LinkCase cases[] = {
        {"secret linked inside the package",
         {{"p/data/secret", "../real"}},
         false,
         1,
         {{"sample/1", "AC"}, {"secret/1", "WA"}},
         {}},
        {"secret linked outside the package",
         {{"p/data/secret", "../../real"}},
         false,
         2,
         {{"sample/1", "AC"}},
         {"@/p/data/secret (a link to a folder outside the folders given: @/real)"}},
        {"secret linked to nothing",
         {{"p/data/secret", "../nowhere"}},
         false,
         2,
         {{"sample/1", "AC"}},
         {"@/p/data/secret (a link that leads nowhere)"}},
        {"a loop inside the linked secret folder",
         {{"p/data/secret", "../real"}, {"p/real/loop", "."}},
         false,
         2,
         {{"sample/1", "AC"}, {"secret/1", "WA"}},
         {"@/p/data/secret/loop (a link to a folder walked already)"}},
        {"secret linked outside, with submissions",
         {{"p/data/secret", "../../real"}},
         true,
         2,
         {{"sample/1", "AC"}},
         {"@/p/data/secret (a link to a folder outside the folders given: @/real)"}},
        {"accepted linked inside the package",
         {{"p/submissions/accepted", "../real_acc"}},
         true,
         1,
         {{"sample/1", "AC"}, {"secret/1", "WA"}},
         {}},
        {"accepted linked outside the package",
         {{"p/submissions/accepted", "../../real_acc"}},
         true,
         2,
         {},
         {"accepted (a link to a folder outside the folders given: @/real_acc)"}},
    };
    const std::string wrong = "read n; [ $n = 2 ] && echo 3 || echo $n";
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        intTest(tree, "p/data/sample/1.in", "p/data/sample/1.ans", "1");
        intTest(tree, "p/real/1.in", "p/real/1.ans", "2");
        intTest(tree, "real/1.in", "real/1.ans", "2");
        tree.script("p/real_acc/c.sh", wrong);
        tree.script("real_acc/c.sh", wrong);
        tree.folder("p/submissions");
        bool acceptedLinked = false;
        for (const auto& [link, target] : c.links) {
            acceptedLinked = acceptedLinked || link == "p/submissions/accepted";
            fs::create_directory_symlink(target, tree.path(link));
        }
        if (!acceptedLinked) tree.script("p/submissions/accepted/c.sh", wrong);
        tree.script("p/submissions/wrong_answer/nine.sh", "echo 9");
        if (!fs::exists(tree.path("p/data/secret")) && !fs::is_symlink(tree.path("p/data/secret"))) {
            intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "2");
        }
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("p")};
        if (c.submissions) {
            arguments.insert(arguments.end(), {"--submissions", tree.path("p/submissions")});
        } else {
            arguments.insert(arguments.end(), {"--run", tree.path("p/submissions/accepted/c.sh")});
        }
        Report report = judgeInTime(tree, arguments, true);
        EXPECT_EQ(report.process.exitCode, c.exitCode) << report.process.console << report.process.errors;
        if (!report.json.is_object()) {
            ADD_FAILURE() << "no JSON report: " << report.process.errors;
            continue;
        }
        std::vector<std::string> notRun = withTree(tree, c.notRun);
        const Json& json = report.json;
        if (c.submissions) {
            Rows rows;
            for (const Json& submission : json.value("submissions", Json::array())) {
                if (submission["name"] == "accepted/c.sh") rows = rowsOf(submission);
            }
            EXPECT_EQ(rows, c.rows);
        } else {
            EXPECT_EQ(rowsOf(json), c.rows);
        }
        // Every report lists what was left out, with its reason.
        EXPECT_EQ(json.value("not_run", Json()), Json(notRun)) << json.dump();
        std::string html = fileText(tree.path("report.html"));
        for (const std::string& entry : notRun) {
            SCOPED_TRACE(entry);
            EXPECT_NE(report.process.console.find("\nnot run: " + entry + "\n"), std::string::npos)
                << report.process.console;
            EXPECT_NE(html.find("Not run: " + entry), std::string::npos);
        }
        EXPECT_EQ(junitNotRun(report.junit), notRun) << report.junit;
        std::string leftOut = notRun.size() == 1
                                  ? "batch-judge: 1 entry of the folders given left out (see \"not run\")\n"
                                  : std::string();
        EXPECT_EQ(report.process.errors.find("left out") != std::string::npos, !notRun.empty())
            << report.process.errors;
        if (!leftOut.empty()) {
            EXPECT_NE(report.process.errors.find(leftOut), std::string::npos);
        }
    }
}

// Every file batch-judge did not make is opened without waiting: a FIFO
// where a file is looked for is refused by name, and the run ends.
TEST(Fifos, RefusedNeverWaitedOn) {
    struct Case {
        const char* name;
        std::string fifo;                    // relative to the tree
        std::vector<std::string> arguments;  // after CHECKER TESTS
        const char* checkerName;
        int exitCode;
        std::string verdict;
        std::string comment;  // @ is the tree's folder
    } cases[] = {
        {"a test input, with --run",
         "t/1.in",
         {"--run", "/bin/cat"},
         "chk_int",
         1,
         "FAIL",
         "refused @/t/1.in: it is a FIFO, not a regular file"},
        {"a test input, with --input-name",
         "t/1.in",
         {"--run", "/bin/cat in.txt", "--input-name", "in.txt"},
         "chk_int",
         1,
         "FAIL",
         "refused @/t/1.in: it is a FIFO, not a regular file"},
        {"a test answer",
         "t/1.ans",
         {"--answers"},
         "chk_int",
         1,
         "FAIL",
         "refused @/t/1.ans: it is a FIFO, not a regular file"},
        {"an output, to a Kattis build",
         "o/1.out",
         {"@/o"},
         "kattis/chk_int",
         1,
         "FAIL",
         "refused @/o/1.out: it is a FIFO, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        intTest(tree, "t/1.in", "t/1.ans", "1");
        tree.put("o/1.out", "1\n");
        fs::remove(tree.path(c.fifo));
        ASSERT_EQ(mkfifo(tree.path(c.fifo).c_str(), 0644), 0);
        std::string root = tree.path("");
        root.pop_back();
        std::vector<std::string> arguments = {checker(c.checkerName), tree.path("t")};
        for (std::string argument : c.arguments) {
            if (argument.starts_with("@")) argument.replace(0, 1, root);
            arguments.push_back(argument);
        }
        Report report = judgeInTime(tree, arguments);
        EXPECT_EQ(report.process.exitCode, c.exitCode) << report.process.console << report.process.errors;
        if (!report.json.is_object()) {
            ADD_FAILURE() << "no JSON report";
            continue;
        }
        std::string comment = c.comment;
        comment.replace(comment.find('@'), 1, root);
        EXPECT_EQ(rowsOf(report.json), (Rows{{"1", c.verdict}}));
        EXPECT_EQ(rowNamed(report.json, "1")["comment"], comment);
    }
}

// A program that puts a FIFO in place of its own output: its output is no
// file, and --keep says why it kept none.
TEST(Fifos, AnOutputTurnedIntoAFifoIsNotKept) {
    Tree tree;
    intTest(tree, "t/1.in", "t/1.ans", "1");
    std::string program =
        tree.script("fifo.sh", "out=$(readlink /proc/$$/fd/1); rm -f \"$out\"; mkfifo \"$out\"; exec 1>/dev/null");
    std::string keep = tree.path("kept");
    Report report = judgeInTime(tree, {checker("chk_int"), tree.path("t"), "--run", program, "--keep", keep});
    EXPECT_EQ(report.process.exitCode, 1) << report.process.console << report.process.errors;
    const Json& row = rowNamed(report.json, "1");
    EXPECT_EQ(row["verdict"], "PE");
    std::string comment = row["comment"];
    EXPECT_TRUE(comment.starts_with("its output ")) << comment;
    EXPECT_NE(comment.find(" is a FIFO, not a regular file; not kept: "), std::string::npos) << comment;
    EXPECT_EQ(row["kept_output"], nullptr);
    EXPECT_EQ(row["kept_stderr"], keep + "/1.err");
    EXPECT_FALSE(fs::exists(keep + "/1.out"));
}

// Runs the shell command in a new user and mount namespace, where it may
// mount a file system of its own; nothing when the system allows none.
std::optional<harness::ProcessResult> inOwnMounts(const std::string& command) {
    if (!fs::exists("/usr/bin/unshare")) return std::nullopt;
    harness::ProcessResult probe =
        harness::runProgram("/usr/bin/unshare", {"--user", "--map-root-user", "--mount", "/bin/true"});
    if (probe.exitCode != 0) return std::nullopt;
    return harness::runProgram("/usr/bin/unshare", {"--user", "--map-root-user", "--mount", "/bin/sh", "-c", command});
}

// A TMPDIR with no room left: batch-judge's own scratch files cannot be
// written, which is the machine's fault, never the program's.
TEST(FullScratchDisk, IsAFailOfTheMachine) {
    Tree tree;
    intTest(tree, "t/1.in", "t/1.ans", "1");
    std::string full = tree.folder("full");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;  // after CHECKER TESTS
        std::string file;                    // the scratch file named, below the scratch folder of the test
    } cases[] = {
        {"the output of a correct program", {"--run", "/bin/cat"}, "/solution/output"},
        {"the input copied for --input-name",
         {"--run", "/bin/cat in.txt", "--input-name", "in.txt"},
         "/solution/in.txt"},
        {"the result file of the checker", {"--answers"}, "/result.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string command = "mount -t tmpfs -o size=64k tmpfs '" + full + "' && head -c 1M /dev/zero > '" + full +
                              "/fill' 2>/dev/null; TMPDIR='" + full + "' exec '" + harness::checkerPath("batch-judge") +
                              "' '" + checker("chk_int") + "' '" + tree.path("t") + "'";
        for (const std::string& argument : c.arguments) command += " '" + argument + "'";
        command += " --json '" + tree.path("report.json") + "'";
        std::optional<harness::ProcessResult> result = inOwnMounts(command);
        if (!result) GTEST_SKIP() << "no user namespaces to mount a small file system in";
        EXPECT_EQ(result->exitCode, 2) << result->console << result->errors;
        Json json = Json::parse(fileText(tree.path("report.json")), nullptr, false);
        EXPECT_EQ(rowsOf(json), (Rows{{"1", "FAIL"}}));
        std::string comment = rowNamed(json, "1")["comment"];
        std::string head = "the machine's fault: cannot write the scratch file " + full + "/batch-judge.";
        EXPECT_TRUE(comment.starts_with(head)) << comment;
        EXPECT_TRUE(comment.ends_with(c.file + ": No space left on device")) << comment;
        EXPECT_EQ(result->errors, "batch-judge: could not judge 1: " + comment + "\n");
    }
}

// A solution that cannot be started: the program and the cause are named,
// and the checker is not blamed.
TEST(UnstartableSolutions, NameTheProgramAndTheCause) {
    struct Case {
        const char* name;
        std::string script;  // the file's bytes
        bool executable;
        std::string cause;
    } cases[] = {
        {"a missing interpreter", "#!/no/such/python9\nprint(1)\n", true,
         "its #! line names the interpreter /no/such/python9, which does not exist"},
        {"a missing interpreter, not executable", "#!/no/such/python9\nprint(1)\n", false,
         "its #! line names the interpreter /no/such/python9, which does not exist"},
        {"a relative #! path", "#!sh\ncat\n", true,
         "its #! line names sh, not a path from the root: the system looks for it in the working folder, not in "
         "PATH"},
        {"a relative #! path, not executable", "#!sh\ncat\n", false,
         "its #! line names sh, not a path from the root: the system looks for it in the working folder, not in "
         "PATH"},
        {"CR LF after the interpreter's name", "#!/bin/sh\r\ncat\r\n", true,
         "its #! line ends in CR LF (saved with Windows line ends), so the system looks for an interpreter named "
         "/bin/sh with a CR at its end"},
        {"an interpreter that is no program", "#!@/notes.txt\ncat\n", true,
         "its #! line names the interpreter @/notes.txt, which is not an executable file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
        std::string notes = tree.put("notes.txt", "not a program\n");
        chmod(notes.c_str(), 0644);
        auto placed = [&](std::string text) {
            std::size_t at = text.find('@');
            if (at != std::string::npos) text.replace(at, 1, fs::path(notes).parent_path().string());
            return text;
        };
        std::string program = tree.put("p/submissions/accepted/x.sh", placed(c.script));
        chmod(program.c_str(), c.executable ? 0755 : 0644);
        std::string comment = "cannot start " + program + ": " + placed(c.cause);
        if (c.executable) {
            Report run = judgeInTime(tree, {checker("chk_int"), tree.path("p"), "--run", program});
            EXPECT_EQ(run.process.exitCode, 2) << run.process.console << run.process.errors;
            EXPECT_EQ(rowsOf(run.json), (Rows{{"secret/1", "FAIL"}}));
            EXPECT_EQ(rowNamed(run.json, "secret/1")["comment"], comment);
            EXPECT_EQ(run.process.errors, "batch-judge: could not judge secret/1: " + comment + "\n");
        }
        Report report =
            judgeInTime(tree, {checker("chk_int"), tree.path("p"), "--submissions", tree.path("p/submissions")});
        EXPECT_EQ(report.process.exitCode, 2) << report.process.console << report.process.errors;
        EXPECT_EQ(report.process.errors.find("the checker failed"), std::string::npos) << report.process.errors;
        EXPECT_EQ(report.process.errors, "batch-judge: could not judge accepted/x.sh: secret/1: " + comment + "\n");
        EXPECT_EQ(rowNamed(report.json["submissions"][0], "secret/1")["comment"], comment);
    }
}

std::size_t entriesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// A stop while the folders are walked ends batch-judge as one while the
// tests run: by its own exit, leaving no scratch folder behind. The signal
// comes the moment a scratch root appears in TMPDIR.
TEST(Stops, WhileTheFoldersAreWalkedLeaveNothing) {
    Tree tree;
    intTest(tree, "t/1.in", "t/1.ans", "1");
    struct Case {
        const char* name;
        std::string many;  // the folder of many files
        std::vector<std::string> arguments;
    } cases[] = {
        {"OUTPUTS", "o", {tree.path("o")}},
        {"the submissions folder", "s/wrong_answer", {"--submissions", tree.path("s")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.put("o/1.out", "1\n");
        tree.script("s/accepted/a.sh", "cat");
        fs::create_directories(tree.path(c.many));
        for (int i = 0; i < 50000; ++i) {
            std::ofstream(tree.path(c.many + "/f" + std::to_string(i) + ".txt"));
        }
        std::string scratch = tree.folder("scratch");
        std::vector<std::string> words = {harness::checkerPath("batch-judge"), checker("chk_int"), tree.path("t")};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        harness::setSanitizerOptions();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            setenv("TMPDIR", scratch.c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        bool signalled = false;
        int status = 0;
        for (int polls = 0; polls < 200000; ++polls) {
            if (waitpid(child, &status, WNOHANG) == child) break;
            if (entriesIn(scratch) > 0) {
                kill(child, SIGTERM);
                signalled = true;
                waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        EXPECT_TRUE(signalled) << "no scratch root appeared";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(entriesIn(scratch), 0u) << "a scratch folder is left in " << scratch;
        fs::remove_all(tree.path(c.many));
        fs::remove_all(scratch);
    }
}

// --keep writes beneath the folder given only: a link a program puts there
// leads nowhere, and a --keep that is no folder to write in is refused at
// the start.
TEST(KeepFolder, NeverWritesThroughLinks) {
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    std::string keep = tree.path("keep");
    std::string victim = tree.put("victim/secret/1.out", "precious\n");
    tree.script("p/submissions/wrong_answer/evil.sh", "mkdir -p '" + keep + "/wrong_answer'; ln -sfn '" +
                                                          tree.path("victim") + "' '" + keep +
                                                          "/wrong_answer/evil.sh'; echo 5");
    Report report = judgeInTime(
        tree, {checker("chk_int"), tree.path("p"), "--submissions", tree.path("p/submissions"), "--keep", keep});
    EXPECT_EQ(report.process.exitCode, 0) << report.process.console << report.process.errors;
    EXPECT_EQ(fileText(victim), "precious\n");
    EXPECT_EQ(fs::directory_iterator(tree.path("victim/secret"))->path().filename(), "1.out");
    const Json& row = rowNamed(report.json["submissions"][0], "secret/1");
    EXPECT_EQ(row["verdict"], "WA");
    EXPECT_EQ(row["kept_output"], nullptr);
    EXPECT_EQ(row["kept_stderr"], nullptr);
    EXPECT_NE(row["comment"].get<std::string>().find("; not kept: " + keep +
                                                     "/wrong_answer/evil.sh is not a folder (links there are not "
                                                     "followed)"),
              std::string::npos)
        << row["comment"];
}

TEST(KeepFolder, OneThatCannotHoldFilesIsAnErrorAtTheStart) {
    Tree tree;
    intTest(tree, "t/1.in", "t/1.ans", "1");
    std::string file = tree.put("file", "x\n");
    std::string dangling = tree.path("dangling");
    fs::create_symlink(tree.path("nowhere"), dangling);
    struct Case {
        const char* name;
        std::string keep;
        std::string reason;
    } cases[] = {
        {"a file", file, "batch-judge: --keep: " + file + " is not a folder\n"},
        {"a dangling link", dangling,
         "batch-judge: --keep: " + dangling + " is a symbolic link that leads nowhere (No such file or directory)\n"},
        {"/proc/self", "/proc/self", "batch-judge: --keep: cannot write in /proc/self: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::ProcessResult result =
            batchJudge({checker("chk_int"), tree.path("t"), "--run", "/bin/cat", "--keep", c.keep});
        EXPECT_EQ(result.exitCode, 2) << result.console;
        EXPECT_TRUE(result.errors.starts_with(c.reason)) << result.errors;
        EXPECT_EQ(result.console, "");
        EXPECT_FALSE(fs::exists(tree.path("nowhere")));
    }
}

}  // namespace
