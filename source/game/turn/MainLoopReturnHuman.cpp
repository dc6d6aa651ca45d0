// Return to human control: the hint under the command menu of a human player handed to the
// computer, the button that asks for human control again from the next turn, and the exchange of
// that request between online machines at the end of the turn.
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/mode/GameFlags.h"
#include "game/turn/MainLoop.h"
#include "kernel/graphics/Graphics.h"
#include "net/QXMatching.h"

namespace Game {

namespace MainLoopReturnHumanLocal {

constexpr int kControllerStatus = 29;
constexpr float kHintBottomOffset = 40.0f;
constexpr int kCentred = 1;

bool Online(net::QXMatching& matching) {
    return OnlineGame == 1 && matching.IsInGroup();
}

// The acting player's machine: once every earlier send has left, the end signal to every other
// machine.
class CoHost : public net::Coroutine {
public:
    CoHost(net::QXMatching& matching, net::BehaviourPtr behaviour)
        : m_matching(matching), m_behaviour(std::move(behaviour)) {}
    bool operator()() override {
        switch (m_resume) {
        case 0:
            if (!m_matching.IsSendIdle()) return true;
            m_resume = 1;
            if (auto behaviour = m_behaviour.lock();
                behaviour && m_matching.SendSignal(behaviour, MainLoop::kHandBackEndKind))
                return true;
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    net::QXMatching& m_matching;
    std::weak_ptr<net::IBehaviour> m_behaviour;
};

// Every other machine: waits for the end signal, then takes the request sent before it. Both come
// from the acting player's machine only.
class CoClient : public net::Coroutine {
public:
    CoClient(net::QXMatching& matching, GameWork::PlayerParam& acting)
        : m_matching(matching), m_acting(acting) {}
    bool operator()() override {
        if (m_resume == kFinished) return false;
        // After a protocol violation the connection-lost path ends the wait.
        if (m_matching.IsConnectionLost()) return true;
        auto [sender, signal] =
            m_matching.TakeReceivedAs<net::QXMatching::TransEmptyData>(MainLoop::kHandBackEndKind);
        if (!signal) return true;
        if (sender != m_acting.netPlayerId) return Violation();
        while (true) {
            auto [from, request] = m_matching.TakeReceivedAs<std::uint8_t>(MainLoop::kReturnHumanKind);
            if (!request) break;
            if (from != m_acting.netPlayerId) return Violation();
            m_acting.return_human = *request != 0;
        }
        m_resume = kFinished;
        return false;
    }

private:
    bool Violation() {
        m_matching.MarkConnectionLost();
        return true;
    }

    net::QXMatching& m_matching;
    GameWork::PlayerParam& m_acting;
};

} // namespace MainLoopReturnHumanLocal

void MainLoop::BuildHintTexts(int player) {
    const std::string& name = GameWork::GetPlayerParam(player).p.name;
    auto& pair = m_hints[static_cast<std::size_t>(player)];
    m_names[static_cast<std::size_t>(player)] = name;
    pair[0] = String::CStringBase::CreateDefault(GetText(kHintText), {String::CStringBase::Arg(name)}, 0, 0);
    pair[1] = String::CStringBase::CreateDefault(GetText(kHintConfirmedText),
                                                 {String::CStringBase::Arg(name)}, 0, 0);
    // Shown whole at once.
    for (auto& text : pair)
        for (int guard = 0; guard < 4096 && text->Update(); ++guard) {
        }
}

void MainLoop::DrawHint() {
    m_shownHint = -1;
    const int p = m_hintPlayer;
    if (p < 0 || p >= GameWork::GetPlayerCount() || p >= 4) return;
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
    m_actingPlayer = &player;
    m_actingParam = &player.p;
    if (player.p.status[MainLoopReturnHumanLocal::kControllerStatus] != -1 || player.com == 0 || player.pad_slot < 0) return;
    net::QXMatching& matching = net::QXMatchingInstance();
    const bool online = MainLoopReturnHumanLocal::Online(matching);
    if (online && !matching.IsSelf(player.netPlayerId)) return;
    if (player.p.name != m_names[static_cast<std::size_t>(p)]) BuildHintTexts(p);

    const bool before = player.return_human;
    Gamepad& pad = GamepadInstance();
    const int mode = pad.GetInputMode();
    pad.SetInputMode(1);
    if (pad.GetHold() & kReturnHumanButton) player.return_human = true;
    pad.SetInputMode(mode);
    if (online && player.return_human != before) {
        const std::uint8_t request = player.return_human ? 1 : 0;
        matching.PostData(kReturnHumanKind, &request, 1, [&matching](net::RoomResult result) {
            if (result != net::RoomResult::Success && static_cast<std::int32_t>(result) != -9)
                matching.MarkConnectionLost();
        });
    }

    m_shownHint = player.return_human ? 1 : 0;
    const auto& text = m_hints[static_cast<std::size_t>(p)][static_cast<std::size_t>(m_shownHint)];
    text->Draw(static_cast<float>(Kernel::Graphics::kScreenWidth) / 2,
               static_cast<float>(Kernel::Graphics::kScreenHeight) - MainLoopReturnHumanLocal::kHintBottomOffset, MainLoopReturnHumanLocal::kCentred, 0, -1,
               -1.0f, {0.0f, 0.0f});
}

bool MainLoop::SyncReturnHuman(const net::BehaviourPtr& behaviour, GameWork::PlayerParam& acting,
                               net::QXMatching& matching) {
    if (!MainLoopReturnHumanLocal::Online(matching) || acting.netPlayerId == 0) return false;
    if (matching.IsSelf(acting.netPlayerId))
        return behaviour->Call(std::make_shared<MainLoopReturnHumanLocal::CoHost>(matching, behaviour));
    return behaviour->Call(std::make_shared<MainLoopReturnHumanLocal::CoClient>(matching, acting));
}

} // namespace Game
