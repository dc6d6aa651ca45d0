// The level-up direction's services over a battle slot: reading and writing the five base stats
// of the slot's player, the computer's choice of the next stat, and the two windows that show the
// stats and the points left.
#pragma once

#include "battle/rules/aftermath/LevelupRules.h"

namespace QXFramework {
class Behaviour;
}

namespace Battle {

// The status window (the five stats) and the points window of the direction.
inline constexpr int kLevelupStatusWindow = 3;
inline constexpr int kLevelupPointsWindow = 2;

// The five stats of the player in slot: b_atk, b_def, b_spd and b_mgc of the slot's fighter
// record, b_phy of its player record. False (value untouched) when the slot holds no player.
bool LevelupReadStats(LevelupValues& value, int slot);
// Writes them back, recomputes the fighter and fills its hit points to the new maximum.
void LevelupWriteStats(const LevelupValues& value, int slot);
// When the acting player is driven by the computer: one LevelupCpuPick draw, and the chosen row
// becomes the row the next list wait walks to and decides. Nothing, no draw, for a human.
void LevelupCpuChoose(const LevelupValues& value);
// Rewrites both windows: the stat names and the rows of values in their colours (a
// String::CStringBase font colour each: 0 plain, 2 raised by hand, 3 raised automatically) in
// the status window, the points left in the points window.
void LevelupShowStats(QXFramework::Behaviour& behaviour, const LevelupValues& value, int pointsLeft,
                      const LevelupValues& colour);

} // namespace Battle
