// Inferno: the fire burns away one of the target's two battle magics.
#pragma once

namespace GameWork {
class Param;
}

namespace Battle {

inline constexpr int kBreathAttackGone = 509;
inline constexpr int kBreathDefenceGone = 493;
inline constexpr int kBreathNothing = 531;

// One CRandom draw, made in every case: an odd number tries the attack magic first, an even one the
// defence magic; the first one held is taken (the attack magic with its remaining uses), else the
// other one. Returns the message: 509 attack magic gone, 493 defence magic gone, 531 nothing.
int BurnMagic(GameWork::Param& target);

} // namespace Battle
