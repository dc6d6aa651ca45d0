#include "game/map/VillageMonsters.h"

namespace Game {

RespawnedVillage RespawnVillageMonsters() { return {}; }

} // namespace Game
