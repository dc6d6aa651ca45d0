// Samaritan (GameWork::Magic::helpyu): a ring of light grows over the target, sparkles rise around
// it (each placed by two CRandom draws) while three beats play, and at the fourth beat the target is
// cured (GoodsSpellRules::Cure) and its status marks are shown again; then the ring shrinks away.
// The number of sparkles, and so of draws, follows from the beats' animation lengths.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

namespace GameWork {

class CoHelpyu : public CoDamageSpell {
public:
    CoHelpyu(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0,
        kOpening,
        kLoaded,
        kGrow,
        kBeats,
        kStatusShown,
        kHealed,
        kShrink,
        kBrightened,
    };

    int m_beat = 0;
};

} // namespace GameWork
