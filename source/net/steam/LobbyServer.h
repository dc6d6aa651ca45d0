// The lobby server: a lobby core behind a TCP listener, so that masu processes on one machine or a
// LAN can find each other and relay their messages. One thread runs it; every client's frames,
// queues and counts are bounded by the limits of Wire.h, and a client that breaks them is dropped.
#pragma once

#include "net/steam/LobbyCore.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace net::STEAM {

class LobbyServer {
public:
    LobbyServer();
    ~LobbyServer();
    LobbyServer(const LobbyServer&) = delete;
    LobbyServer& operator=(const LobbyServer&) = delete;

    // Binds the listener ("127.0.0.1" unless told otherwise; port 0 picks a free one). False with a
    // message when that fails.
    bool Listen(const std::string& address, std::uint16_t port, std::string& error);
    std::uint16_t GetPort() const { return m_port; }
    // Serves until `stop` is set, waking at least every `tickMs` milliseconds to look at it.
    void Run(const std::atomic<bool>& stop, int tickMs = 50);
    // One round: waits at most `timeoutMs` for activity and serves it.
    void RunOnce(int timeoutMs);
    std::size_t ClientCount() const { return m_clients.size(); }

private:
    struct Client {
        int socket = -1;
        Wire::FrameBuffer in;
        std::vector<std::uint8_t> out;
        std::size_t outStart = 0;
        bool drop = false;
    };
    void Accept();
    void Read(LobbyCore::ClientId id, Client& client);
    void Write(Client& client);
    void DropMarked();

    LobbyCore m_core;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::map<LobbyCore::ClientId, Client> m_clients;
};

} // namespace net::STEAM
