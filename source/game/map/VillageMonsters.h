// The monsters that hold villages for the villain.
#pragma once

#include <string>

namespace Game {

// What RespawnVillageMonsters tells of the last village it filled (all empty when none).
struct RespawnedVillage {
    std::string villageName;
    std::string sizeWord; // "Village", "Town" or "City" by the village's level
    std::string monsterName;
};

// Every village held by a monster (`owner` 5) whose enemy entry has `max_hp` 0 gets that monster
// rebuilt from its own `type` on the village's square, with `rank` 1.
RespawnedVillage RespawnVillageMonsters();

} // namespace Game
