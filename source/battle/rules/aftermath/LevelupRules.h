// The rules of a level-up: the five base stats a player raises, the two automatic raises per level
// of each class, the points a player distributes by hand and the computer's choice of a stat. The
// draws come from the shared CRandom, so that every machine of an online game raises alike.
#pragma once

#include "foundation/text/GameText.h"

#include <array>

namespace Battle {

// The five stats in their fixed order: 0 Attack (b_atk), 1 Defense (b_def), 2 Speed (b_spd),
// 3 Magic (b_mgc), 4 Stamina (the player record's b_phy).
inline constexpr int kLevelupStats = 5;
using LevelupValues = std::array<int, kLevelupStats>;
// No stat is raised above this, and the five together never above kLevelupStatSum.
inline constexpr int kLevelupStatMax = 999;
inline constexpr int kLevelupStatSum = kLevelupStats * kLevelupStatMax;
// A class row entry that stands for a stat drawn at random among those below the maximum.
inline constexpr int kLevelupRandomStat = -1;
inline constexpr int kLevelupClasses = 8;

// Per class (the player's character class 0-7), the stat of the first and of the second raise of
// each level.
inline constexpr std::array<std::array<int, 2>, kLevelupClasses> LevelupClassGrowth = {{
    {0, kLevelupRandomStat},
    {0, 2},
    {2, 3},
    {2, 2},
    {3, 4},
    {1, 4},
    {0, 3},
    {kLevelupRandomStat, kLevelupRandomStat},
}};

// The stats' names and the status window's value rows (one per stat, same order).
inline constexpr std::array<TextID, kLevelupStats> LevelupStatNameTable = {457, 458, 459, 460, 461};
inline constexpr std::array<TextID, kLevelupStats> LevelupRowTextTable = {475, 476, 477, 478, 479};

// Points a player distributes per level gained: 4, 5 or 6 by the level-up bonus rule 0-2 (4 for any
// other value), one more unless the player's handicap entry is 1, and one per Miracle Cube held.
int LevelupPointsPerLevel(int bonusRule, int handicapEntry, int miracleCubes);
// The points left to distribute when the five stats may grow by at most the distance to the sum
// cap: min(points, kLevelupStatSum - sum), never below 0.
int LevelupCapPoints(const LevelupValues& value, int points);
// A stat whose value is below the maximum, drawn with one Battle::PickRandom over those stats in
// index order; -1 (and no draw) when all five are at the maximum.
int LevelupPickRandomStat(const LevelupValues& value);
// The computer's next stat: one Battle::PickRandom draw over {0, 1, 2, 2, 3, 3, 4, 4}; when the
// drawn stat is the (last) strongest or already at the maximum, the (last) weakest instead.
int LevelupCpuPick(const LevelupValues& value);

} // namespace Battle
