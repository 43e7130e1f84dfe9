// Finding the tests of a folder in the layouts organisers use:
//
//   package   NAME.in with NAME.ans, in the folder itself or under
//             data/sample/ and data/secret/ (and their subfolders)
//   classic   01, 02, ... with 01.a, 02.a, ...
//   ejudge    001.dat with 001.ans
//
// Tests come in the layout's natural order: samples before secret tests,
// names by their text with runs of digits compared as numbers (2 before 10).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace batchjudge {

enum class Layout { Package, Classic, Ejudge };

std::string_view layoutName(Layout layout);
std::optional<Layout> layoutNamed(std::string_view name);

struct TestCase {
    std::string name;    // relative to the tests' root, without the extension
    std::string input;   // a path; empty when the test has no input file
    std::string answer;  // a path; empty when the test has no answer file
    // Given to a checker of the package format's protocol after its
    // feedback folder (testdata.yaml's output_validator_flags).
    std::vector<std::string> validatorFlags;
};

struct TestFolder {
    Layout layout = Layout::Package;
    std::vector<TestCase> tests;
    std::string problem;  // why the folder could not be read; empty when it could
};

// The walks of the folders given (tests, outputs, submissions). A link to
// a folder is followed when it leads inside one of them and to a folder no
// walk has entered yet; else it is left out, and said in notRun with the
// reason: nothing a folder holds is left out silently.
struct FolderWalk {
    std::vector<std::string> allowed;  // the real paths of the folders given
    std::vector<std::string> notRun;   // "PATH (a link to a folder outside the folders given: REAL)"
    std::set<std::pair<std::uint64_t, std::uint64_t>> entered;  // device and inode of each folder entered
};

// Looks at the folder's files to find the layout, unless one is forced.
TestFolder findTests(const std::string& folder, std::optional<Layout> forced, FolderWalk& walk);

// The files below a folder, as paths relative to it, in natural order;
// links to folders as the walk allows, what it leaves out in its notRun
// named after shown (a path to the folder, or empty: relative to it).
// Nothing, with the reason in failed, when a folder on the way cannot be
// read.
std::optional<std::vector<std::string>> filesBelow(const std::string& folder, const std::string& shown,
                                                   FolderWalk& walk, std::string& failed);

// True when a comes before b in natural order.
bool naturalLess(std::string_view a, std::string_view b);

}  // namespace batchjudge
