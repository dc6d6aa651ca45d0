// Which sound a blow makes and which voice line a fighter speaks: the hit-sound choice by damage,
// sound and attack effect, and the voice keys of the eight voice sets.
#pragma once

#include <array>

namespace Battle {

// The sound handed on by a script to ask for the attack effect's own hit sound.
inline constexpr int kHitSoundOfEffect = 173;

// Damage 0: 11; a miss (below 0): 122; otherwise the sound, or for 173 the sound that the attack
// effect id maps to. -1: nothing to play.
int HitSoundFor(int damage, int sound, int attackEffectId);

inline constexpr int kVoiceSets = 8;
inline constexpr int kVoiceKinds = 7;
// The two keys of voice kind 0-6 in voice set 0-7; {-1, -1} outside the table.
std::array<int, 2> SlotVoiceKeys(int set, int kind);

} // namespace Battle
