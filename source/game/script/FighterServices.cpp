/*
 * Copies the battle flag and loaded map into a fresh DamageContext on each call, adds a callback
 * for achievements, and hands over to the rules.
 */
#include "game/script/FighterServices.h"

#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "game/mode/BattleState.h"
#include "game/mode/GameFlags.h"

namespace Game {

int DamageFighter(int target, int attacker, int damage, bool countHeavyHit) {
    DamageContext context;
    context.battleActive = BattleActive != 0;
    context.loadedMapId = LoadedMapId;
    context.unlockAchievement = [](int player, int achievement) {
        UnlockAchievementForPlayer(AchievementStore::Instance(), player, achievement);
    };
    // The fifth argument selects the rules' overload; without it this function would call itself.
    return DamageFighter(target, attacker, damage, countHeavyHit, context);
}

} // namespace Game
