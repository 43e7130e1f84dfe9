// measure BATCH REPEATS COMMAND ARG...
// Runs the command BATCH times in a row, REPEATS times over, and prints the
// median time of one batch in seconds and the largest resident set of any
// run in KiB. The command's standard output and error go to /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: measure BATCH REPEATS COMMAND ARG...\n");
        return 2;
    }
    int batch = std::atoi(argv[1]);
    int repeats = std::atoi(argv[2]);
    char** command = argv + 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<double> times;
    long maxResident = 0;
    for (int r = 0; r < repeats; ++r) {
        auto start = std::chrono::steady_clock::now();
        for (int b = 0; b < batch; ++b) {
            pid_t child;
            if (posix_spawn(&child, command[0], &actions, nullptr, command, environ) != 0) {
                std::perror("posix_spawn");
                return 1;
            }
            int status;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            maxResident = std::max(maxResident, usage.ru_maxrss);
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("%.6f %ld\n", times[times.size() / 2], maxResident);
}
