// A stand-in checker whose behaviour the test dictates:
//   fake_checker input output answer result
// The input file, when it exists, is copied to the result file as it is.
// The answer file's first line is the exit code, or "kill" to end by
// SIGKILL; the rest of it is written to standard output as it is.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool readFile(const char* path, std::string& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    std::fclose(file);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 99;
    std::string result;
    if (readFile(argv[1], result)) {
        std::FILE* file = std::fopen(argv[4], "wb");
        if (file == nullptr) return 98;
        std::fwrite(result.data(), 1, result.size(), file);
        std::fclose(file);
    }
    std::string orders;
    if (!readFile(argv[3], orders)) return 97;
    std::size_t lineEnd = orders.find('\n');
    std::string first = orders.substr(0, lineEnd);
    std::string console = lineEnd == std::string::npos ? std::string() : orders.substr(lineEnd + 1);
    std::fwrite(console.data(), 1, console.size(), stdout);
    std::fflush(stdout);
    if (first == "kill") kill(getpid(), SIGKILL);
    return std::atoi(first.c_str());
}
