/*
 * Finds a village's signboard by counting entries of kind 1 through the map's object list.
 */
#include "gamework/village/VillageSignboard.h"

#include "foundation/records/WorldRecord.h"
#include "game/mode/GameFlags.h"
#include "graphics/board/MapObjectTable.h"

namespace GameWork {

VillageSignboard FindVillageSignboard(int mapKind, int village) {
    if (village < 0) return {};
    const auto& entries = QX2D::MapObjectTable(mapKind);
    int seen = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind != 1) continue;
        // Village 2 gets the third entry of kind 1, while the position returned counts entries of
        // every kind.
        if (seen++ == village) return {int(i), entries[i].anime, entries[i].x, entries[i].y};
    }
    return {};
}

int LoadedMapKind() {
    return Game::LoadedMapId == 0 ? int(World().turn.season) : int(Game::LoadedMapId);
}

} // namespace GameWork
