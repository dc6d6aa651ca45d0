// A measurement in a fresh process: the game owns the kernel and the program's globals, so a
// benchmark that starts it runs it in a child copy of this program and reads its figures back
// through a pipe.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Bench {

// Runs this program again with only the benchmark `child` and the environment word `variable` set
// to the pipe's write end (followed by "," and `argument` when one is given); reads the one T the
// child writes. False when the child wrote none.
template <class T>
bool MeasureInChild(const char* variable, const char* child, T& figures, const std::string& argument = {}) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string request = std::to_string(fds[1]);
        if (!argument.empty()) request += "," + argument;
        setenv(variable, request.c_str(), 1);
        const std::string filter = std::string("--benchmark_filter=^") + child;
        execl("/proc/self/exe", "masu_bench", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const bool read_ = pid >= 0 && read(fds[0], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return read_;
}

// In the child: writes the figures to the pipe that `variable` names and ends the process.
template <class T> [[noreturn]] void ReportToParent(const char* variable, const T& figures) {
    const int fd = std::atoi(std::getenv(variable));
    (void)!write(fd, &figures, sizeof figures);
    _exit(0);
}

} // namespace Bench
