// The throw of Caltrops: where each caltrop leaves the user's hand and the launch speed drawn for
// it. The speeds are base values; the scene divides them by the battle speed factor.
#pragma once

#include "foundation/records/Param.h"

#include <array>

namespace Battle {

inline constexpr int kCaltropCount = 24;

// The offset (dx, dy) from the user's model position: the first two values of its class row. A
// user without a class row (a monster, or a type past the table) throws from (0, 0).
std::array<int, 2> CaltropThrowOffset(const GameWork::Param& user, bool human);

// Three CRandom draws, in the order x, y, z: vx = (R & 15) + 45, negated when the caltrop starts
// at x > 0 (it flies toward the middle of the stage); vy = (R & 31) - 70 (upward); vz = 15 - (R & 31).
std::array<int, 3> DrawCaltropVelocity(bool startsRightOfCentre);

} // namespace Battle
