// Mean Missile (GameWork::Magic::uramisairu): a missile rises from the caster, dives on the target
// and, when the damage step lands, six ailment sprites circle the target and seven ailments are
// written silently: fear, footsore, curse, possession, the seal, poison and all stats down.
#pragma once

#include "gamework/magic/CoSpiteSpell.h"

namespace GameWork {

class CoUramisairu : public CoSpiteSpell {
public:
    CoUramisairu(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kPosed,
        kDarkened,
        kLaunch,
        kCharged,
        kHovered,
        kHover,
        kArmed,
        kRise,
        kRisen,
        kStrikeScrolled,
        kBraced,
        kBraceWait,
        kDive,
        kDiveFlashed,
        kImpactFlashed,
        kImpact,
        kDamage,
        kDamaged,
        kMissed,
        kRingPut,
        kRingCircle,
        kSpin,
        kSpinFrames,
        kAilments,
        kEntered,
        kPosedHurt,
        kSaid,
        kBrightened,
        kEnd,
        kDrop,
    };

    int m_step = 0;
    int m_speed = 0;
    float m_scale = 0.0f;
};

} // namespace GameWork
