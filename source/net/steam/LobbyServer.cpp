#include "net/steam/LobbyServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net::STEAM {

LobbyServer::LobbyServer()
    : m_core([this](LobbyCore::ClientId id, std::vector<std::uint8_t> frame) {
          auto it = m_clients.find(id);
          if (it == m_clients.end() || it->second.drop) return;
          Client& client = it->second;
          if (client.out.size() - client.outStart + frame.size() > Wire::kMaxQueuedBytes) {
              // A client that does not read what it is sent is dropped rather than buffered forever.
              client.drop = true;
              return;
          }
          client.out.insert(client.out.end(), frame.begin(), frame.end());
      }) {}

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
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&storage), length) != 0 || listen(m_listener, 16) != 0) {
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
    std::vector<pollfd> fds;
    std::vector<LobbyCore::ClientId> ids;
    fds.push_back({m_listener, POLLIN, 0});
    for (auto& [id, client] : m_clients) {
        short events = POLLIN;
        if (client.outStart < client.out.size()) events |= POLLOUT;
        fds.push_back({client.socket, events, 0});
        ids.push_back(id);
    }
    if (::poll(fds.data(), fds.size(), timeoutMs) < 0) return;
    if (fds[0].revents & POLLIN) Accept();
    for (std::size_t i = 1; i < fds.size(); ++i) {
        auto it = m_clients.find(ids[i - 1]);
        if (it == m_clients.end()) continue;
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(it->first, it->second);
    }
    for (auto& [id, client] : m_clients)
        Write(client);
    DropMarked();
}

void LobbyServer::Accept() {
    for (;;) {
        int fd = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        LobbyCore::ClientId id = m_core.AddClient();
        if (id == 0) {
            close(fd);
            continue;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_clients[id].socket = fd;
    }
}

void LobbyServer::Read(LobbyCore::ClientId id, Client& client) {
    std::uint8_t buffer[16384];
    for (;;) {
        ssize_t got = recv(client.socket, buffer, sizeof buffer, 0);
        if (got > 0) {
            client.in.Append(buffer, static_cast<std::size_t>(got));
            std::vector<std::uint8_t> body;
            while (!client.drop && client.in.Next(body))
                if (!m_core.Handle(id, body.data(), body.size())) client.drop = true;
            if (client.in.Broken()) client.drop = true;
            if (client.drop) return;
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (got < 0 && errno == EINTR) continue;
        client.drop = true;
        return;
    }
}

void LobbyServer::Write(Client& client) {
    while (!client.drop && client.outStart < client.out.size()) {
        ssize_t sent = send(client.socket, client.out.data() + client.outStart,
                            client.out.size() - client.outStart, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR) continue;
            client.drop = true;
            return;
        }
        client.outStart += static_cast<std::size_t>(sent);
    }
    if (client.outStart == client.out.size()) {
        client.out.clear();
        client.outStart = 0;
    }
}

void LobbyServer::DropMarked() {
    // Removing a client tells the others, which may mark further clients; repeat until none is left.
    for (bool again = true; again;) {
        again = false;
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
            if (!it->second.drop) continue;
            LobbyCore::ClientId id = it->first;
            close(it->second.socket);
            m_clients.erase(it);
            m_core.RemoveClient(id);
            again = true;
            break;
        }
    }
    for (auto& [id, client] : m_clients)
        Write(client);
}

} // namespace net::STEAM
