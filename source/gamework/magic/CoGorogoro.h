// Volt (GameWork::Magic::Gorogoro): every fighter of the target list on the map shown, in list order,
// each with its mirror check, its lightning (one bolt; Volt+'s four strikes; Volt DX's four different
// bolts drawn from CRandom, so that every machine of an online game draws the same, and the last
// great bolt), the damage step with the player-damage sprite, and the Nitroglycerin check.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <array>

namespace GameWork {

class CoGorogoro : public CoDamageSpell {
public:
    CoGorogoro(int caster, int magic) : CoDamageSpell(caster, magic) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The bolt file of Volt DX's next strike: a CRandom draw 1-5, drawn again while it repeats one of
    // the first `drawn` bolts.
    static int DrawBolt(const std::array<int, 4>& bolts, int drawn);

private:
    enum Resume : int {
        kBegin = 0,
        kNext,
        kMirrored,
        kDarkened,
        kScrolled,
        kLoaded,
        kPresent,
        kWait,
        kStrikes,
        kBolt,
        kGreatBolt,
        kHit,
        kNitro,
        kDropped,
        kEnd,
    };

    int m_after = kHit;
    std::array<int, 4> m_bolts{};
};

} // namespace GameWork
