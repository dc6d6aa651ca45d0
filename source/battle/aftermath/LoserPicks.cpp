#include "battle/aftermath/LoserPicks.h"

#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"

#include <array>
#include <vector>

namespace Battle {

namespace LoserPicksLocal {

// One of the candidates, in the order collected; -1 and no draw without one.
int PickAmong(const std::vector<int>& candidates) {
    if (candidates.empty()) return -1;
    return PickRandom(candidates.data(), int(candidates.size()));
}

} // namespace LoserPicksLocal

int PickLoserVillage(int slot) {
    const int fighter = GetSlot(slot)->fighter;
    // Only the players own villages (the owner codes above 3 stand for nobody, the monsters and the
    // devil).
    if (!Game::IsPlayerFighter(fighter)) return -1;
    std::vector<int> candidates;
    const GameWork::WorldRecord& world = GameWork::World();
    for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v)
        if (world.villages[v].owner == unsigned(fighter)) candidates.push_back(v);
    return LoserPicksLocal::PickAmong(candidates);
}

int PickLoserTreasure(int slot) {
    const int fighter = GetSlot(slot)->fighter;
    if (!Game::IsPlayerFighter(fighter)) return -1;
    const auto held = GameWork::GetPlayerParam(fighter).trs;
    std::vector<int> candidates;
    for (std::size_t id = 0; id < held.size(); ++id)
        if ((held[id] & Game::kTreasureCountMask) != 0) candidates.push_back(int(id));
    return LoserPicksLocal::PickAmong(candidates);
}

} // namespace Battle
