#pragma once

#include <array>

class AchievementStore;

// The 45 achievement ids by number; 0 is granted when every other one is held.
constexpr int kAchievementCount = 45;
extern const std::array<const char*, kAchievementCount> AchievementIds;

// Marks achievement n and stores it; grants achievement 0 once 1-44 are all held.
void UnlockAchievement(AchievementStore& stats, int n);
// The same, only when player p (or the character p stands for) is a human at this machine.
void UnlockAchievementForPlayer(AchievementStore& stats, int p, int n);
// After a fight of player p against player q.
void UnlockBattleAchievements(AchievementStore& stats, int p, int q);
void UnlockRaidAchievement(AchievementStore& stats, int p);
