// Continuing a saved game on this machine: makes sure the management data ("Total") exists and can
// be read, lets the player pick a save on the load screen, hands the totals to the game and lets
// the players take their pads.
#pragma once

#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::ContinueStand : public TitleGo::TotalCoroutine {
public:
    // Results: -1 back to the new-or-continue menu (when made), 1 start the loaded game, 2 back to
    // the title (the management data could not be written or read).
    static constexpr int kStart = 1;
    static constexpr int kToTitle = 2;
    static int s_result;
    static int s_status;

    ContinueStand();
    static std::shared_ptr<ContinueStand> Create();

    bool operator()(Ptr self) override;

private:
    enum Step : int {
        kBegin = 0,
        kNewSaved,
        kLoad,
        kLoaded,
        kReinitAnswer,
        kReinitSaved,
        kReady,
        kLoadScreen,
        kChosen,
        kPadsAssigned,
        kCloseThenEnd,
        kEnd,
    };

    bool Goto(const Ptr& self, int step);
    bool Then(int next);
    // Clears and closes the message window when it is open; true when the caller must wait.
    static bool CloseMessage(QXFramework::Behaviour& behaviour);
    bool MessageThenTitle(QXFramework::Behaviour& behaviour, TextID id);
    void MakeNewTotals();
    bool m_closed = false;
};

} // namespace Title
