#include "run_guard.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <new>

#include "checkbase/platform.h"
#include "child_start.h"

namespace adapter {

namespace {

constexpr int StopSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int IgnoredSignals[] = {SIGPIPE, SIGXFSZ};

volatile sig_atomic_t receivedStop = 0;
volatile sig_atomic_t checkerGroup = 0;
volatile sig_atomic_t messageFd = -1;
volatile sig_atomic_t faultExit = 1;

// A small text built without allocation, for the fault path.
struct FaultText {
    char bytes[160];
    std::size_t size = 0;
    void add(const char* text) {
        while (*text != '\0' && size < sizeof bytes) bytes[size++] = *text++;
    }
    void addNumber(int value) {
        char digits[12];
        int count = 0;
        unsigned magnitude = static_cast<unsigned>(value);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0 && count < 12);
        while (count > 0 && size < sizeof bytes) bytes[size++] = digits[--count];
    }
    std::string_view view() const { return {bytes, size}; }
};

[[noreturn]] void failHard(const char* what, int signal) {
    if (checkerGroup > 0) kill(-checkerGroup, SIGKILL);
    FaultText text;
    text.add("judge error: the adapter failed: ");
    text.add(what);
    if (signal != 0) text.addNumber(signal);
    text.add("\n");
    if (messageFd >= 0 && ftruncate(messageFd, 0) == 0) {
        lseek(messageFd, 0, SEEK_SET);
        checkbase::writeAllTo(messageFd, text.view());
    }
    checkbase::writeAllTo(STDERR_FILENO, "validator-adapter: ");
    checkbase::writeAllTo(STDERR_FILENO, text.view());
    _exit(faultExit);
}

void onFault(int signal) { failHard("signal ", signal); }

void onOutOfMemory() { failHard("out of memory", 0); }

void onStop(int signal) {
    int savedErrno = errno;
    if (receivedStop == 0) receivedStop = signal;
    if (checkerGroup > 0) {
        kill(-checkerGroup, signal);
        kill(-checkerGroup, SIGCONT);
    }
    errno = savedErrno;
}

// SIGCHLD only has to end a wait; waitid tells what happened.
void onChild(int) {}

void setHandler(int signal, void (*handler)(int), int flags) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int stop : StopSignals) sigaddset(&action.sa_mask, stop);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void installGuard(int judgeErrorExit) {
    faultExit = judgeErrorExit;
    for (int signal : IgnoredSignals) setHandler(signal, SIG_IGN, 0);
    // No SA_RESTART: a wait is interrupted and looked at again.
    for (int signal : StopSignals) setHandler(signal, onStop, 0);
    setHandler(SIGCHLD, onChild, SA_NOCLDSTOP);
    for (int signal : FaultSignals) setHandler(signal, onFault, static_cast<int>(SA_RESETHAND));
    std::set_new_handler(onOutOfMemory);
    // A mask inherited from the system must not keep a stop from coming.
    sigset_t set;
    sigemptyset(&set);
    for (int signal : StopSignals) sigaddset(&set, signal);
    sigaddset(&set, SIGCHLD);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void guardMessageFile(int fd) { messageFd = fd; }

void guardChecker(pid_t group) { checkerGroup = group; }

int stopSignal() { return receivedStop; }

std::string stopProblem(int signal) {
    const char* name = strsignal(signal);
    return "the adapter was stopped by signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "");
}

void endByStopSignal(int signal) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

void resetSignalsForChild() {
    constexpr int ChildEnd[] = {SIGCHLD};
    sigset_t none;
    sigemptyset(&none);
    resetSignals(StopSignals, std::size(StopSignals), none);
    resetSignals(FaultSignals, std::size(FaultSignals), none);
    resetSignals(IgnoredSignals, std::size(IgnoredSignals), none);
    resetSignals(ChildEnd, std::size(ChildEnd), none);
}

void holdSignals(HeldSignals& held) {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : StopSignals) sigaddset(&set, signal);
    sigaddset(&set, SIGCHLD);
    sigprocmask(SIG_BLOCK, &set, &held.previous);
}

void releaseSignals(const HeldSignals& held) { sigprocmask(SIG_SETMASK, &held.previous, nullptr); }

int waitWithSignals(const HeldSignals& held, pollfd* fds, nfds_t count, int timeoutMs) {
    timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    return ppoll(fds, count, timeoutMs < 0 ? nullptr : &limit, &held.previous);
}

}  // namespace adapter
