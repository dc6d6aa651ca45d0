// The network icon's host in the running program: the online facade's group, members and game
// messages (kind 14, the turn indicator's state; kind 13, the idle end), the players of the game
// record, and the countdown text drawn beside an idle player's face.
#pragma once

#include "graphics/scene/NetIcon.h"

#include <memory>

namespace String {
class CStringBase;
}
namespace net {
class QXMatching;
}

class NetIconHost : public QX2D::NetIcon::Host {
public:
    static constexpr std::int32_t kIdleEndKind = 13;
    static constexpr std::int32_t kTurnIconKind = 14;
    // The text of the countdown, with the seconds left as its argument (the seconds alone when the
    // game texts lack it).
    static constexpr int kCountdownText = 3914;

    explicit NetIconHost(net::QXMatching& matching);
    ~NetIconHost() override;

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
    void DrawCountdown(std::int32_t seconds, float x, float y) override;

    // The countdown text last drawn (null before the first), and the seconds it tells.
    const String::CStringBase* GetCountdownText() const { return m_text.get(); }
    std::int32_t GetCountdownSeconds() const { return m_textSeconds; }

    // The payload of kind 14.
    struct SendData {
        std::int32_t confirmed;
        std::int32_t change;
    };
    static_assert(sizeof(SendData) == 8);

private:
    net::QXMatching& m_matching;
    std::unique_ptr<String::CStringBase> m_text;
    std::int32_t m_textSeconds = -1;
};
