// What the Spite 'Em spells and Beast Tamer share on top of the damage spells' frame: the caster
// and target, the target's record, the opening (load the effect set, the caster's casting pose, the
// darkened board, the scroll to the target, the target's brace) and the six ailment sprites that
// circle on an ellipse around the target. The target's record is the caster's view of it
// (Game::GetParamPair), or the fighter's own record when nobody casts (caster -1).
#pragma once

#include "gamework/magic/CoDamageSpell.h"

#include <array>
#include <string>
#include <vector>

namespace GameWork {

class Param;

class CoSpiteSpell : public CoDamageSpell {
public:
    CoSpiteSpell(int caster, int target, int magic);

protected:
    static constexpr int kFirstSprite = 350;
    static constexpr int kRingSprites = 6;
    static constexpr int kHurtPose = 20;
    static constexpr int kStruckPose = 22;

    // The target's record (nullptr when there is none).
    Param* TargetParam() const;
    // Places the ring sprites 350.. at their angles and lowers each angle by `lower`. With
    // stopAtMissing the pass stops at the first sprite that does not exist, else it skips it.
    void PlaceRing(const Game::GameBehaviour& game, int lower, bool stopAtMissing);
    // Hides the ring sprites and takes them out of the main scheduler.
    void RemoveRing(Game::GameBehaviour& game);
    // Counts a wait down: true while frames remain.
    bool Waiting();

    std::array<int, kRingSprites> m_angles{180, 180, 180, 180, 180, 180};
};

} // namespace GameWork
