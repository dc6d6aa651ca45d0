/*
 * Forwards transport calls to an owned TCP link; a null m_link is the whole cut state, and each
 * call then has a fallback.
 */
#include "CuttableLink.h"

#include "net/steam/TcpTransport.h"

namespace BattlePeer {

CuttableLink::CuttableLink(const std::string& address) : m_link(net::STEAM::TcpTransport::Connect(address)) {}

// After a cut the frame is dropped silently.
void CuttableLink::Send(std::vector<std::uint8_t> frame) {
    if (m_link) m_link->Send(std::move(frame));
}

void CuttableLink::Poll(std::vector<std::vector<std::uint8_t>>& bodies) {
    if (m_link) m_link->Poll(bodies);
}

CuttableLink::Status CuttableLink::GetStatus() const {
    return m_link ? m_link->GetStatus() : Status::Lost;
}

std::size_t CuttableLink::PendingBytes() const {
    return m_link ? m_link->PendingBytes() : 0;
}

// Calling it again does nothing.
void CuttableLink::Cut() {
    m_link.reset();
}

} // namespace BattlePeer
