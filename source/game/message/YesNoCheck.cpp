#include "game/message/YesNoCheck.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Behaviour.h"
#include "framework/text/MessageInput.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "net/SyncGamepad.h"

#include <cstdio>

namespace Game {

namespace YesNoCheckLocal {

using Window::CWindowMessage;

constexpr std::uint32_t kDecide = 0x10;
constexpr std::uint32_t kCancel = 0x20;

// The player who answers for the current fighter: the online operating player when one is set,
// else the player that the fighter's status 29 puts in control, else the fighter itself.
int ActingPlayer() {
    const std::int32_t operating = net::SyncGamepadInstance().operatingPlayer();
    if (operating >= 0) return operating;
    const int fighter = GameWork::World().currentPlayer;
    const GameWork::Param* param = nullptr;
    if (fighter >= 0 && fighter < 4 && fighter < GameWork::GetPlayerCount())
        param = &GameWork::GetPlayerParam(fighter).p;
    else if (fighter >= 4 && fighter - 4 < GameWork::WorldRecord::kEnemyCount)
        param = &GameWork::GetEnemy(fighter - 4).p;
    if (param && param->status[29] != -1) return param->status[29];
    return fighter;
}

// A fighter that is no player (an enemy under nobody's control) acts as a computer.
bool IsComputerControlled(int player) {
    if (player < 0 || player >= 4 || player >= GameWork::GetPlayerCount()) return true;
    const GameWork::PlayerParam& param = GameWork::GetPlayerParam(player);
    return param.com != 0 || param.p.status[28] == 1;
}

net::SyncGamepad::SyncButton* DecisionSync() {
    return net::SyncGamepadInstance().GetSyncButton();
}

class CoCheckYesNo : public QXFramework::Behaviour::Co {
public:
    CoCheckYesNo(int passes, int interval, bool ownsSync)
        : m_passes(passes), m_interval(interval), m_ownsSync(ownsSync) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override {
        const auto window = MessageWindow();
        switch (m_resume) {
        case 0:
            // The window's typing raises the flag when the text has reached the question (a
            // question already on show or answered goes on as well).
            if (window && window->GetState() == CWindowMessage::Busy && !Window::QuestionReady &&
                !window->IsQuestionShown())
                return true;
            m_resume = 1;
            if (window && m_ownsSync && String::GetMessageInput().SyncButtonStart(owner)) return true;
            [[fallthrough]];
        case 1:
            if (window && window->GetState() == CWindowMessage::Busy && !window->IsQuestionShown())
                return true;
            // The choice takes input once the flag is down.
            Window::QuestionReady = false;
            m_resume = 2;
            [[fallthrough]];
        case 2:
            if (window && window->GetState() == CWindowMessage::Busy) {
                Undecided(*window);
                return true;
            }
            // A computer's preset answer is its answer to this one question: left set, a "no" meant
            // for an event's offer would answer every later question of every computer the same way
            // (a level-up's "Is this okay?" would then be asked again for ever).
            if (AutoInputFlag != 0 || IsComputerControlled(ActingPlayer())) CpuAnswerNo = 0;
            // A decision of this machine goes to the others (only the operating machine sends).
            if (window && !m_remote)
                if (auto* sync = DecisionSync()) sync->SendValue(window->GetState() == CWindowMessage::Yes);
            m_resume = 3;
            if (m_ownsSync && String::GetMessageInput().SyncButtonStop(owner)) return true;
            [[fallthrough]];
        default:
            owner->PopFocus();
            m_resume = kFinished;
            return false;
        }
    }

private:
    void Undecided(CWindowMessage& window) {
        if (auto* sync = DecisionSync(); sync && !m_remote) {
            if (const std::int32_t value = sync->PollValue(); value != 0) {
                window.AnswerQuestion(value == 1);
                m_remote = true;
                return;
            }
        }
        const int before = m_passes++;
        if (before < m_interval) return;
        if (AutoInputFlag == 0 && !IsComputerControlled(ActingPlayer())) return;
        String::CpuKeyPush(CpuAnswerNo != 0 ? kCancel : kDecide, -1);
        m_passes = 0;
    }

    int m_passes;
    int m_interval;
    bool m_ownsSync;
    // Set when the operating machine's decision arrived.
    bool m_remote = false;
};

} // namespace YesNoCheckLocal

bool StartYesNoCheck(QXFramework::Behaviour& behaviour, int defaultChoice) {
    const auto window = MessageWindow();
    if (!window) {
        std::fprintf(stderr,
                     "Game::StartYesNoCheck: window slot 0 holds no message window; nothing is asked\n");
        return false;
    }
    window->OpenYesNo(defaultChoice);
    behaviour.PushFocus();
    behaviour.SetFocus(-100);
    behaviour.GetCoroutines().Start(
        QX::MakeShared<YesNoCheckLocal::CoCheckYesNo>(0, 40, !String::GetMessageInput().IsSyncButtonActive()));
    return true;
}

} // namespace Game
