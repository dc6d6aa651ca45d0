// The lobby link of a battle peer: a TCP link to masu-lobby that the program can cut on purpose,
// as a machine that loses its network does. Once cut, the socket is closed (the lobby sees the
// member go) and the link reports itself lost, so the game's own online layer notices the loss the
// way it notices a real one.
#pragma once

#include "net/steam/Transport.h"

#include <memory>
#include <string>

namespace BattlePeer {

class CuttableLink : public net::STEAM::Transport {
public:
    explicit CuttableLink(const std::string& address);

    void Send(std::vector<std::uint8_t> frame) override;
    void Poll(std::vector<std::vector<std::uint8_t>>& bodies) override;
    Status GetStatus() const override;
    std::size_t PendingBytes() const override;

    // Closes the link for good.
    void Cut();
    bool IsCut() const { return !m_link; }

private:
    std::unique_ptr<net::STEAM::Transport> m_link;
};

} // namespace BattlePeer
