// Countdown (GameWork::Magic::countdown): the Reaper's mark falls on the target, and the caster's
// fighter number goes into the target's countdown entry (caster x 16, the days still 0), replacing
// whatever count the target had. The caller then sets the status, which gives the days.
#pragma once

#include "gamework/magic/CoStatTimerSpell.h"

namespace GameWork {

class CoCountdown : public CoStatTimerSpell {
public:
    CoCountdown(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kMarked, kPause, kHit, kReaper, kTaken, kClose };
};

} // namespace GameWork
