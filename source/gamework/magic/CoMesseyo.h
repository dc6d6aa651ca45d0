// Purse Cutter's show (GameWork::Magic::Messeyo): the cast has already chosen and emptied the
// target's slot. The board darkens and goes to the target, a great blade spins down onto it leaving
// copies, the board shakes and the loss bursts; then the board brightens. It changes no record.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

namespace GameWork {

class CoMesseyo : public CoDamageSpell {
public:
    CoMesseyo(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kOpening,
        kLoaded,
        kSpin,
        kShaken,
        kWait,
        kBurst,
        kBrightened,
    };
};

} // namespace GameWork
