// Transfer (GameWork::Magic::syoba): a column of light rises on the target's square, widens over the
// whole view, and under a white flash the caster and the target swap their squares and continents;
// the column narrows again and fades.
#pragma once

#include "gamework/magic/CoPieceSpell.h"

namespace GameWork {

class CoSyoba : public CoPieceSpell {
public:
    CoSyoba(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Exchanges cx, cy and ct of two players (a non-player keeps its ct).
    static void SwapSquares(int a, int b);

private:
    enum Resume : int {
        kBegin = 0, kLoading, kSparks, kRise, kWiden, kFlashed, kCasterStood,
        kTargetStood, kSettle, kNarrow, kFade, kEnd,
    };
};

} // namespace GameWork
