// A village's signboard on the board map shown: the board draws it as sprite object 117 + its
// position in the map's object list, from sprite list 8 with animation anime + the village's `lv`.
// The scenes that change a village's level flicker it between two levels.
#pragma once

namespace GameWork {

struct VillageSignboard {
    // The position in the map's object list; -1 when the map has no signboard for the village.
    int position = -1;
    int anime = 0;
    // The signboard's square.
    int x = 0;
    int y = 0;

    static constexpr int kFirstObject = 117;
    static constexpr int kSpriteList = 8;
};

// The signboard of village on the map of kind mapKind: the village-th entry of kind 1.
VillageSignboard FindVillageSignboard(int mapKind, int village);
// The map kind of the board map shown (Game::LoadedMapId): the season's board for map 0.
int LoadedMapKind();

} // namespace GameWork
