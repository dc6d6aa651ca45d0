/*
 * Defines the replaceable battle-achievement check; its default looks up the store only when it is
 * called.
 */
#include "gamework/death/DeathMakers.h"

#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"

namespace GameWork::DeathMakers {

Game::Maker<void(int, int)> battleAchievements{
    [](int acting, int dead) { UnlockBattleAchievements(AchievementStore::Instance(), acting, dead); }};

} // namespace GameWork::DeathMakers
