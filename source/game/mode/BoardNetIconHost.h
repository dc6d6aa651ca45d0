// The online turn icon's view of the game: the group and its messages through the online layer,
// and the players from the game record.
#pragma once

#include "graphics/scene/NetIcon.h"

namespace Game {

class BoardNetIconHost : public QX2D::NetIcon::Host {
public:
    // Message kinds of the turn icon: the idle end (no payload) and the icon state {confirmed, change}.
    static constexpr std::int32_t kIdleEndKind = 13;
    static constexpr std::int32_t kTurnIconKind = 14;

    bool IsInGroup() override;
    bool CheckConnectionLost() override;
    bool GetSelfAccount(std::uint64_t* id) override;
    std::vector<QX2D::NetIcon::Received> TakeTurnIconMessages() override;
    std::int32_t TakeIdleEndMessages() override;
    void PostTurnIcon(std::int32_t confirmed, std::int32_t change) override;
    void PostIdleEnd() override;
    void GoToTitle(std::int32_t reason) override;
    std::vector<QX2D::NetIcon::TurnPlayer> GetPlayers() override;
    std::int32_t GetActingPlayer() override;
};

} // namespace Game
