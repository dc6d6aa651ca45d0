// An online group of machines as programs of their own: masu-lobby on a free port and two or three
// masu-gamepeer programs (the owner first, the members once the owner's group waits for them),
// each the whole game headless. Their outputs are read all the while; a machine that has not ended
// by the time limit is killed, and its output so far stays for the report.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace GroupMachines {

struct Machine {
    std::string name;
    pid_t pid = -1;
    int out = -1;
    // The write end of the machine's standard input; closing it lets a machine that has finished
    // leave the group.
    int in = -1;
    std::string text;
    int status = -1; // exit code; -1 killed or ended by a signal
    bool Running() const { return pid > 0; }
};

// Starts a program with its standard output and error in one pipe and its standard input on another.
inline Machine Spawn(const std::string& name, const std::vector<std::string>& args) {
    Machine machine;
    machine.name = name;
    int outs[2], ins[2];
    if (pipe(outs) != 0) return machine;
    if (pipe(ins) != 0) {
        close(outs[0]);
        close(outs[1]);
        return machine;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outs[1], 1);
        dup2(outs[1], 2);
        dup2(ins[0], 0);
        close(outs[0]);
        close(outs[1]);
        close(ins[0]);
        close(ins[1]);
        std::vector<char*> argv;
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(outs[1]);
    close(ins[0]);
    fcntl(outs[0], F_SETFL, O_NONBLOCK);
    machine.pid = pid;
    machine.out = outs[0];
    machine.in = ins[1];
    return machine;
}

inline void Drain(Machine& machine) {
    if (machine.out < 0) return;
    char buffer[4096];
    ssize_t got;
    while ((got = read(machine.out, buffer, sizeof buffer)) > 0)
        machine.text.append(buffer, static_cast<std::size_t>(got));
}

// Reads the output and notes whether the machine has ended.
inline void Poll(Machine& machine) {
    if (!machine.Running()) return;
    Drain(machine);
    int status = 0;
    if (waitpid(machine.pid, &status, WNOHANG) == machine.pid) {
        Drain(machine);
        machine.pid = -1;
        machine.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
}

inline void Kill(Machine& machine) {
    if (!machine.Running()) return;
    kill(machine.pid, SIGKILL);
    waitpid(machine.pid, nullptr, 0);
    Drain(machine);
    machine.pid = -1;
    machine.status = -1;
}

// The lines of the output that start with prefix.
inline std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

class Group {
public:
    // Each machine gives up after its own limit (and reports where it stands); one still running a
    // little later is killed. The machines are runs of program (a test tool of the build folder).
    explicit Group(std::chrono::seconds limit, std::string program = "masu-gamepeer")
        : m_limit(limit), m_program(std::move(program)) {
        const std::string dir = MASU_BUILD_DIR;
        m_lobby = Spawn("lobby", {dir + "/masu-lobby", "--port", "0"});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_lobby.text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            Drain(m_lobby);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const auto colon = m_lobby.text.rfind(':');
        if (colon != std::string::npos)
            m_address = "127.0.0.1:" + std::to_string(std::atoi(m_lobby.text.c_str() + colon + 1));
    }
    ~Group() {
        for (Machine& machine : machines)
            Kill(machine);
        if (m_lobby.Running()) kill(m_lobby.pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_lobby.Running() && std::chrono::steady_clock::now() < until) {
            Poll(m_lobby);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Kill(m_lobby);
        for (Machine* machine : All())
            for (int fd : {machine->out, machine->in})
                if (fd >= 0) close(fd);
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    bool HasLobby() const { return !m_address.empty(); }

    // Plays the group: the owner with ownerArgs, then (once its group waits) each member with its
    // arguments; runs until every machine has printed a line that ends(text) accepts for it, or has
    // exited, or the limit has passed. Then every machine's standard input is closed, and those
    // that do not end by themselves are killed.
    void Play(const std::vector<std::string>& ownerArgs, const std::vector<std::vector<std::string>>& memberArgs,
              const std::function<bool(const std::string&)>& ended) {
        const auto start = std::chrono::steady_clock::now();
        const auto limit = start + m_limit + std::chrono::seconds(10);
        machines.reserve(1 + memberArgs.size());
        // Each machine's own limit ends with the owner's, so that a member that hangs still reports.
        const auto left = [&] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(start + m_limit - std::chrono::steady_clock::now());
        };
        machines.push_back(Start("owner", "owner", ownerArgs, left()));
        bool membersStarted = false;
        for (;;) {
            for (Machine& machine : machines)
                Poll(machine);
            if (!membersStarted && !Lines(machines[0].text, "waiting room").empty()) {
                membersStarted = true;
                for (std::size_t i = 0; i < memberArgs.size(); ++i)
                    machines.push_back(Start("member " + std::to_string(i + 1), "member", memberArgs[i], left()));
            }
            bool waiting = !membersStarted && machines[0].Running();
            for (const Machine& machine : machines)
                if (machine.Running() && !ended(machine.text)) waiting = true;
            if (!waiting || std::chrono::steady_clock::now() >= limit) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (Machine& machine : machines)
            if (machine.in >= 0) {
                close(machine.in);
                machine.in = -1;
            }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (bool running = true; running && std::chrono::steady_clock::now() < until;) {
            running = false;
            for (Machine& machine : machines) {
                Poll(machine);
                running = running || machine.Running();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (Machine& machine : machines)
            Kill(machine);
    }

    // Every machine's output, for a failure message.
    std::string Logs() const {
        std::string out;
        for (const Machine& machine : machines)
            out += "==== " + machine.name + " (exit " + std::to_string(machine.status) + ")\n" + machine.text + "\n";
        return out;
    }

    std::vector<Machine> machines;
    double seconds = 0;

private:
    Machine Start(const std::string& name, const std::string& role, const std::vector<std::string>& extra,
                  std::chrono::milliseconds limit) {
        const std::string program = std::string(MASU_BUILD_DIR) + "/" + m_program;
        std::vector<std::string> args{program,
                                      "--lobby",
                                      m_address,
                                      "--role",
                                      role,
                                      "--timeout-ms",
                                      std::to_string(std::max<long long>(1000, limit.count()))};
        args.insert(args.end(), extra.begin(), extra.end());
        return Spawn(name, args);
    }
    std::vector<Machine*> All() {
        std::vector<Machine*> all{&m_lobby};
        for (Machine& machine : machines)
            all.push_back(&machine);
        return all;
    }

    std::chrono::seconds m_limit;
    std::string m_program;
    std::string m_address;
    Machine m_lobby;
};

} // namespace GroupMachines
