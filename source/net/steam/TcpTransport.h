// A lobby client's link to a lobby server over TCP. Never blocks: connecting, sending and
// receiving all go on from Poll().
#pragma once

#include "net/steam/Transport.h"
#include "net/steam/Wire.h"

#include <memory>
#include <string>

namespace net::STEAM {

class TcpTransport : public Transport {
public:
    // "host:port"; a transport whose address does not resolve starts out failed.
    static std::unique_ptr<TcpTransport> Connect(const std::string& address);
    ~TcpTransport() override;

    void Send(std::vector<std::uint8_t> frame) override;
    void Poll(std::vector<std::vector<std::uint8_t>>& bodies) override;
    Status GetStatus() const override { return m_status; }
    std::size_t PendingBytes() const override { return m_out.size() - m_outStart; }

private:
    TcpTransport() = default;
    void Flush();
    void Fail();

    int m_socket = -1;
    Status m_status = Status::Failed;
    std::vector<std::uint8_t> m_out;
    std::size_t m_outStart = 0;
    Wire::FrameBuffer m_in;
};

} // namespace net::STEAM
