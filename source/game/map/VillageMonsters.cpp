/*
 * Goes through the villages and their enemy records, which share one index, and rebuilds the
 * monsters that are missing.
 */
#include "game/map/VillageMonsters.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "game/rules/VillageTexts.h"

#include <algorithm>

namespace Game {

namespace VillageMonstersLocal {

constexpr unsigned kHeldByMonster = 5;
constexpr int kVillageRank = 1;

} // namespace VillageMonstersLocal

RespawnedVillage RespawnVillageMonsters(const std::function<void(int village)>& filled) {
    GameWork::WorldRecord& world = GameWork::World();
    RespawnedVillage last;
    for (int k = 0; k < GameWork::WorldRecord::kVillageCount; ++k) {
        const GameWork::VILLAGE& village = world.villages[k];
        GameWork::EnemyParam& guard = world.enemies[k].m_param;
        // Both conditions are needed: a monster with a maximum of hit points still stands and must
        // not be reset, and a village of any other owner is left alone.
        if (village.owner != VillageMonstersLocal::kHeldByMonster || guard.p.max_hp != 0) continue;
        const int position[2] = {static_cast<int>(village.cx), static_cast<int>(village.cy)};
        // The guard stands on the main board (map 0).
        GameWork::EnemyParam::InitFromMonster(static_cast<int>(guard.p.type), &guard, 0, position);
        // Set after the rebuild, so that the rank is 1 whatever the rebuild writes.
        guard.rank = VillageMonstersLocal::kVillageRank;
        // Each filled village overwrites the one before, so the caller gets the last; filled is
        // the way to hear of them all.
        last.villageName = GetText(VillageNameText(k));
        last.sizeWord = GetText(VillageSizeText(village.lv));
        last.monsterName = guard.p.name;
        last.village = k;
        if (filled) filled(k);
    }
    return last;
}

} // namespace Game
