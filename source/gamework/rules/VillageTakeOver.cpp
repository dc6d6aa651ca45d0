/*
 * Hands a village to monsters: the guard types already held on its continent are collected, one
 * outside that list is drawn, and the village and its enemy record are written. One village number
 * indexes both arrays in World(). Failure is found before the first write.
 */
#include "gamework/rules/VillageTakeOver.h"

#include "foundation/records/WorldRecord.h"
#include "game/story/ContinentGuardTable.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork {

std::vector<std::int16_t> HeldGuardTypes(int continent) {
    std::vector<std::int16_t> held;
    WorldRecord& world = World();
    for (int i = 0; i < WorldRecord::kVillageCount; ++i) {
        const VILLAGE& v = world.villages[i];
        if (v.owner == kVillageHeldByMonsters && int(v.continent) == continent)
            held.push_back(std::int16_t(world.enemies[i].m_param.p.type));
    }
    return held;
}

int DrawVillageGuard(int continent, const std::vector<std::int16_t>& held) {
    if (continent < 0 || continent >= int(Game::ContinentGuardTable.size())) return -1;
    const Game::ContinentGuards& row = Game::ContinentGuardTable[std::size_t(continent)];
    const auto first = row.types.begin();
    // Only the first row.villages entries take part. If that count is 0, all_of is true for the
    // empty range and -1 is returned before the modulo could divide by zero.
    const auto last = first + row.villages;
    // A row whose every type already holds a village would be drawn from forever.
    if (std::all_of(first, last, [&held](std::int16_t t) {
            return std::find(held.begin(), held.end(), t) != held.end();
        }))
        return -1;
    for (;;) {
        const std::int16_t type = row.types[std::size_t(CRandom::Rand() % unsigned(row.villages))];
        if (std::find(held.begin(), held.end(), type) == held.end()) return type;
    }
}

int TakeOverVillage(int village) {
    if (village < 0 || village >= WorldRecord::kVillageCount) return -1;
    WorldRecord& world = World();
    VILLAGE& v = world.villages[village];
    // This runs before the owner changes, so the village's old enemy type counts as held only if
    // monsters already had it.
    const int type = DrawVillageGuard(int(v.continent), HeldGuardTypes(int(v.continent)));
    if (type < 0) return -1;
    v.owner = kVillageHeldByMonsters;
    Param& guard = world.enemies[village].m_param.p;
    guard.type = unsigned(type);
    guard.hp = 1;
    guard.max_hp = 0;
    return type;
}

} // namespace GameWork
