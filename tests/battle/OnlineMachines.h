// Two machines as programs of their own: masu-lobby on a free port and two masu-battlepeer
// programs (owner and member), each the whole game headless; their outputs once both have ended.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace OnlineMachines {

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;
    int status = -1; // exit code; -1 killed at the time limit or by a signal
};

// Starts a program with its standard output and error in one pipe.
inline Child Spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    return {pid, fds[0], {}, -1};
}

inline void Drain(Child& child) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(child.out, buffer, sizeof buffer)) > 0)
        child.text.append(buffer, static_cast<std::size_t>(got));
}

// Waits for all children at once (each one's output read all the while); those still running at
// the limit are killed.
inline void WaitAll(std::vector<Child*> children, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool running = false;
        for (Child* child : children) {
            if (child->pid < 0) continue;
            Drain(*child);
            int status = 0;
            if (waitpid(child->pid, &status, WNOHANG) == child->pid) {
                Drain(*child);
                child->pid = -1;
                child->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else {
                running = true;
            }
        }
        if (!running || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (Child* child : children) {
        if (child->pid < 0) continue;
        kill(child->pid, SIGKILL);
        waitpid(child->pid, nullptr, 0);
        Drain(*child);
        child->pid = -1;
        child->status = -1;
    }
}

// The line of the output that starts with prefix, or "".
inline std::string LineStarting(const std::string& text, const std::string& prefix) {
    std::size_t at = text.rfind("\n" + prefix);
    if (at != std::string::npos)
        ++at;
    else if (text.rfind(prefix, 0) == 0)
        at = 0;
    else
        return "";
    return text.substr(at, text.find('\n', at) - at);
}

// The entries of a digest section (" | name ... | ").
inline std::vector<std::string> DigestSection(const std::string& digest, const std::string& name) {
    std::vector<std::string> entries;
    const std::size_t from = digest.find(" | " + name);
    if (from == std::string::npos) return entries;
    const std::size_t begin = from + 3 + name.size();
    const std::size_t to = digest.find(" | ", begin);
    std::istringstream in(digest.substr(begin, to == std::string::npos ? std::string::npos : to - begin));
    for (std::string entry; in >> entry;)
        entries.push_back(entry);
    return entries;
}

// A lobby on a free port and the two machines, each with the arguments of its role; the outputs
// once both have ended.
class TwoMachines {
public:
    // Each machine gives up after 90 s (a patient hand's battle takes half a minute on a sanitized
    // build when many test programs share the processors); one that has not ended 3 s later is
    // killed.
    static constexpr auto kLimit = std::chrono::seconds(93);

    TwoMachines() {
        const std::string dir = MASU_BUILD_DIR;
        m_lobby = Spawn({dir + "/masu-lobby", "--port", "0"});
        // A sanitized lobby on a loaded machine may take seconds to print its port.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_lobby.text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            Drain(m_lobby);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto colon = m_lobby.text.rfind(':');
        if (colon != std::string::npos)
            address = "127.0.0.1:" + std::to_string(std::atoi(m_lobby.text.c_str() + colon + 1));
    }
    ~TwoMachines() {
        if (m_lobby.pid > 0) {
            kill(m_lobby.pid, SIGTERM);
            WaitAll({&m_lobby}, std::chrono::seconds(5));
        }
        for (Child* child : {&m_lobby, &owner, &member})
            if (child->out >= 0) close(child->out);
    }

    void Run(const std::vector<std::string>& ownerArgs, const std::vector<std::string>& memberArgs) {
        const std::string program = std::string(MASU_BUILD_DIR) + "/masu-battlepeer";
        const auto start = [&](const char* role, const std::vector<std::string>& extra) {
            std::vector<std::string> args{program, "--lobby", address, "--role", role, "--timeout-ms", "90000"};
            args.insert(args.end(), extra.begin(), extra.end());
            return Spawn(args);
        };
        owner = start("owner", ownerArgs);
        member = start("member", memberArgs);
        WaitAll({&owner, &member}, kLimit);
    }

    std::string address;
    Child owner, member;

private:
    Child m_lobby;
};

} // namespace OnlineMachines
