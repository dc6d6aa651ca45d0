// Squall (GameWork::Magic::boofoo): a whirlwind grows over the target, lifts it off the board, and
// drops it on a village drawn among the villages in play, which gives it that village's square and
// continent (its map stays). With no village in play nothing is drawn: the target comes down on its
// own square and no village is named.
#pragma once

#include "gamework/magic/CoPieceSpell.h"

namespace GameWork {

class CoBoofoo : public CoPieceSpell {
public:
    CoBoofoo(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int {
        kBegin = 0, kLoading, kWhirls, kGrow, kHold, kRise, kShrink, kCalm,
        kDrop, kFall, kLanded, kSettled, kStood, kBrightened, kEnd, kTold,
    };
    int m_village = -1;
};

} // namespace GameWork
