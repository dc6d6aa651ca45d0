// The monsters that hold villages for the villain.
#pragma once

#include <functional>
#include <string>

namespace Game {

// What RespawnVillageMonsters tells of the last village it filled (all empty when none).
struct RespawnedVillage {
    std::string villageName;
    std::string sizeWord; // "Village", "Town" or "City" by the village's level
    std::string monsterName;
    int village = -1;
};

// Every village held by a monster (`owner` 5) whose enemy entry has `max_hp` 0 gets that monster
// rebuilt from its own `type` on the village's square, with `rank` 1; filled, when given, is called
// with each village's index once its monster stands.
RespawnedVillage RespawnVillageMonsters(const std::function<void(int village)>& filled = {});

} // namespace Game
