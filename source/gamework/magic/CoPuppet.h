// Puppeteer (GameWork::Magic::puppet): four marks appear around the target, spiral in onto it while
// they turn, the board flashes, and the caster's fighter number goes into the target's controller
// entry. The caller then sets the status, which hands the target's next turn to the caster.
#pragma once

#include "gamework/magic/CoStatTimerSpell.h"

#include <array>

namespace GameWork {

class CoPuppet : public CoStatTimerSpell {
public:
    CoPuppet(int caster, int target);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Where a mark at angle degrees (0 above, clockwise) stands at radius divisor r: distance 4096 / r
    // from the target, each coordinate truncated toward zero.
    static int MarkX(int degrees, int r);
    static int MarkY(int degrees, int r);

private:
    enum Resume : int { kBegin = 0, kShown, kHeld, kPass, kPassed, kFlashed, kStand, kClose };

    void PlaceMarks(Game::GameBehaviour& game) const;

    std::array<int, 4> m_angle{0, 90, 180, 270};
    int m_r = 0;
};

} // namespace GameWork
