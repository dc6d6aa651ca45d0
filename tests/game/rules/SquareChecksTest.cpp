// Who stands on the cursor square, the stop rules with their reasons, the landing check by area
// and the range of open areas, on fixture records and grids.
#include "game/rules/SquareChecks.h"
#include "FixtureGrid.h"
#include "RulesFixture.h"
#include "game/rules/BoardAreas.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace SquareChecksTestLocal {

using RulesTest::FixtureGrid;

class SquareChecksTest : public RulesTest::GameFixture {
protected:
    SquareChecksTest() {
        for (int i = 0; i < 4; ++i)
            Place(Player(i).p, 20 + i, 20, 0);
        World().currentPlayer = 0;
        Game::BoardCursor = {5, 5};
    }
    static void Place(GameWork::Param& p, int x, int y, int map) {
        p.cx = static_cast<unsigned>(x);
        p.cy = static_cast<unsigned>(y);
        p.map = map;
        p.hp = 10;
    }
    std::vector<int> Listed() const {
        return {Game::TargetList.fighters.begin(),
                Game::TargetList.fighters.begin() + Game::TargetList.count};
    }
    void Rock(int record, int x, int y, int map = 0) {
        World().rocks[record].cx = static_cast<unsigned>(x);
        World().rocks[record].cy = static_cast<unsigned>(y);
        World().rocks[record].map = static_cast<unsigned>(map);
    }
};

TEST_F(SquareChecksTest, CollectTargetsByKindAndType) {
    Place(Enemy(10).p, 5, 5, 0);
    Place(Enemy(12).p, 5, 5, 0);
    Place(Player(1).p, 5, 5, 0);
    Place(Player(2).p, 9, 8, 0); // within 7 columns and 5 rows
    Place(Player(3).p, 5, 5, 1); // another map
    // Type 1: the first monster; kind 0 adds the player on the square.
    EXPECT_EQ(Game::CollectTargets(0, 1, 0), 0);
    EXPECT_EQ(Listed(), (std::vector<int>{10, 1}));
    EXPECT_EQ(Game::TargetList.fighters[2], -1);
    // Kind 6 ends after the monsters.
    Game::CollectTargets(6, 1, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{10}));
    // A dead monster counts only for kind 5.
    Enemy(10).p.status[0] = 1;
    Game::CollectTargets(6, 1, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{12}));
    Game::CollectTargets(5, 1, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{10, 1}));
    // Kind 2 lists the near player too, but only while someone stands exactly on the square.
    Game::CollectTargets(2, 0, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2}));
    Place(Player(1).p, 30, 30, 0);
    Rock(0, 5, 5);
    EXPECT_EQ(Game::CollectTargets(2, 3, 0), -1);
    EXPECT_EQ(Game::TargetList.count, 0);
    // Kind 3: every other player in play on the map, wherever it stands; kind 4 on any map.
    Game::CollectTargets(3, 0, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2}));
    Player(2).ufo = 1;
    Game::CollectTargets(4, 0, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3}));
    // Rocks whose second byte of turn is set are not listed; the list stops at five.
    for (int r = 0; r < 4; ++r)
        Rock(r, 5, 5);
    World().rocks[2].turn = 0x100;
    Player(2).ufo = 0;
    EXPECT_EQ(Game::CollectTargets(4, 3, 0), 0);
    EXPECT_EQ(Listed(), (std::vector<int>{63, 64, 66, 1, 2}));
}

// With nobody the current player (the villain's spells), the players on the cursor square count
// only on the map the caller names.
TEST_F(SquareChecksTest, WithoutACurrentPlayerTheNamedMapCounts) {
    World().currentPlayer = -1;
    Place(Player(0).p, 5, 5, 0);
    Place(Player(1).p, 5, 5, 3);
    Place(Player(2).p, 8, 7, 0);
    Game::CollectTargets(0, 0, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{0}));
    Game::CollectTargets(2, 0, 3);
    EXPECT_EQ(Listed(), (std::vector<int>{1}));
    Game::CollectTargets(2, 0, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{0, 2}));
}

TEST_F(SquareChecksTest, PartnersDarklingsAndTheHiddenBoss) {
    Place(Player(1).p, 5, 5, 0);
    Place(Player(2).p, 5, 5, 0);
    Player(0).union_p = 1;
    Game::CollectTargets(5, 0, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{2}));
    Player(0).p.type = Player(2).p.type = 8;
    EXPECT_EQ(Game::CollectTargets(5, 0, 0), -1);
    // The final boss in the last chapter before its event is no target, except for kind 5.
    Place(Enemy(58).p, 5, 5, 0);
    Enemy(58).p.type = 178;
    World().turn.story = 10;
    World().turn.event = 3;
    EXPECT_EQ(Game::CollectTargets(6, 2, 0), -1);
    EXPECT_EQ(Game::CollectTargets(6, 1, 0), -1);
    EXPECT_EQ(Game::CollectTargets(0x80000005u, 2, 0), 0);
    World().turn.event = 12;
    Game::CollectTargets(6, 2, 0);
    EXPECT_EQ(Listed(), (std::vector<int>{58}));
}

TEST_F(SquareChecksTest, StopRefusalsByKindAndWeekday) {
    const std::function<bool()> someone = [] { return true; };
    const std::function<bool()> nobody = [] { return false; };
    struct Case {
        int kind, day, status, owner, shop, wEvent, box, type;
        bool fight;
        int expected;
    };
    constexpr int kWanted = 14, kAfraid = 2, kStrike = 31, kNone = -1;
    const Case cases[] = {
        {120, 0, kWanted, 5, 0, 0, 0, 0, false, 0},    {120, 0, kWanted, 4, 0, 0, 0, 0, false, 2375},
        {121, 0, kWanted, 0, 0, 0, 0, 0, false, 2375}, {120, 0, kAfraid, 4, 0, 0, 0, 0, true, 2369},
        {120, 0, kStrike, 0, 0, 0, 0, 0, false, 2532}, {120, 0, kStrike, 1, 0, 0, 0, 0, false, 0},
        {120, 0, kNone, 4, 0, 2, 0, 0, false, 2532},   {120, 0, kNone, 5, 0, 2, 0, 0, false, 0},
        {110, 4, kNone, 0, 0, 0, 0, 0, false, 0},      {110, 5, kNone, 0, 0, 0, 0, 0, false, 2524},
        {60, 5, kNone, 0, 0, 0, 0, 0, false, 0},       {60, 6, kNone, 0, 0, 0, 0, 0, false, 2524},
        {89, 0, kNone, 0, 0, 1, 0, 0, false, 2524},    {75, 0, kNone, 0, 1, 0, 0, 0, false, 2524},
        {118, 0, kNone, 0, 1, 0, 0, 0, false, 2524},   {119, 0, kWanted, 0, 0, 0, 0, 0, false, 2375},
        {95, 6, kWanted, 0, 0, 0, 0, 0, false, 2375},  {105, 6, kNone, 0, 0, 0, 0, 0, false, 0},
        {50, 0, kWanted, 0, 0, 0, 0, 0, false, 2375},  {40, 0, kNone, 0, 0, 0, 1, 0, false, 2364},
        {44, 0, kNone, 0, 0, 0, 1, 8, false, 0},       {59, 0, kAfraid, 0, 0, 0, 0, 0, true, 2369},
        {10, 0, kAfraid, 0, 0, 0, 0, 0, true, 2369},   {10, 0, kAfraid, 0, 0, 0, 0, 0, false, 0},
        {46, 0, kAfraid, 0, 0, 0, 0, 0, true, 0},      {175, 0, kAfraid, 0, 0, 0, 0, 0, true, 2369},
        {175, 0, kWanted, 0, 0, 0, 0, 0, false, 0},    {200, 6, kWanted, 0, 1, 1, 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        Player(0).p.status = {};
        if (c.status >= 0) Player(0).p.status[static_cast<std::size_t>(c.status)] = 1;
        Player(0).p.type = static_cast<unsigned>(c.type);
        World().turn.day = c.day;
        World().turn.shop = c.shop;
        World().turn.w_event = c.wEvent;
        World().turn.box = c.box;
        for (auto& v : World().villages)
            v.owner = static_cast<unsigned>(c.owner);
        EXPECT_EQ(Game::SquareEntryRefusal(c.kind, c.fight ? someone : nobody), c.expected)
            << "kind " << c.kind << " day " << c.day << " status " << c.status;
    }
}

TEST_F(SquareChecksTest, CheckSquareEntryWalksToTheSquareAndRefusesRocksSilently) {
    FixtureGrid grid({
        ".......",
        ".A--B..",
        ".|.....",
        ".C-----",
        ".......",
    });
    grid.SetKind('B', 60);
    World().turn.day = 6;
    const auto [ax, ay] = grid.At('A');
    const auto [bx, by] = grid.At('B');
    // Right from A reaches the shop B, closed on day 6; mode 1 only looks for rocks.
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 3, ax, ay, 0, 0), 2524);
    EXPECT_EQ(Game::BoardCursor.column, bx);
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 3, ax, ay, 1, 0), 0);
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 4, bx, by, 2, 0), 2524);
    // A rock of another player refuses without a reason in every mode; the player's own does not.
    World().turn.day = 0;
    Rock(5, bx, by);
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 3, ax, ay, mode, 0), -1) << mode;
    World().currentPlayer = 1;
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 3, ax, ay, 0, 0), 0);
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 3, ax, ay, 0, 1), 0); // the rock is on another map
    // Down from A reaches C; right from C runs off the map: no square, refused.
    const auto [cx, cy] = grid.At('C');
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 1, ax, ay, 0, 0), 0);
    EXPECT_EQ(Game::BoardCursor.row, cy);
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 3, cx, cy, 0, 0), -1);
    EXPECT_EQ(Game::CheckSquareEntry(grid.Cells(), 0, ax, ay, 0, 0), -1);
}

TEST_F(SquareChecksTest, LandingSquaresByArea) {
    FixtureGrid grid(128, 124);
    const auto cells = grid.Cells();
    std::int32_t area = -1;
    const auto land = [&](int x, int y, int flag, int map, int story) {
        cells.Set(x, y, 10);
        Game::BoardCursor = {x, y};
        World().turn.story = story;
        return Game::CheckLandingSquareOn(cells, flag, map, area);
    };
    EXPECT_EQ(land(60, 60, 0, 0, 1), 0); // area 0 with story 1
    EXPECT_EQ(area, 0);
    EXPECT_EQ(land(30, 40, 0, 0, 1), -1); // area 1 not open
    EXPECT_EQ(land(30, 40, 0, 0, 2), 0);
    EXPECT_EQ(land(2, 2, 0, 0, 10), -1); // in no area
    EXPECT_EQ(land(2, 2, 0, 4, 0), 0);   // off the main board every square is open
    // Column 100, row 40 lies in an area-3 and an area-6 rectangle; the last match is left.
    EXPECT_EQ(land(100, 40, 0, 0, 4), 0);
    EXPECT_EQ(land(100, 40, 0, 0, 1), -1);
    EXPECT_EQ(area, 6);
    cells.Set(61, 60, 57);
    Game::BoardCursor = {61, 60};
    EXPECT_EQ(Game::CheckLandingSquareOn(cells, 0, 0, area), -1);
    Rock(2, 60, 60);
    EXPECT_EQ(land(60, 60, 0, 0, 1), 0);
    EXPECT_EQ(land(60, 60, 1, 0, 1), -1);
}

TEST_F(SquareChecksTest, OpenAreasAndTheirVillages) {
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {0, 0}}, {1, {1, 8}}, {3, {3, 19}}, {9, {9, 54}}, {10, {9, 54}}, {12, {9, 54}}, {-1, {0, 0}}};
    for (const auto& [story, expected] : cases) {
        World().turn.story = story;
        Game::SetAreaVillageRange();
        EXPECT_EQ(Game::AreaIndex, expected.first) << story;
        EXPECT_EQ(Game::AreaFirstVillage, expected.second) << story;
    }
    EXPECT_EQ(Game::VillageArea(7), 0);
    EXPECT_EQ(Game::VillageArea(8), 1);
    EXPECT_EQ(Game::VillageArea(53), 8);
    EXPECT_EQ(Game::VillageArea(54), -1);
}

TEST(SquareKindTest, RemappedKinds) {
    EXPECT_EQ(Game::RemapSquareKind(59, 0), 33);
    EXPECT_EQ(Game::RemapSquareKind(34, 7), 29);
    EXPECT_EQ(Game::RemapSquareKind(20, 4), 22);
    EXPECT_EQ(Game::RemapSquareKind(20, 11), 25);
    EXPECT_EQ(Game::RemapSquareKind(20, 12), 25);
    EXPECT_EQ(Game::RemapSquareKind(20, 0), 20);
}

} // namespace SquareChecksTestLocal
