// The arithmetic of one hit of a damage spell: the devil's mercy, which bosses field magic cannot
// kill and the lines they say, and the Nitroglycerin a player carries.
#pragma once

#include "foundation/text/GameText.h"

namespace GameWork {

class PlayerParam;

namespace MagicDamage {

inline constexpr int kDevilType = 8;
inline constexpr int kNitroglycerin = 52;
inline constexpr int kNitroDamage = 9999;
// The monster row whose village falls to the monsters when field magic fails to kill it.
inline constexpr int kVillageTakerRow = 180;
inline constexpr TextID kVillageTakerLine = 2562;

// The damage of the hit: a devil caster leaves the target at 1 HP, any other the formula's amount.
int HitDamage(unsigned casterType, int formulaDamage, int targetHp);
// Whether a defeated enemy of this rank survives field magic with 1 HP (all but ranks 0, 1 and 5).
bool SurvivesFieldMagic(int rank);
// The line a surviving boss of this monster row says, 0 for a row without one (row 180 speaks with
// its face: kVillageTakerLine).
TextID BossLine(int monsterRow);
// The first of the player's filled item slots that holds a Nitroglycerin, -1 when none does.
int NitroSlot(const PlayerParam& player);
// One draw: whether the carried Nitroglycerin goes off (one time in four).
bool NitroGoesOff();

} // namespace MagicDamage

} // namespace GameWork
