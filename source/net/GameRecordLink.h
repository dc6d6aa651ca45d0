// The part of the game link that the game record already answers: the players of the running game
// (computer flag, automatic control, pad slot, network id) over the global player vector, and the
// game's random generator. The pad layer, the modes and the way back to the title are left to the
// layers that own them, which derive from this class.
#pragma once

#include "net/GameLink.h"

namespace net {

class GameRecordLink : public IGameLink {
public:
    int PlayerCount() const override;
    std::uint64_t NetPlayerId(int player) const override;
    int PadSlot(int player) const override;
    int Com(int player) const override;
    void SetCom(int player, int com) override;
    int AutoControlled(int player) const override;
    void SetDepartureMark(int player, int mark) override;
    int DepartureMark(int player) const override;

private:
    static constexpr int kMaxPlayers = 4;
    int m_departure[kMaxPlayers] = {};
};

} // namespace net
