// Goofy Ghost (GameWork::Magic::uramizuko): two ghosts rise beside the target, the board flashes
// violet, and the target is cursed and possessed with 2, which only death cures.
#pragma once

#include "gamework/magic/CoSpiteSpell.h"

namespace GameWork {

class CoUramizuko : public CoSpiteSpell {
public:
    CoUramizuko(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kHurt,
        kFirstWait,
        kFirstGhost,
        kSecondWait,
        kSecondGhost,
        kGhosts,
        kFlashed,
        kFlashWait,
        kEntered,
        kStruck,
        kHurtAgain,
        kSaid,
        kEnd,
        kDrop,
    };
};

} // namespace GameWork
