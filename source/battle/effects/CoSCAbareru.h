// Rampage's closing coroutine: the user takes its stance, loses half its HP, then the opponent
// loses half of its own (Battle::RampageCut), and the message tells both halvings; it ends when it
// runs again. No damage numbers are shown.
#pragma once

#include "battle/magic/MGC_CNTRL.h"
#include "framework/script/Behaviour.h"

namespace Battle {

class CoSCAbareru : public QXFramework::Behaviour::Co {
public:
    explicit CoSCAbareru(const MGC_CNTRL* control);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_side = 0;
    int m_other = 1;
    // The damage of the last halving.
    int m_damage = 0;
};

} // namespace Battle
