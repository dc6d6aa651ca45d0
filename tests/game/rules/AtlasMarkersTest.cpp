// The world map's markers worked out by hand: where each player and the final boss are marked in
// the near and the far view, the boss's sprite at rank 3, and the front marker's rotation among
// overlapping markers.
#include "game/rules/AtlasMarkers.h"

#include "RulesFixture.h"
#include "game/rules/FieldFormulas.h"

#include <vector>

namespace AtlasMarkersTestLocal {

// Two players and the final boss, record 58, who starts alive on the board at (100, 100), away
// from the squares these tests give the players. Slots 0 and 1 of the markers belong to the
// players and slot 2 to the boss.
class WorldMap : public RulesTest::GameFixture {
protected:
    WorldMap() : RulesTest::GameFixture(2) {
        Game::ResetHellMapEntries();
        Enemy(58).p.map = 1;
        Enemy(58).p.cx = 100;
        Enemy(58).p.cy = 100;
        Enemy(58).p.hp = 30;
    }
    // The entrance positions outlive the fixture, and one test moves entry 31. Resetting them on
    // the way out as well as on the way in keeps that change from leaking into a later test.
    ~WorldMap() override { Game::ResetHellMapEntries(); }
    Game::AtlasMarkers markers{};
};

TEST_F(WorldMap, MarkersStandOnTheSquareOrTheEntranceOfTheMapInBothViews) {
    struct Case {
        const char* what;
        int map, cx, cy;
        // Only x and y are compared; the two leading zeros of each row are fillers. Each division
        // drops the fraction, and the far view halves the number already cut: 315 * 17 / 100 is
        // 53, and half of that is 26.
        Game::AtlasMarker near, far;
    };
    // t(v) = 315 v / 100; near (t(x) - 157 - 50, t(y) - 180 - 24), far (t(x)/2 - 78 - 28, t(y)/2 - 90 - 16).
    const Case cases[] = {
        {"on the board", 0, 20, 17, {0, 0, 63 - 207, 53 - 204}, {0, 0, 31 - 106, 26 - 106}},
        {"in the tower: its entrance", 4, 3, 3, {0, 0, 148 - 207, 166 - 204}, {0, 0, 74 - 106, 83 - 106}},
        {"in map 7 too", 7, 3, 3, {0, 0, 148 - 207, 166 - 204}, {0, 0, 74 - 106, 83 - 106}},
        {"in another dungeon: its cell", 16, 3, 3, {0, 0, 267 - 207, 47 - 204}, {0, 0, 133 - 106, 23 - 106}},
        {"in hell before the gate is set", 31, 3, 3, {0, 0, -207, -204}, {0, 0, -106, -106}},
    };
    // Off the board the player's own square (3, 3) must not count. The tower's entrance (47, 53)
    // gives 148 and 166, while hell starts at (0, 0), so only the view's offsets remain.
    for (const Case& c : cases) {
        GameWork::Param& p = Player(0).p;
        p.map = c.map;
        p.cx = unsigned(c.cx);
        p.cy = unsigned(c.cy);
        Game::PlaceAtlasMarkers(markers, 157, 180, Game::kAtlasNearView, 0);
        EXPECT_EQ(markers[0].x, c.near.x) << c.what;
        EXPECT_EQ(markers[0].y, c.near.y) << c.what;
        Game::PlaceAtlasMarkers(markers, 157, 180, Game::kAtlasFarView, 0);
        EXPECT_EQ(markers[0].x, c.far.x) << c.what;
        EXPECT_EQ(markers[0].y, c.far.y) << c.what;
    }
    // Once the turn start has set the hell maps on the gate (10, 20): t = 31, 63.
    Game::MapEntryPos[31] = {10, 20};
    // With the centre at (100, 90) the offsets become 100 + 50 and 90 + 24.
    Game::PlaceAtlasMarkers(markers, 100, 90, Game::kAtlasNearView, 0);
    EXPECT_EQ(markers[0].x, 31 - 150);
    EXPECT_EQ(markers[0].y, 63 - 114);
}

TEST_F(WorldMap, MarkNumbersFollowTheCharacterAndItsColour) {
    Player(0).p.type = 3;
    Player(0).paletteIndex = 2;
    Player(1).p.type = 8;
    Player(1).paletteIndex = 2;
    Game::PlaceAtlasMarkers(markers, 157, 180, Game::kAtlasNearView, 0);
    // Both players have palette index 2, yet it only raises the number of type 3; type 8 keeps its
    // plain 8.
    EXPECT_EQ(markers[0].mark, 3 + 168 + 16);
    EXPECT_EQ(markers[1].mark, 8);
    EXPECT_EQ(markers[2].mark, 48);
    EXPECT_EQ(markers[3], Game::AtlasMarker{}) << "the spare slots keep their defaults";
}

TEST_F(WorldMap, TheFinalBossIsMarkedAtItsDungeonsEntranceOrShownAsItsSprite) {
    struct Case {
        const char* what;
        int map, hp, loadedMap;
        int x, y; // the cell marked
    };
    // In map 7 the boss is marked at entry 7, while a player there is marked at the tower's
    // entrance. The far-off cell (-240, -200) takes both hp 0 and the castle as loaded map; x is
    // then -756 - 207 = -963.
    const Case cases[] = {
        {"on the board", 1, 30, 0, 100, 100},
        {"beaten, while the castle is shown", 1, 0, 6, -240, -200},
        {"beaten, elsewhere", 1, 0, 0, 100, 100},
        {"in map 7: entry 7", 7, 30, 0, 33, 79},
        {"in maps 8-10: entry 7 too", 9, 30, 0, 33, 79},
        {"in the tower", 4, 30, 0, 47, 53},
        {"in another dungeon", 21, 30, 0, 115, 42},
    };
    for (const Case& c : cases) {
        Enemy(58).p.map = c.map;
        Enemy(58).p.hp = c.hp;
        const Game::AtlasBossSprite sprite =
            Game::PlaceAtlasMarkers(markers, 157, 180, Game::kAtlasNearView, c.loadedMap);
        EXPECT_FALSE(sprite.shown) << c.what;
        EXPECT_EQ(markers[2].x, 315 * c.x / 100 - 207) << c.what;
        EXPECT_EQ(markers[2].y, 315 * c.y / 100 - 204) << c.what;
    }
    // The loop left the boss in map 21, so he goes back to the board first. At rank 3 the sprite
    // stands 10 beyond the marker's usual place on both axes, at (118, 121), and the marker itself
    // is parked at (-300, -300).
    Enemy(58).p.map = 1;
    Enemy(58).p.hp = 30;
    Enemy(58).rank = 3;
    const Game::AtlasBossSprite sprite = Game::PlaceAtlasMarkers(markers, 157, 180, Game::kAtlasNearView, 0);
    EXPECT_TRUE(sprite.shown);
    EXPECT_EQ(sprite.x, 315 - 207 + 10);
    EXPECT_EQ(sprite.y, 315 - 204 + 10);
    EXPECT_EQ(markers[2].x, -300);
    EXPECT_EQ(markers[2].y, -300);
}

TEST_F(WorldMap, TheFrontMarkerRotatesAmongOverlappingMarkersEvery61Or31Frames) {
    // Both players on one square, the boss elsewhere.
    for (int i = 0; i < 2; ++i) {
        Player(i).p.cx = 40;
        Player(i).p.cy = 40;
    }
    for (int view : {Game::kAtlasNearView, Game::kAtlasFarView}) {
        Game::PlaceAtlasMarkers(markers, 157, 180, view, 0);
        // Each view gets a fresh rotation, so that its first change falls exactly on frame 61 or
        // 31.
        Game::AtlasRotation rotation;
        const int period = view == Game::kAtlasNearView ? 61 : 31;
        std::vector<int> fronts;
        for (int frame = 1; frame <= 4 * period; ++frame) {
            Game::RotateAtlasMarkers(markers, rotation, view);
            if (frame % period == 0) fronts.push_back(rotation.front);
            // On the last frame before the first change, marker 0 is still the only one at
            // priority 6.
            if (frame == period - 1) {
                EXPECT_EQ(markers[0].priority, 6);
                EXPECT_EQ(markers[1].priority, 8);
                EXPECT_EQ(markers[2].priority, 8);
            }
        }
        EXPECT_EQ(fronts, (std::vector<int>{1, 2, 1, 2})) << view;
    }
    // Alone on the map, no marker overlaps: ten steps from marker 0 end on marker 1 (10 mod 3),
    // and the front is the one after it.
    Player(1).p.cx = 90;
    // The rotation is handed only the placed markers, so the player has to move before this call.
    // The two players' x values are now 126 and 283 before the offset.
    Game::PlaceAtlasMarkers(markers, 157, 180, Game::kAtlasNearView, 0);
    Game::AtlasRotation rotation;
    for (int frame = 0; frame < 61; ++frame)
        Game::RotateAtlasMarkers(markers, rotation, Game::kAtlasNearView);
    EXPECT_EQ(rotation.front, 2);
}

} // namespace AtlasMarkersTestLocal
