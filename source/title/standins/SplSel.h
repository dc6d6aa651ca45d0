// The saved-player selection. Stand-in until the new-game screens exist: the humans of this machine
// take the saved players in order, the other seats are computer players as the screen's acceptance
// makes them, and it reports the seats accepted.
#pragma once

#include "title/standins/EndsAtOnce.h"

namespace Title {

class TitleGo::SplSel : public EndsAtOnce {
public:
    explicit SplSel(TotalCoroutine* flow);
    static std::shared_ptr<SplSel> Create(TotalCoroutine* flow);

    static void SetResult(int result) { s_result = result; }
    // -1 back to the player count (when made), 0 the seats accepted, 1 the totals were not written.
    static int s_result;
    static int s_status;

protected:
    void Finish(TotalCoroutine& flow, QXFramework::Behaviour& behaviour) override;
};

} // namespace Title
