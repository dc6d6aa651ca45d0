// Magma (GameWork::Magic::Magumagu): the caster's spell on one target. A mirror in front of a player
// target stops it at once; otherwise the board darkens, scrolls to the target and shows Magma's
// fireball (Magma), eight fireballs (Magma+) or the great fireball with its embers (Magma DX), and
// the damage step hits the target; a landed hit may set off the target's Nitroglycerin.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <array>

namespace GameWork {

class CoMagumagu : public CoDamageSpell {
public:
    CoMagumagu(int caster, int target, int magic);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kMirrored,
        kPosed,
        kDarkened,
        kScrolled,
        kLoaded,
        kPresent,
        kFlying,
        kBlasted,
        kVolley,
        kGreatFall,
        kGreatDrop,
        kGreatLanded,
        kFragments,
        kHit,
        kNitro,
        kBrightened,
        kEnd,
    };

    int m_tint = 0;
    int m_speed = 0;
};

} // namespace GameWork
