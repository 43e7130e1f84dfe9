// A stand-in checker whose behaviour the test dictates:
//   fake_checker input output answer result
// The answer file's first line is an order, the rest its text:
//   N       the input file, when it exists, is copied to the result file;
//           the text is written to standard output; exit code N
//   kill    as N, then the checker ends itself by SIGKILL
//   echo N  the output file is copied to the result file; exit code N
//   sleep   the checker writes its process id to the file the text names
//           and waits until a signal ends it; SIGTERM, SIGINT and SIGHUP
//           are first written, by number, to that name + ".signal"
//   ignore  as sleep, but SIGTERM, SIGINT and SIGHUP are ignored
//   stop    as ignore, then the checker stops itself by SIGTTIN, as one
//           that reads a terminal from a background process group
//   fork    a child that keeps standard output open writes its process id
//           to the file the text names and sleeps a minute; the checker
//           copies the input file to the result file and exits 0
//   family  a child that holds none of the standard descriptors writes
//           its process id to the file the text names + ".child" and
//           sleeps a minute; then the checker writes its own
//           to the file the text names and waits until a signal ends it
//   orphan  as family, but the child is a grandchild whose parent has
//           ended: nobody's parent-death signal reaches it
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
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

bool writeFile(const char* path, const std::string& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    return std::fclose(file) == 0;
}

std::string signalFile;

void recordSignal(int signal) {
    int fd = open(signalFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char digits[4] = {static_cast<char>('0' + signal / 10), static_cast<char>('0' + signal % 10), '\n', 0};
    if (fd >= 0 && write(fd, signal < 10 ? digits + 1 : digits, signal < 10 ? 2 : 3) > 0) close(fd);
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 99;
    std::string orders;
    if (!readFile(argv[3], orders)) return 97;
    std::size_t lineEnd = orders.find('\n');
    std::string first = orders.substr(0, lineEnd);
    std::string text = lineEnd == std::string::npos ? std::string() : orders.substr(lineEnd + 1);
    if (first == "ignore" || first == "stop") {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_IGN);
        if (!writeFile(text.c_str(), std::to_string(getpid()))) return 96;
        if (first == "stop") raise(SIGTTIN);
        for (;;) pause();
    }
    if (first == "fork") {
        pid_t child = fork();
        if (child == 0) {
            writeFile(text.c_str(), std::to_string(getpid()));
            sleep(60);
            _exit(0);
        }
        // The child's pid is on disk before the checker ends.
        for (int i = 0; i < 5000; ++i) {
            std::string written;
            if (readFile(text.c_str(), written) && !written.empty()) break;
            usleep(1000);
        }
        std::string result;
        if (readFile(argv[1], result) && !writeFile(argv[4], result)) return 98;
        return 0;
    }
    if (first == "family" || first == "orphan") {
        const std::string childFile = text + ".child";
        pid_t child = fork();
        if (child == 0) {
            if (first == "orphan" && fork() != 0) _exit(0);
            // Holding none of the adapter's pipes, it keeps no reader waiting.
            for (int fd = 0; fd <= 2; ++fd) close(fd);
            writeFile(childFile.c_str(), std::to_string(getpid()));
            sleep(60);
            _exit(0);
        }
        for (int i = 0; i < 5000; ++i) {
            std::string written;
            if (readFile(childFile.c_str(), written) && !written.empty()) break;
            usleep(1000);
        }
        if (!writeFile(text.c_str(), std::to_string(getpid()))) return 96;
        for (;;) pause();
    }
    if (first == "sleep") {
        signalFile = text + ".signal";
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, recordSignal);
        if (!writeFile(text.c_str(), std::to_string(getpid()))) return 96;
        for (;;) pause();
    }
    const bool echo = first.rfind("echo ", 0) == 0;
    std::string result;
    if (readFile(argv[echo ? 2 : 1], result) && !writeFile(argv[4], result)) return 98;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (first == "kill") kill(getpid(), SIGKILL);
    return std::atoi(first.c_str() + (echo ? 5 : 0));
}
