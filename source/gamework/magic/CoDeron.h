// Assault (GameWork::Magic::deron): monsters rise on the target's square in a summoning burst, a
// great sprite shrinks onto the target under a white flash, and the target's piece is left hidden
// under its battle mark. The spell changes no record: the goods layer sets the monster up after it.
#pragma once

#include "gamework/magic/CoPieceSpell.h"

namespace GameWork {

class CoDeron : public CoPieceSpell {
public:
    CoDeron(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0, kLoading, kBurst, kShrink, kPause, kFlashed, kMarked, kSettle,
        kEnd,
    };
};

} // namespace GameWork
