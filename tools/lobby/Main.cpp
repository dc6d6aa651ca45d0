// masu-lobby: the lobby server that lets masu processes on one machine or a LAN form groups and
// relay their messages. Listens on 127.0.0.1 unless told otherwise.
//
//   masu-lobby [--address ADDRESS] [--port PORT]
//
// Port 0 picks a free port. The line "listening on ADDRESS:PORT" is printed once the server is up.
#include "net/steam/LobbyServer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) {
    g_stop = true;
}

int Usage() {
    std::fprintf(stderr, "usage: masu-lobby [--address ADDRESS] [--port PORT]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string address = "127.0.0.1";
    long port = 27600;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--address" && i + 1 < argc) {
            address = argv[++i];
        } else if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            port = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "masu-lobby: not a port: %s\n", argv[i]);
                return 2;
            }
        } else {
            return Usage();
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    net::STEAM::LobbyServer server;
    std::string error;
    if (!server.Listen(address, static_cast<std::uint16_t>(port), error)) {
        std::fprintf(stderr, "masu-lobby: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s:%u\n", address.c_str(), server.GetPort());
    std::fflush(stdout);
    server.Run(g_stop);
    return 0;
}
