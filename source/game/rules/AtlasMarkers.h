// The markers of the world map screen: where each player and the final boss stand on the world map
// (their board square, or the world-map cell of the dungeon they are in) as offsets from the
// screen's centre in the near or the far view, and which marker is drawn in front, changing every
// 61 frames (31 in the far view) among markers that overlap.
#pragma once

#include <array>

namespace Game {

struct AtlasMarker {
    int mark = 0;
    int priority = 0;
    int x = -300;
    int y = -300;
    bool operator==(const AtlasMarker&) const = default;
};

// Slot i < players is player i's, slot `players` the final boss's; the rest are spare.
constexpr int kAtlasMarkerSlots = 6;
using AtlasMarkers = std::array<AtlasMarker, kAtlasMarkerSlots>;

// The views: near at full size, far at about half.
constexpr int kAtlasNearView = 200;
constexpr int kAtlasFarView = -200;

// Where the boss sprite stands while the final boss shows as its animation (rank 3 or more).
struct AtlasBossSprite {
    bool shown = false;
    int x = 0;
    int y = 0;
};

// Fills slots 0 to players for the view scrolled to the cursor, with loadedMap the map the board
// shows. The boss's slot goes off the screen while its sprite stands in for it.
AtlasBossSprite PlaceAtlasMarkers(AtlasMarkers& markers, int cursorX, int cursorY, int view, int loadedMap);

struct AtlasRotation {
    int counter = 0;
    int front = 0;
};

// One frame: the priorities of markers 0 to players (6 the front one, 8 the others) and, when the
// rotation is due, the next front marker.
void RotateAtlasMarkers(AtlasMarkers& markers, AtlasRotation& rotation, int view);

} // namespace Game
