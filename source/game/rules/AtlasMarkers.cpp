/*
 * Turns board cells into screen offsets for the players and the final boss, and takes turns in
 * raising one marker above the rest. PlaceAtlasMarkers writes marks and positions;
 * RotateAtlasMarkers reads those positions to find overlaps and writes priorities, so placing
 * comes first. Both use the same capped player count, which is also the index of the boss's slot.
 */
#include "game/rules/AtlasMarkers.h"

#include "foundation/records/WorldRecord.h"
#include "game/rules/FieldFormulas.h"
#include "game/rules/Fighters.h"

#include <algorithm>

namespace Game {

namespace AtlasMarkersLocal {

constexpr int kMainMaps = 4;
constexpr int kFinalBoss = 58;
constexpr int kBossMark = 48;
constexpr int kCastleMap = 6;
constexpr int kSpriteRank = 3;
constexpr int kFront = 6, kBehind = 8;
constexpr MapCell kTowerEntrance{47, 53};

// One slot is held back for the boss, so index Players() is at most 5 and stays inside the array.
int Players() {
    return std::min(GameWork::GetPlayerCount(), kAtlasMarkerSlots - 1);
}

// 3.15 x v, truncated toward zero.
int Scaled(int v) {
    return 315 * v / 100;
}

// In the far view the cell and the cursor are halved separately, each truncated. Cell (47, 53)
// scales to (148, 166); with the cursor at (100, 100) it lands at (-2, 42) near and (-4, 17) far.
void Place(AtlasMarker& marker, MapCell cell, int cursorX, int cursorY, int view) {
    if (view == kAtlasFarView) {
        marker.x = Scaled(cell.x) / 2 - cursorX / 2 - 28;
        marker.y = Scaled(cell.y) / 2 - cursorY / 2 - 16;
    } else {
        marker.x = Scaled(cell.x) - cursorX - 50;
        marker.y = Scaled(cell.y) - cursorY - 24;
    }
}

MapCell EntryOf(int map) {
    return map >= 0 && map < kMapEntryCount ? MapEntryPos[std::size_t(map)] : MapCell{0, 0};
}

bool BossAsSprite() {
    return GameWork::GetEnemy(kFinalBoss - 4).rank >= kSpriteRank;
}

// One-sided: true when b lies 0 to 8 to the right of and below a. Asking in both orders covers the
// opposite direction.
bool Near(const AtlasMarker& a, const AtlasMarker& b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    return dx >= 0 && dx <= 8 && dy >= 0 && dy <= 8;
}

} // namespace AtlasMarkersLocal

AtlasBossSprite PlaceAtlasMarkers(AtlasMarkers& markers, int cursorX, int cursorY, int view, int loadedMap) {
    const int players = AtlasMarkersLocal::Players();
    for (int i = 0; i < players; ++i) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        const GameWork::Param& p = player.p;
        AtlasMarker& marker = markers[std::size_t(i)];
        marker.mark = int(p.type);
        // Recoloured marks come in blocks of eight per palette: type 3 with palette 1 is 3 + 168 +
        // 8 = 179.
        if (p.type < 8 && player.paletteIndex > 0) marker.mark = int(p.type) + 168 + 8 * player.paletteIndex;
        MapCell cell{int(p.cx), int(p.cy)};
        if (p.map >= AtlasMarkersLocal::kMainMaps)
            cell = p.map == 4 || p.map == 7 ? AtlasMarkersLocal::kTowerEntrance
                                            : AtlasMarkersLocal::EntryOf(p.map);
        AtlasMarkersLocal::Place(marker, cell, cursorX, cursorY, view);
    }
    const GameWork::Param& boss = FighterParam(AtlasMarkersLocal::kFinalBoss);
    AtlasMarker& marker = markers[std::size_t(players)];
    marker.mark = AtlasMarkersLocal::kBossMark;
    MapCell cell{int(boss.cx), int(boss.cy)};
    if (boss.map < AtlasMarkersLocal::kMainMaps) {
        // This cell scales to (-756, -630), which puts a beaten boss far to the left and above
        // while the castle map is loaded.
        if (loadedMap == AtlasMarkersLocal::kCastleMap && boss.hp == 0) cell = {-240, -200};
    } else {
        // Maps 8 to 10 share the world-map entry of map 7.
        cell = boss.map == 4 ? AtlasMarkersLocal::kTowerEntrance
                             : AtlasMarkersLocal::EntryOf(boss.map >= 8 && boss.map <= 10 ? 7 : boss.map);
    }
    AtlasMarkersLocal::Place(marker, cell, cursorX, cursorY, view);
    AtlasBossSprite sprite;
    if (AtlasMarkersLocal::BossAsSprite()) {
        // The sprite's place is derived from the marker, so it is taken before the marker is moved
        // away.
        sprite = {true, marker.x + 10, marker.y + 10};
        marker.x = marker.y = -300;
    }
    return sprite;
}

void RotateAtlasMarkers(AtlasMarkers& markers, AtlasRotation& rotation, int view) {
    const int n = AtlasMarkersLocal::Players();
    // When front is n + 1 no marker matches and all of them get the lower priority.
    for (int i = 0; i <= n; ++i)
        markers[std::size_t(i)].priority =
            i == rotation.front ? AtlasMarkersLocal::kFront : AtlasMarkersLocal::kBehind;
    if (++rotation.counter <= (view == kAtlasFarView ? 30 : 60)) return;
    rotation.counter = 0;
    const bool bossShown = !AtlasMarkersLocal::BossAsSprite();
    const auto overlapped = [&](int i) {
        const AtlasMarker& me = markers[std::size_t(i)];
        if (i == n) {
            // A boss shown as its sprite has its marker parked off the screen, so it is not a
            // candidate.
            if (!bossShown) return false;
            for (int j = 0; j < n; ++j)
                if (AtlasMarkersLocal::Near(me, markers[std::size_t(j)])) return true;
            return false;
        }
        for (int j = 0; j <= n; ++j)
            if (j != i && (AtlasMarkersLocal::Near(me, markers[std::size_t(j)]) ||
                           AtlasMarkersLocal::Near(markers[std::size_t(j)], me)))
                return true;
        return false;
    };
    int at = rotation.front > n ? 0 : rotation.front;
    // The limit of ten steps ends the search when nothing overlaps; with at most six markers each
    // has been tried by then.
    for (int steps = 0; steps < 10 && !overlapped(at); ++steps)
        at = at == n ? 0 : at + 1;
    rotation.front = at + 1;
    // front may now be one past the boss's slot; then nothing is raised and the next rotation
    // starts from 0. The former front keeps its priority until the next call.
    if (rotation.front <= n) markers[std::size_t(rotation.front)].priority = AtlasMarkersLocal::kFront;
}

} // namespace Game
