#include "net/steam/LobbyServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net::STEAM {

namespace LobbyServerLocal {

// Connections taken from the listener in one turn; more wait for the next.
constexpr int kAcceptsPerTurn = 16;
// A send queue whose sent part grows past this is compacted, and an emptied one this large is freed.
constexpr std::size_t kQueueSlack = 64 * 1024;

} // namespace LobbyServerLocal

LobbyServer::LobbyServer(LobbyConfig config)
    : m_config([&] {
          if (!config.clock) config.clock = [] { return std::chrono::steady_clock::now(); };
          config.maxClients = std::clamp<std::size_t>(config.maxClients, 1, Wire::kMaxClients);
          config.helloReserve = std::min(config.helloReserve, config.maxClients - 1);
          config.turnRequests = std::max<std::size_t>(config.turnRequests, 1);
          config.turnBytes = std::max<std::size_t>(config.turnBytes, 1);
          return config;
      }()),
      m_core([this](LobbyCore::ClientId id, std::vector<std::uint8_t> frame) { Queue(id, std::move(frame)); },
             m_config) {}

LobbyServer::~LobbyServer() {
    for (auto& [id, client] : m_clients)
        close(client.socket);
    if (m_listener >= 0) close(m_listener);
}

bool LobbyServer::Listen(const std::string& address, std::uint16_t port, std::string& error) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    int family = AF_INET;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        family = AF_INET6;
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof *v6;
    } else {
        error = "not a numeric address: " + address;
        return false;
    }
    m_listener = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        error = std::string("socket() error: ") + std::strerror(errno);
        return false;
    }
    int one = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&storage), length) != 0 || listen(m_listener, 64) != 0) {
        error = std::string("cannot listen on ") + address + ": " + std::strerror(errno);
        close(m_listener);
        m_listener = -1;
        return false;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    m_port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&bound)->sin_port
                                     : reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    return true;
}

void LobbyServer::Run(const std::atomic<bool>& stop, int tickMs) {
    while (!stop.load())
        RunOnce(tickMs);
}

void LobbyServer::RunOnce(int timeoutMs) {
    TimePoint now = m_config.clock();
    CheckDeadlines(now);
    DropMarked();
    std::vector<pollfd> fds;
    std::vector<LobbyCore::ClientId> ids;
    fds.push_back({m_listener, POLLIN, 0});
    bool waiting = false; // a client has a whole request read already
    for (auto& [id, client] : m_clients) {
        bool held = now < client.heldUntil;
        short events = held ? 0 : POLLIN;
        if (client.Queued() > 0) events |= POLLOUT;
        // A held client with nothing to send is left out, or its hang-up would wake the loop at once.
        fds.push_back({events ? client.socket : -1, events, 0});
        ids.push_back(id);
        waiting = waiting || (!held && client.in.Ready());
    }
    int timeout = timeoutMs;
    if (waiting) {
        timeout = 0;
    } else if (TimePoint next = NextDeadline(now); next != TimePoint::max()) {
        auto until = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        until = std::max<decltype(until)>(until, 0);
        if (timeout < 0 || until < timeout) timeout = static_cast<int>(until);
    }
    if (::poll(fds.data(), fds.size(), timeout) < 0) return;
    now = m_config.clock();
    if (fds[0].revents & POLLIN) Accept(now);
    for (std::size_t i = 1; i < fds.size(); ++i) {
        auto it = m_clients.find(ids[i - 1]);
        if (it == m_clients.end() || it->second.drop || now < it->second.heldUntil) continue;
        bool readable = fds[i].revents & (POLLIN | POLLHUP | POLLERR);
        if (readable || it->second.in.Ready()) Serve(it->first, it->second, readable, now);
    }
    for (auto& [id, client] : m_clients)
        Write(client);
    DropMarked();
}

void LobbyServer::Queue(LobbyCore::ClientId id, std::vector<std::uint8_t> frame) {
    auto it = m_clients.find(id);
    if (it == m_clients.end() || it->second.drop) return;
    Client& client = it->second;
    if (client.Queued() + frame.size() > m_config.maxQueuedPerClient) {
        // A client that does not read what it is sent is dropped rather than buffered forever.
        MarkDrop(client);
        return;
    }
    // Over the bound of all queues together, the client furthest behind goes first.
    while (m_queued + frame.size() > m_config.maxQueuedTotal) {
        Client* longest = nullptr;
        for (auto& [otherId, other] : m_clients)
            if (!other.drop && (!longest || other.Queued() > longest->Queued())) longest = &other;
        if (!longest || longest->Queued() == 0) break;
        MarkDrop(*longest);
        if (longest == &client) return;
    }
    client.out.insert(client.out.end(), frame.begin(), frame.end());
    m_queued += frame.size();
}

void LobbyServer::MarkDrop(Client& client) {
    if (client.drop) return;
    client.drop = true;
    m_queued -= client.Queued();
    std::vector<std::uint8_t>().swap(client.out);
    client.outStart = 0;
}

void LobbyServer::Accept(TimePoint now) {
    for (int i = 0; i < LobbyServerLocal::kAcceptsPerTurn; ++i) {
        int fd = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        LobbyCore::ClientId id = MakePlace() ? m_core.AddClient() : 0;
        if (id == 0) {
            close(fd);
            continue;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Client& client = m_clients[id];
        client.socket = fd;
        client.accepted = now;
        client.lastRequest = now;
    }
}

bool LobbyServer::MakePlace() {
    std::size_t strangers = 0; // connections that have not said hello
    auto oldest = m_clients.end();
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        if (it->second.welcomed || it->second.drop) continue;
        ++strangers;
        if (oldest == m_clients.end() || it->second.accepted < oldest->second.accepted) oldest = it;
    }
    if (m_clients.size() < m_config.maxClients && strangers < m_config.maxClients - m_config.helloReserve)
        return true;
    // The stranger that has waited longest has had the most time to say hello.
    if (oldest == m_clients.end()) return false;
    Remove(oldest);
    return true;
}

void LobbyServer::Serve(LobbyCore::ClientId id, Client& client, bool readable, TimePoint now) {
    std::size_t requests = 0, bytes = 0;
    std::vector<std::uint8_t> body;
    for (;;) {
        while (requests < m_config.turnRequests && client.in.Next(body)) {
            ++requests;
            std::uint32_t wrong = m_core.WrongPasswords(id);
            if (!m_core.Handle(id, body.data(), body.size())) return MarkDrop(client);
            if (client.drop) return;
            client.lastRequest = now;
            client.welcomed = client.welcomed || m_core.IsWelcomed(id);
            if (std::uint32_t count = m_core.WrongPasswords(id); count > wrong) {
                // Nothing more is read from a client that gave a wrong password for a while, longer
                // with each one.
                auto delay = m_config.wrongPasswordDelay;
                for (std::uint32_t k = 1; k < count && delay < m_config.longestPasswordDelay; ++k)
                    delay *= 2;
                client.heldUntil = now + std::min(delay, m_config.longestPasswordDelay);
                return;
            }
        }
        if (client.in.Broken()) return MarkDrop(client);
        // Read only when no whole request is waiting, so that what is read stays within one frame
        // and one read beyond what is handled.
        if (!readable || requests >= m_config.turnRequests || bytes >= m_config.turnBytes) return;
        std::uint8_t buffer[16384];
        ssize_t got = recv(client.socket, buffer, std::min(sizeof buffer, m_config.turnBytes - bytes), 0);
        if (got > 0) {
            bytes += static_cast<std::size_t>(got);
            client.in.Append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (got < 0 && errno == EINTR) continue;
        return MarkDrop(client);
    }
}

void LobbyServer::Write(Client& client) {
    while (!client.drop && client.outStart < client.out.size()) {
        ssize_t sent = send(client.socket, client.out.data() + client.outStart,
                            client.out.size() - client.outStart, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            if (errno == EINTR) continue;
            return MarkDrop(client);
        }
        client.outStart += static_cast<std::size_t>(sent);
        m_queued -= static_cast<std::size_t>(sent);
    }
    if (client.outStart == client.out.size()) {
        if (client.out.capacity() > LobbyServerLocal::kQueueSlack)
            std::vector<std::uint8_t>().swap(client.out);
        else
            client.out.clear();
        client.outStart = 0;
    } else if (client.outStart > LobbyServerLocal::kQueueSlack && client.outStart * 2 > client.out.size()) {
        // A client that reads slowly but never catches up would otherwise keep everything it was sent.
        client.out.erase(client.out.begin(),
                         client.out.begin() + static_cast<std::ptrdiff_t>(client.outStart));
        client.outStart = 0;
    }
}

void LobbyServer::CheckDeadlines(TimePoint now) {
    for (auto& [id, client] : m_clients) {
        if (client.drop) continue;
        if (!client.welcomed ? now - client.accepted >= m_config.helloDeadline
                             : now - std::max(client.lastRequest, client.heldUntil) >= m_config.idleLimit)
            MarkDrop(client);
    }
}

LobbyServer::TimePoint LobbyServer::NextDeadline(TimePoint now) const {
    TimePoint next = TimePoint::max();
    for (auto& [id, client] : m_clients) {
        if (client.drop) continue;
        if (!client.welcomed)
            next = std::min(next, client.accepted + m_config.helloDeadline);
        else
            next = std::min(next, std::max(client.lastRequest, client.heldUntil) + m_config.idleLimit);
        if (client.heldUntil > now) next = std::min(next, client.heldUntil);
    }
    return next;
}

void LobbyServer::Remove(ClientMap::iterator it) {
    LobbyCore::ClientId id = it->first;
    m_queued -= it->second.Queued();
    close(it->second.socket);
    m_clients.erase(it);
    m_core.RemoveClient(id);
}

void LobbyServer::DropMarked() {
    // Removing a client tells the others, which may mark further clients; repeat until none is left.
    for (bool again = true; again;) {
        again = false;
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
            if (!it->second.drop) continue;
            Remove(it);
            again = true;
            break;
        }
    }
    for (auto& [id, client] : m_clients)
        Write(client);
}

} // namespace net::STEAM
