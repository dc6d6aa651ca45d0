// The limits a lobby server keeps to stay fair and out of reach of slow, flooding or guessing
// clients. The defaults are the production values; tests shorten the times, and may bring their
// own clock.
#pragma once

#include "net/steam/Wire.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace net::STEAM {

struct LobbyConfig {
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    // Places. A connection that has not said hello holds one of at most maxClients - helloReserve
    // places; when a newcomer finds no place, the oldest connection that has not said hello yet
    // makes room for it.
    std::size_t maxClients = Wire::kMaxClients; // at most Wire::kMaxClients
    std::size_t helloReserve = 16;
    // A connection that has not said hello by then is dropped.
    std::chrono::milliseconds helloDeadline{10000};
    // A client that has said hello and sends nothing for this long is dropped. Clients send a
    // keep-alive every Wire::kKeepAliveInterval, so only a dead or stalled client gets here.
    static constexpr std::chrono::milliseconds kIdleLimit{90000};
    static_assert(kIdleLimit >= 3 * Wire::kKeepAliveInterval,
                  "a client that keeps its link alive must never look idle");
    std::chrono::milliseconds idleLimit = kIdleLimit;

    // What the server takes from one client in one turn of its poll loop, so that one busy client
    // cannot keep the others waiting.
    std::size_t turnRequests = 64;
    std::size_t turnBytes = 64 * 1024;

    // Frames waiting to be sent: a client whose queue would pass the first bound is dropped; when
    // all queues together would pass the second, the client with the longest queue is dropped.
    std::size_t maxQueuedPerClient = Wire::kMaxQueuedBytes;
    std::size_t maxQueuedTotal = 64 * 1024 * 1024;

    // Wrong lobby passwords. After each wrong password the server reads nothing more from that
    // client for a while, twice as long each time up to the longest delay; the client is dropped at
    // its wrongPasswordsPerClient-th wrong password.
    std::chrono::milliseconds wrongPasswordDelay{500};
    std::chrono::milliseconds longestPasswordDelay{8000};
    std::uint32_t wrongPasswordsPerClient = 5;
    // A lobby that sees wrongPasswordsPerLobby wrong passwords within the window, from any clients,
    // refuses every password for the lockout time.
    std::uint32_t wrongPasswordsPerLobby = 20;
    std::chrono::milliseconds lobbyPasswordWindow{60000};
    std::chrono::milliseconds lobbyLockout{60000};

    // The steady clock when empty.
    Clock clock;
};

} // namespace net::STEAM
