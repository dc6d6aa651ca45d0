// The lobby server: a lobby core behind a TCP listener, so that masu processes on one machine or a
// LAN can find each other and relay their messages. One thread runs it; every client's frames,
// queues and counts are bounded by the limits of Wire.h and LobbyConfig, and a client that breaks
// them is dropped. Each turn of the poll loop serves every client a bounded share, so no client
// can hold the server for itself; connections that never say hello or fall silent are dropped.
#pragma once

#include "net/steam/LobbyConfig.h"
#include "net/steam/LobbyCore.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace net::STEAM {

class LobbyServer {
public:
    explicit LobbyServer(LobbyConfig config = {});
    ~LobbyServer();
    LobbyServer(const LobbyServer&) = delete;
    LobbyServer& operator=(const LobbyServer&) = delete;

    // Binds the listener ("127.0.0.1" unless told otherwise; port 0 picks a free one). False with a
    // message when that fails.
    bool Listen(const std::string& address, std::uint16_t port, std::string& error);
    std::uint16_t GetPort() const { return m_port; }
    // Serves until `stop` is set, waking at least every `tickMs` milliseconds to look at it.
    void Run(const std::atomic<bool>& stop, int tickMs = 50);
    // One turn: waits at most `timeoutMs` for activity (less when a deadline comes sooner) and
    // serves it.
    void RunOnce(int timeoutMs);
    // For the thread that runs the server: its clients, and the bytes queued for all of them.
    std::size_t ClientCount() const { return m_clients.size(); }
    std::size_t QueuedBytes() const { return m_queued; }

private:
    using TimePoint = LobbyConfig::TimePoint;
    struct Client {
        int socket = -1;
        Wire::FrameBuffer in;
        std::vector<std::uint8_t> out;
        std::size_t outStart = 0;
        bool drop = false;
        bool welcomed = false;
        TimePoint accepted{};
        TimePoint lastRequest{};
        TimePoint heldUntil{}; // nothing is read from the client before then
        std::size_t Queued() const { return out.size() - outStart; }
    };
    using ClientMap = std::map<LobbyCore::ClientId, Client>;

    void Queue(LobbyCore::ClientId id, std::vector<std::uint8_t> frame);
    void MarkDrop(Client& client);
    void Accept(TimePoint now);
    bool MakePlace();
    void Serve(LobbyCore::ClientId id, Client& client, bool readable, TimePoint now);
    void Write(Client& client);
    void CheckDeadlines(TimePoint now);
    TimePoint NextDeadline(TimePoint now) const;
    void Remove(ClientMap::iterator it);
    void DropMarked();

    LobbyConfig m_config;
    LobbyCore m_core;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    ClientMap m_clients;
    std::size_t m_queued = 0;
};

} // namespace net::STEAM
