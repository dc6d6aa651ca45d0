/*
 * Runs the board's HUD windows and the offline no-skip guard. BasicsWinAlloc opens the windows,
 * registers the hooks that step and draw them, and pushes a wait that polls their states;
 * BasicsWinFree closes them, and its wait takes the hooks out. Both raise m_hudRequest, which lets
 * an older wait notice that a newer request has replaced it.
 */
#include "game/script/GameBehaviour.h"

#include <cstdio>

namespace Game {

namespace GameBehaviourLocal {

// Map 6 is the castle: no week window there.
bool WeekWindowShown() { return LoadedMapId != 6; }

class CoBasicsWinAlloc : public QXFramework::Behaviour::Co {
public:
    CoBasicsWinAlloc(GameBehaviour& owner, std::function<bool()> replaced)
        : m_owner(owner), m_replaced(std::move(replaced)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        const bool open = m_owner.statusWindow.GetState() == Window::WindowMove::StateOpen &&
                          (!WeekWindowShown() || m_owner.weekWindow.GetState() == Window::WindowMove::StateOpen);
        // A replaced opening must end here, since the windows may now be closing and never reach
        // the open state.
        if (!open && !m_replaced()) return true;
        m_resume = kFinished;
        return false;
    }

private:
    GameBehaviour& m_owner;
    std::function<bool()> m_replaced;
};

class CoBasicsWinFree : public QXFramework::Behaviour::Co {
public:
    CoBasicsWinFree(GameBehaviour& owner, std::function<bool()> replaced, std::function<void()> removeHooks)
        : m_owner(owner), m_replaced(std::move(replaced)), m_removeHooks(std::move(removeHooks)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        // When replaced, the hooks are left alone because they now serve the newer request.
        if (!m_replaced()) {
            const bool closed =
                m_owner.statusWindow.GetState() == Window::WindowMove::StateClosed &&
                (!WeekWindowShown() || m_owner.weekWindow.GetState() == Window::WindowMove::StateClosed);
            // The hooks stay until both windows are closed, because the movers are stepped only
            // through windowMoveHook.
            if (!closed) return true;
            m_removeHooks();
        }
        m_resume = kFinished;
        return false;
    }

private:
    GameBehaviour& m_owner;
    std::function<bool()> m_replaced;
    std::function<void()> m_removeHooks;
};

} // namespace GameBehaviourLocal

// The hooks capture this, so they are valid only while the behaviour lives at this address.
GameBehaviour::GameBehaviour()
    : windowMoveHook([this](QXFramework::Main&) { StepHudMovers(); }, 0),
      windowDrawHook([this](QXFramework::Main&) { DrawHud(); }, 0),
      boxDrawHook([this](QXFramework::Main&) { boxWindow.Draw(); }, 0) {}

GameBehaviour::~GameBehaviour() {
    // A script must free its HUD before it ends; a behaviour that did not is taken out of Main's
    // lists here, so that Main never calls into a destroyed behaviour.
    if (m_hudMain) {
        std::fprintf(stderr, "Game::GameBehaviour: the HUD hooks were still registered at destruction\n");
        m_hudMain->GetExecHooks().Remove(windowMoveHook);
        m_hudMain->GetMidDrawHooks().Remove(windowDrawHook);
    }
    // m_hudMain covers only the two HUD hooks, so the box hook is removed separately, through the
    // current Main.
    if (QXFramework::Main* main = GetMain()) main->GetMidDrawHooks().Remove(boxDrawHook);
}

void GameBehaviour::StepHudMovers() {
    statusWindow.Mover().Update();
    if (GameBehaviourLocal::WeekWindowShown()) weekWindow.Mover().Update();
}

void GameBehaviour::DrawHud() {
    statusWindow.Draw();
    if (GameBehaviourLocal::WeekWindowShown()) weekWindow.Draw();
}

bool GameBehaviour::BasicsWinAlloc() {
    statusWindow.Open();
    if (GameBehaviourLocal::WeekWindowShown()) weekWindow.Open();
    // A second opening while the hooks are registered must not add them twice.
    if (QXFramework::Main* main = GetMain(); main && !m_hudMain) {
        main->GetExecHooks().Add(windowMoveHook);
        main->GetMidDrawHooks().Add(windowDrawHook);
        // Remembered so that removal goes to the same Main that received the hooks.
        m_hudMain = main;
    }
    // If this opening is request 1 and a closing then raises the counter to 2, the test 1 != 2
    // ends the opening's wait.
    const unsigned request = ++m_hudRequest;
    return StartCo(MakeCo<GameBehaviourLocal::CoBasicsWinAlloc>(*this, [this, request] { return m_hudRequest != request; }));
}

bool GameBehaviour::BasicsWinFree() {
    // A window that is closed already has nothing to slide out (and no mover step would end it).
    if (statusWindow.GetState() != Window::WindowMove::StateClosed) statusWindow.Mover().Close();
    if (weekWindow.GetState() != Window::WindowMove::StateClosed) weekWindow.Mover().Close();
    const unsigned request = ++m_hudRequest;
    return StartCo(MakeCo<GameBehaviourLocal::CoBasicsWinFree>(*this, [this, request] { return m_hudRequest != request; }, [this] {
        if (!m_hudMain) return;
        m_hudMain->GetExecHooks().Remove(windowMoveHook);
        m_hudMain->GetMidDrawHooks().Remove(windowDrawHook);
        m_hudMain = nullptr;
    }));
}

NoSkipOffline::NoSkipOffline() {
    if (OnlineGame != 0) return;
    PushNoSkipFlag();
    // Read after the push, so the depth is at least 1 and 0 can mean that nothing was pushed.
    m_depth = NoSkipDepth();
}

// Goes by m_depth and not OnlineGame, so push and pop stay paired even if the mode changes in
// between. Clearing it makes the destructor's later call do nothing.
void NoSkipOffline::EndNoSkip() {
    if (m_depth == 0) return;
    PopNoSkipFlag();
    m_depth = 0;
}

} // namespace Game
