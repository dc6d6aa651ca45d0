// Vacuum (GameWork::Magic::bakyumoon): one base stat drawn at random moves a point from the target
// to the caster when the target has 2 or more of it. The board goes to the target, a vortex rises
// from it, the board goes back to the caster and the vortex comes down there; the drained stat is
// named, or "Failed!" shows when the target had too little.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

namespace GameWork {

class CoBakyumoon : public CoDamageSpell {
public:
    CoBakyumoon(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kOpening,
        kLoaded,
        kGrow,
        kHover,
        kRise,
        kHome,
        kFall,
        kLand,
        kShrink,
        kFlashed,
        kSettle,
        kBrightened,
        kTold,
    };

    int m_animation = 0;
    int m_text = 0;
    bool m_success = false;
};

} // namespace GameWork
