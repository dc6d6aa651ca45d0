/*
 * Carries out the online layer's requests on the board's globals, player records and turn icon.
 * Most calls are direct reads or writes; the abandon path is the involved one: ShowAbandonMessage
 * wraps a framework coroutine in an online one and returns it to the caller, whose repeated calls
 * then drive the message. LeaveGame picks between the base link and the board's own exit by
 * whether the board mode is active.
 */
#include "game/mode/BoardGameLink.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "game/mode/CpuKeys.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/thread/Thread.h"
#include "net/QXMatching.h"

namespace Game {

std::uint8_t BarrierActive = 0;

namespace BoardGameLinkLocal {

// The reason's message of an abandoned online game, on the board mode's first behaviour: an open
// message closes first; the message stays in front of the fade to the next mode.
class CoAbandonMessage : public QXFramework::Behaviour::Co {
public:
    explicit CoAbandonMessage(int textId) : m_textId(textId) {}
    // Also covers a coroutine destroyed before its last step: otherwise the flag would stay set
    // after the message is gone.
    ~CoAbandonMessage() override { SystemWindowOnTop = false; }

    bool operator()(QXFramework::Behaviour::Ptr self) override {
        switch (m_resume) {
        case 0:
            // The resume point moves on before the window is asked to close, so the pass after a
            // wait enters case 1 and does not close the window a second time.
            m_resume = 1;
            if (const auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
                window && window->GetState() != Window::CWindowMessage::Closed && self->WindowDisable(0, 0))
                return true;
            [[fallthrough]];
        case 1:
            // The order matters: focus 0 is set first so that PushFocus saves 0, and only then
            // does -100 become the current focus.
            self->SetFocus(0);
            self->PushFocus();
            self->SetFocus(-100);
            SystemWindowOnTop = true;
            m_resume = 2;
            // When the maker yields a message, it is started on the behaviour and this coroutine
            // waits, going on at the default case. Without one, it falls through and ends in the
            // same pass.
            if (auto message = Makers::messageWaitById(m_textId, 0x21)) {
                self->GetCoroutines().Start(message);
                return true;
            }
            [[fallthrough]];
        default:
            SystemWindowOnTop = false;
            m_resume = kFinished;
            return false;
        }
    }

private:
    int m_textId;
};

// A framework coroutine run as the online layer's coroutine on the behaviour it was given.
class OnlineStep : public net::Coroutine {
public:
    OnlineStep(std::weak_ptr<QXFramework::Behaviour> behaviour,
               std::shared_ptr<QXFramework::Behaviour::Co> co)
        : m_behaviour(std::move(behaviour)), m_co(std::move(co)) {}
    bool operator()() override {
        // The weak pointer is locked anew on each call, so this step does not keep the behaviour
        // alive. Once the behaviour is gone the result is false, the same as for a finished
        // coroutine, and the inner one is not run.
        auto behaviour = m_behaviour.lock();
        return behaviour && (*m_co)(behaviour);
    }

private:
    std::weak_ptr<QXFramework::Behaviour> m_behaviour;
    std::shared_ptr<QXFramework::Behaviour::Co> m_co;
};

QX2D::NetIcon::TurnIcon* TurnIcon() {
    return QX2D::NetIcon::Current().GetTurnIcon();
}

} // namespace BoardGameLinkLocal

bool BoardGameLink::InBoardGame() const {
    return BoardModeActive != 0;
}

void BoardGameLink::SetBarrierActive(bool active) {
    BarrierActive = active ? 1 : 0;
}

void BoardGameLink::PushNoFastForward() {
    PushNoSkipFlag();
}

void BoardGameLink::PopNoFastForward() {
    PopNoSkipFlag();
}

void BoardGameLink::SetNoFastForward() {
    GameFlags |= Flag::kNoFastForward;
}

int BoardGameLink::CurrentPlayer() const {
    return GameWork::World().currentPlayer;
}

void BoardGameLink::SetCurrentPlayer(int player) {
    GameWork::World().currentPlayer = player;
}

bool BoardGameLink::AutoInput() const {
    return AutoInputFlag != 0;
}

void BoardGameLink::SetAutoInput(bool on) {
    AutoInputFlag = on ? 1 : 0;
}

void BoardGameLink::SetDepartureMark(int player, int mark) {
    // A player outside the record's range is ignored, so a mark for a missing player changes
    // nothing.
    if (player >= 0 && player < GameWork::GetPlayerCount())
        GameWork::GetPlayerParam(player).memberState = mark;
}

int BoardGameLink::DepartureMark(int player) const {
    // 0 is also the answer for a player out of range, so it cannot be told from a stored 0.
    return player >= 0 && player < GameWork::GetPlayerCount() ? GameWork::GetPlayerParam(player).memberState
                                                              : 0;
}

void BoardGameLink::SetWaitMarks(bool waiting) {
    QX2D::NetIcon::TurnIcon* icon = BoardGameLinkLocal::TurnIcon();
    if (!icon) return;
    if (!waiting) {
        // Ending the wait clears every entry, whoever it belongs to, and drops the confirmed bit
        // along with the waiting bit. Starting one, below, marks only this machine's own players.
        for (auto& entry : icon->entries) {
            entry.state &= ~(QX2D::NetIcon::kConfirmed | QX2D::NetIcon::kWaiting);
            entry.waitTimer = 0;
        }
        return;
    }
    const auto self = net::QXMatchingInstance().GetSelfMember();
    if (!self) return;
    // There is no early exit: each of the first four players whose network id equals this
    // machine's account gets the mark.
    for (int p = 0; p < PlayerCount() && p < 4; ++p)
        if (NetPlayerId(p) == self->GetAccountId()) QX2D::NetIcon::Current().SetWaiting(p);
}

void BoardGameLink::MarkOperator(int player) {
    // The old marks go first, so the operator's mark replaces the previous one instead of joining
    // it.
    QX2D::NetIcon::ClearTurnMarks();
    QX2D::NetIcon::SetTurnMark(player, true);
}

void BoardGameLink::ShowConnecting(bool shown) {
    if (shown)
        QX2D::NetIcon::Current().ShowConnecting();
    else
        QX2D::NetIcon::Current().CloseConnecting();
}

void BoardGameLink::JoinWorkers() {
    Utility::Thread::JoinAll();
}

void BoardGameLink::FreezeOtherBehaviours() {
    if (GameMain* mode = GameMain::Current()) mode->FreezeOtherBehaviours();
}

void BoardGameLink::ClearComKeyQueue() {
    // The qualifier is needed: a plain call would find this method and recurse. The function
    // called also sets AutoInputFlag to 0, so automatic input ends together with the queued
    // presses.
    Game::ClearComKeyQueue();
}

std::shared_ptr<net::Coroutine> BoardGameLink::ShowAbandonMessage(int textId) {
    GameMain* mode = GameMain::Current();
    // Null tells the caller that there is no board mode, or no behaviour in it, to show the
    // message on.
    if (!mode || !mode->GetFirstBehaviour()) return nullptr;
    return std::make_shared<BoardGameLinkLocal::OnlineStep>(mode->GetFirstBehaviour(),
                                        GameBehaviour::MakeCo<BoardGameLinkLocal::CoAbandonMessage>(textId));
}

void BoardGameLink::LeaveGame(net::NextMode next) {
    if (!BoardModeActive) {
        GameRecordLink::LeaveGame(next);
        return;
    }
    // Reset becomes 2 and every other mode 1, so the board's exit learns only whether a reset was
    // asked for.
    Game::LeaveGame(next == net::NextMode::Reset ? 2 : 1);
}

} // namespace Game
