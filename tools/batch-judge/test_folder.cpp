#include "test_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "error_text.h"

namespace batchjudge {

namespace {

struct Entry {
    std::string name;
    bool folder = false;  // a folder itself
    bool linkToFolder = false;
};

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder given is followed when it is a link; a link to a folder below
// it only as the walk allows (walkInto).
bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The entries of a folder in natural order; nothing, with errno set, when
// it cannot be read.
std::optional<std::vector<Entry>> entriesOf(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::vector<Entry> entries;
    int error = 0;
    for (;;) {
        errno = 0;  // readdir tells an error from the end only by errno
        // Each stream is read by one thread only, which is all readdir needs.
        dirent* item = readdir(dir);  // NOLINT(concurrency-mt-unsafe)
        if (item == nullptr) {
            error = errno;
            break;
        }
        Entry entry{item->d_name};
        if (entry.name == "." || entry.name == "..") continue;
        struct stat info {};
        std::string path = joinPath(folder, entry.name);
        if (lstat(path.c_str(), &info) == 0) {
            entry.folder = S_ISDIR(info.st_mode);
            entry.linkToFolder = S_ISLNK(info.st_mode) && isFolder(path);
        }
        entries.push_back(entry);
    }
    closedir(dir);
    if (error != 0) {
        errno = error;
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return naturalLess(a.name, b.name); });
    return entries;
}

// Whether the walk goes into the folder at path (shown as shown): a folder
// it has not entered yet, whose real path lies inside the folders given.
// When it does not, the reason is in the walk's notRun.
bool walkInto(FolderWalk& walk, const std::string& path, const std::string& shown, bool link) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (link) walk.notRun.push_back(shown + " (a link that leads nowhere)");
        return false;
    }
    char* real = realpath(path.c_str(), nullptr);
    std::string resolved = real != nullptr ? real : path;
    std::free(real);
    bool inside = std::any_of(walk.allowed.begin(), walk.allowed.end(), [&](const std::string& folder) {
        return resolved == folder || resolved.starts_with(folder.back() == '/' ? folder : folder + "/");
    });
    if (!inside) {
        walk.notRun.push_back(shown + " (a link to a folder outside the folders given: " + resolved + ")");
        return false;
    }
    std::pair<std::uint64_t, std::uint64_t> id{info.st_dev, info.st_ino};
    if (!walk.entered.insert(id).second) {
        walk.notRun.push_back(shown + (link ? " (a link to a folder walked already)" : " (a folder walked already)"));
        return false;
    }
    return true;
}

bool collectFiles(const std::string& root, const std::string& shownRoot, const std::string& relative,
                  std::vector<std::string>& files, FolderWalk& walk, std::string& failed) {
    std::string folder = relative.empty() ? root : joinPath(root, relative);
    std::optional<std::vector<Entry>> entries = entriesOf(folder);
    if (!entries) {
        failed = "cannot read the folder " + folder + ": " + errorText(errno);
        return false;
    }
    for (const Entry& entry : *entries) {
        std::string path = joinPath(relative, entry.name);
        if (!entry.folder && !entry.linkToFolder) {
            files.push_back(path);
        } else if (walkInto(walk, joinPath(root, path), joinPath(shownRoot, path), entry.linkToFolder) &&
                   !collectFiles(root, shownRoot, path, files, walk, failed)) {
            return false;
        }
    }
    return true;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How a layout names the two files of a test: the input is NAME + inputTail
// (a bare number in the classic layout), the answer NAME + answerTail.
struct Naming {
    std::string_view inputTail;
    std::string_view answerTail;
};

Naming namingOf(Layout layout) {
    switch (layout) {
        case Layout::Package: return {".in", ".ans"};
        case Layout::Classic: return {"", ".a"};
        case Layout::Ejudge: return {".dat", ".ans"};
    }
    return {".in", ".ans"};
}

// The test name a file stands for, and whether it is the input; nothing
// for a file that is no part of a test.
std::optional<std::pair<std::string, bool>> testFileOf(Layout layout, const std::string& path) {
    Naming naming = namingOf(layout);
    std::size_t slash = path.rfind('/');
    std::string_view base = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    std::string_view folder = std::string_view(path).substr(0, path.size() - base.size());
    for (bool input : {true, false}) {
        std::string_view tail = input ? naming.inputTail : naming.answerTail;
        if (!base.ends_with(tail)) continue;
        std::string_view stem = base.substr(0, base.size() - tail.size());
        if (stem.empty() || (layout == Layout::Classic && !allDigits(stem))) continue;
        if (layout == Layout::Classic && input && !tail.empty()) continue;
        return std::make_pair(std::string(folder) + std::string(stem), input);
    }
    return std::nullopt;
}

// The roots a package keeps its tests in: data/sample and data/secret
// when there is a data folder (or sample and secret in the folder itself),
// else the folder. With a walk, a root is one it may go into; without
// one, every folder there counts (for telling the layout).
std::vector<std::string> packageRoots(const std::string& folder, FolderWalk* walk) {
    std::vector<std::string> roots;
    for (const char* base : {"data/", ""}) {
        bool seen = false;
        for (const char* group : {"sample", "secret"}) {
            std::string relative = std::string(base) + group;
            std::string path = joinPath(folder, relative);
            struct stat info {};
            if (lstat(path.c_str(), &info) != 0) continue;
            bool link = S_ISLNK(info.st_mode);
            if (!S_ISDIR(info.st_mode) && !link) continue;
            seen = true;
            if (walk == nullptr ? isFolder(path) : walkInto(*walk, path, path, link)) roots.push_back(relative);
        }
        if (seen) return roots.empty() ? std::vector<std::string>{} : roots;
    }
    return {""};
}

bool gatherTests(const std::string& folder, Layout layout, std::vector<TestCase>& tests, FolderWalk& walk,
                 std::string& failed) {
    std::vector<std::string> roots =
        layout == Layout::Package ? packageRoots(folder, &walk) : std::vector<std::string>{""};
    for (const std::string& root : roots) {
        std::vector<std::string> files;
        if (root.empty()) {
            // Only the folder itself: its subfolders are no part of these layouts.
            std::optional<std::vector<Entry>> entries = entriesOf(folder);
            if (!entries) {
                failed = "cannot read the folder " + folder + ": " + errorText(errno);
                return false;
            }
            for (const Entry& entry : *entries) {
                if (!entry.folder && !entry.linkToFolder) files.push_back(entry.name);
            }
        } else if (!collectFiles(joinPath(folder, root), joinPath(folder, root), "", files, walk, failed)) {
            return false;
        }
        // Named after the group: "sample/1", "secret/1".
        std::size_t slash = root.rfind('/');
        std::string prefix =
            root.empty() ? std::string() : root.substr(slash == std::string::npos ? 0 : slash + 1) + "/";
        std::map<std::string, TestCase, bool (*)(std::string_view, std::string_view)> found(
            [](std::string_view a, std::string_view b) { return naturalLess(a, b); });
        for (const std::string& file : files) {
            std::optional<std::pair<std::string, bool>> part = testFileOf(layout, file);
            if (!part) continue;
            TestCase& test = found[part->first];
            test.name = prefix + part->first;
            std::string path = joinPath(root.empty() ? folder : joinPath(folder, root), file);
            (part->second ? test.input : test.answer) = path;
        }
        for (auto& [name, test] : found) tests.push_back(std::move(test));
    }
    return true;
}

// Which layouts the folder's own files look like.
std::vector<Layout> layoutsSeen(const std::string& folder, std::string& failed) {
    std::vector<Layout> seen;
    std::optional<std::vector<Entry>> entries = entriesOf(folder);
    if (!entries) {
        failed = "cannot read the folder " + folder + ": " + errorText(errno);
        return seen;
    }
    bool package = packageRoots(folder, nullptr) != std::vector<std::string>{""};
    bool classic = false;
    bool ejudge = false;
    for (const Entry& entry : *entries) {
        if (entry.folder || entry.linkToFolder) continue;
        std::string_view name = entry.name;
        package = package || (name.ends_with(".in") && name.size() > 3);
        ejudge = ejudge || (name.ends_with(".dat") && name.size() > 4);
        classic = classic || allDigits(name) || (name.ends_with(".a") && allDigits(name.substr(0, name.size() - 2)));
    }
    if (package) seen.push_back(Layout::Package);
    if (classic) seen.push_back(Layout::Classic);
    if (ejudge) seen.push_back(Layout::Ejudge);
    return seen;
}

// Compares two runs of digits by their value, then by their length.
int compareNumbers(std::string_view a, std::string_view b) {
    std::string_view valueA = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    std::string_view valueB = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    if (valueA.size() != valueB.size()) return valueA.size() < valueB.size() ? -1 : 1;
    int byValue = valueA.compare(valueB);
    if (byValue != 0) return byValue;
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view layoutName(Layout layout) {
    switch (layout) {
        case Layout::Package: return "package";
        case Layout::Classic: return "classic";
        case Layout::Ejudge: return "ejudge";
    }
    return "package";
}

std::optional<Layout> layoutNamed(std::string_view name) {
    for (Layout layout : {Layout::Package, Layout::Classic, Layout::Ejudge}) {
        if (layoutName(layout) == name) return layout;
    }
    return std::nullopt;
}

bool naturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            std::size_t endB = j;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            int order = compareNumbers(a.substr(i, endA - i), b.substr(j, endB - j));
            if (order != 0) return order < 0;
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

std::optional<std::vector<std::string>> filesBelow(const std::string& folder, const std::string& shown,
                                                   FolderWalk& walk, std::string& failed) {
    std::vector<std::string> files;
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) walk.entered.insert({info.st_dev, info.st_ino});
    if (!collectFiles(folder, shown, "", files, walk, failed)) return std::nullopt;
    return files;
}

TestFolder findTests(const std::string& folder, std::optional<Layout> forced, FolderWalk& walk) {
    TestFolder result;
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        result.problem = "the tests folder " + folder + " is not a folder";
        return result;
    }
    walk.entered.insert({info.st_dev, info.st_ino});
    if (forced) {
        result.layout = *forced;
    } else {
        std::vector<Layout> seen = layoutsSeen(folder, result.problem);
        if (!result.problem.empty()) return result;
        if (seen.empty()) {
            result.problem = "no tests in " + folder +
                             " (looked for NAME.in and NAME.ans, data/sample and data/secret, "
                             "01 and 01.a, 001.dat and 001.ans)";
            return result;
        }
        if (seen.size() > 1) {
            std::string names;
            for (Layout layout : seen) names += (names.empty() ? "" : ", ") + std::string(layoutName(layout));
            result.problem = folder + " holds tests of several layouts (" + names + "); choose one with --layout";
            return result;
        }
        result.layout = seen.front();
    }
    if (!gatherTests(folder, result.layout, result.tests, walk, result.problem)) return result;
    if (result.tests.empty()) {
        result.problem = "no tests of the " + std::string(layoutName(result.layout)) + " layout in " + folder;
        for (const std::string& entry : walk.notRun) result.problem += "; not run: " + entry;
    }
    return result;
}

}  // namespace batchjudge
