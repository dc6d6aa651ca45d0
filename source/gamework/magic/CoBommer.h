// The bombs (GameWork::Magic::Bommer: Flash Bomb and Crash Bomb): first the blast at the caster, a
// bomb growing out of a spreading band of light; then, for every fighter of the target list, the
// board goes to the target's map, the mirror check runs and a bomb flies in from the right trailing
// its band of light (the Crash Bomb also its sparks, placed by CRandom draws, so that every machine
// of an online game draws the same) and bursts on the target; then the damage step and the
// Nitroglycerin check. A player caster's board goes back to the caster's square at the end.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

namespace GameWork {

class CoBommer : public CoDamageSpell {
public:
    CoBommer(int caster, int magic) : CoDamageSpell(caster, magic) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kPosed,
        kDarkened,
        kLoaded,
        kBurst,
        kCharge,
        kGrow,
        kSpread,
        kWhite,
        kFadedOut,
        kBlack,
        kNext,
        kThere,
        kMirrored,
        kTargetDark,
        kTargetLoaded,
        kFlight,
        kBlast,
        kHit,
        kNitro,
        kBrightened,
        kFaded,
        kHome,
        kEnd,
    };
    void ClearLines();

    // The x of the flying bomb, kept by the spell so that its flight runs the same without its sprite.
    int m_x = 0;
    int m_trail = 0;
};

} // namespace GameWork
