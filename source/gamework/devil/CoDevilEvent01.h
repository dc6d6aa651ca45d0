// The devil's Debilitate: every other player in play, in player order, gets an ailment drawn from
// CRandom. The board goes to each target in turn; the target's mirrors and the success roll may
// stop the ailment, else its spell plays and the status is set (none when the target's item blocked
// Sleepy Time or Sozzle). The board then comes back to the devil. Without a target only a message
// is shown; the points stay spent.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/devil/DevilSpellOpening.h"

namespace GameWork {

class CoDevilEvent01 : public QXFramework::Behaviour::Co {
public:
    static constexpr int kNoTargetText = 1230;
    static constexpr int kFadeFrames = 32;

    explicit CoDevilEvent01(int player) : player(player) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int player;
    DevilSpellOpening opening{kNoTargetText};
    int index = 0;
    int target = -1;
    int status = 0;
};

} // namespace GameWork
