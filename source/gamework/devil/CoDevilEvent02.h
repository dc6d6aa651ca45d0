// The devil's Rough Up: every other player in play, in player order, is hit by one of three damage
// spells (Volt, Magma, Ice) drawn from CRandom. The board goes to each target in turn, and the
// board's target list holds that target alone while its spell plays, so that the spells that hit
// the whole list hit only it. The board then comes back to the devil. Without a target only a
// message is shown; the points stay spent.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/devil/DevilSpellOpening.h"

namespace GameWork {

class CoDevilEvent02 : public QXFramework::Behaviour::Co {
public:
    static constexpr int kNoTargetText = 1230;
    static constexpr int kFadeFrames = 32;

    explicit CoDevilEvent02(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    // The targets as they were collected.
    DevilSpellOpening opening{kNoTargetText};
    int index = 0;
    int target = -1;
    int spell = 0;
};

} // namespace GameWork
