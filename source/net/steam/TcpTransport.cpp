/*
 * Carries frames over one non-blocking TCP socket, with outgoing bytes queued in a vector and
 * incoming bytes gathered in a FrameBuffer. Connect only starts the connection; Poll notices when
 * it is up, flushes the queue and reads, so progress depends on Poll being called again and again.
 * A socket of -1 means there is no link, and Send and Poll then do nothing. Errors after Connect
 * go through Fail, and nothing here reopens the socket.
 */
#include "net/steam/TcpTransport.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net::STEAM {

namespace TcpTransportLocal {

// Splits at the last colon, so colons inside a bracketed host stay in it: "[a:b]:80" gives "a:b"
// and "80". An empty host or port is refused.
bool SplitAddress(const std::string& address, std::string& host, std::string& port) {
    auto colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size()) return false;
    host = address.substr(0, colon);
    port = address.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return true;
}

} // namespace TcpTransportLocal

std::unique_ptr<TcpTransport> TcpTransport::Connect(const std::string& address) {
    std::unique_ptr<TcpTransport> transport(new TcpTransport());
    std::string host, port;
    // Early returns hand back an object still in its initial Failed status, never null.
    if (!TcpTransportLocal::SplitAddress(address, host, port)) return transport;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return transport;
    int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        freeaddrinfo(found);
        return transport;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    int r = connect(fd, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (r != 0 && errno != EINPROGRESS) {
        close(fd);
        return transport;
    }
    transport->m_socket = fd;
    transport->m_status = r == 0 ? Status::Up : Status::Connecting;
    return transport;
}

TcpTransport::~TcpTransport() {
    if (m_socket >= 0) close(m_socket);
}

void TcpTransport::Fail() {
    // The old status decides the new one, so a link that never came up ends as Failed and one that
    // was up as Lost.
    m_status = m_status == Status::Connecting ? Status::Failed : Status::Lost;
    if (m_socket >= 0) close(m_socket);
    m_socket = -1;
}

void TcpTransport::Send(std::vector<std::uint8_t> frame) {
    if (m_socket < 0) return;
    // A frame that would push the unsent bytes past 4 MiB ends the link instead of being dropped,
    // so the stream never has a gap.
    if (PendingBytes() + frame.size() > Wire::kMaxQueuedBytes) return Fail();
    m_out.insert(m_out.end(), frame.begin(), frame.end());
    if (m_status == Status::Up) Flush();
}

void TcpTransport::Flush() {
    while (m_outStart < m_out.size()) {
        // Without MSG_NOSIGNAL, writing to a connection the peer closed would raise SIGPIPE, which
        // ends the process by default.
        ssize_t sent = ::send(m_socket, m_out.data() + m_outStart, m_out.size() - m_outStart, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) break;
            if (errno == EINTR) continue;
            return Fail();
        }
        m_outStart += static_cast<std::size_t>(sent);
    }
    if (m_outStart == m_out.size()) {
        m_out.clear();
        m_outStart = 0;
    }
}

void TcpTransport::Poll(std::vector<std::vector<std::uint8_t>>& bodies) {
    if (m_socket < 0) return;
    if (m_status == Status::Connecting) {
        pollfd p{m_socket, POLLOUT, 0};
        // The zero timeout only asks whether the connection attempt has finished; SO_ERROR then
        // tells how it ended.
        if (::poll(&p, 1, 0) <= 0) return;
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) return Fail();
        m_status = Status::Up;
    }
    Flush();
    // Flush may have failed and closed the socket.
    if (m_socket < 0) return;
    std::uint8_t buffer[16384];
    for (;;) {
        ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (got > 0) {
            m_in.Append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (got < 0 && errno == EINTR) continue;
        // Closed by the server, or broken: keep what arrived before, then report the loss.
        std::vector<std::uint8_t> body;
        // Whole frames must be taken out before Fail; a partial one at the end is lost.
        while (m_in.Next(body))
            bodies.push_back(body);
        return Fail();
    }
    std::vector<std::uint8_t> body;
    while (m_in.Next(body))
        bodies.push_back(body);
    if (m_in.Broken()) Fail();
}

} // namespace net::STEAM
