// The closing coroutine of Copycat: the camera turns back to the user while the white clears, the
// user takes its stance, the opponent's higher stats are copied into the user's battle overrides
// (Battle::CopyHigherStats) and the message says so ("Nothing happened." without a higher stat);
// when it runs again the user's stats are recomputed and it ends.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCPakuri : public QXFramework::Behaviour::Co {
public:
    explicit CoSCPakuri(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_side = 0;
    int m_other = 1;
};

} // namespace Battle
