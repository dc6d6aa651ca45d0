#include "game/map/BoardGameTables.h"

#include "game/map/BoardMap.h"

namespace Game {

void BoardGameTables::InitVillages() {
    InitVillageTable();
}

} // namespace Game
