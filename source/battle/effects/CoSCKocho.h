// Tickle's closing coroutine: the opponent's weapon leaves its hand for good (Battle::DropWeapon)
// with its message, and the opponent's stats are recomputed without it on the next run. An
// opponent without a weapon, or a monster (which has no weapon record), is told "Nothing happened."
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCKocho : public QXFramework::Behaviour::Co {
public:
    explicit CoSCKocho(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int { kDropped = 1, kNothing = 2 };

    int m_other = 1;
};

} // namespace Battle
