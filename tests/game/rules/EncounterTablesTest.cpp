#include "game/rules/EncounterTables.h"

#include "RandomReplay.h"
#include "RulesFixture.h"

#include <set>
#include <utility>

namespace EncounterTablesTestLocal {

class EncounterTest : public RulesTest::GameFixture {
protected:
    // Player 0 in area ct of the main board (map below 4) or on map `map`.
    GameWork::PlayerParam& OnArea(int ct, int map = 0) {
        GameWork::PlayerParam& pp = Player(0);
        pp.ct = ct;
        pp.p.map = map;
        return pp;
    }
    int Choose(int kind) { return Game::ChooseEncounterMonster(Player(0).p, Player(0), kind); }
};

TEST_F(EncounterTest, EveryListAddsUpToAHundredAndEveryKeyHasOneRow) {
    for (const auto& table : {Game::EncounterTableByArea(), Game::EncounterTableByMap()}) {
        std::set<std::pair<int, int>> keys;
        for (const Game::EncounterRow& row : table) {
            int total = 0;
            for (const Game::EncounterChance& chance : row.list) {
                EXPECT_GT(chance.weight, 0);
                total += chance.weight;
            }
            EXPECT_EQ(total, 100) << row.key << "/" << row.kind;
            EXPECT_TRUE(keys.insert({row.key, row.kind}).second) << row.key << "/" << row.kind;
        }
    }
    EXPECT_EQ(Game::EncounterTableByArea().size(), 33u);
    EXPECT_EQ(Game::EncounterTableByMap().size(), 38u);
}

// One draw mod 100 walked down the weights: each boundary picks the next monster.
TEST_F(EncounterTest, TheDrawWalksDownTheWeightsAtTheirBoundaries) {
    struct Case {
        int ct, map, kind;
        std::uint32_t draw;
        int monster;
    } cases[] = {
        {0, 0, 10, 0, 6},    {0, 0, 10, 23, 6},   {0, 0, 10, 24, 1},  {0, 0, 10, 55, 1},
        {0, 0, 10, 56, 9},   {0, 0, 10, 92, 9},   {0, 0, 10, 93, 4},  {0, 0, 10, 199, 4},
        {0, 3, 10, 124, 1},  // maps 0-3 are all the main board: keyed by the area
        {8, 1, 15, 7, 106},  {8, 1, 15, 8, 120},  {8, 1, 15, 90, 173}, {1, 0, 11, 96, 25},
        {1, 0, 11, 97, 173}, // the last pair of a list
        {0, 6, 33, 99, 181}, {0, 6, 58, 0, 181},  // other maps: keyed by the map, not the area
        {5, 30, 21, 79, 164}, {5, 30, 21, 80, 166}, {3, 12, 20, 99, 109},
    };
    for (const Case& c : cases) {
        OnArea(c.ct, c.map);
        NextRandIs(c.draw);
        EXPECT_EQ(Choose(c.kind), c.monster) << "ct " << c.ct << " map " << c.map << " kind " << c.kind
                                             << " draw " << c.draw;
        EXPECT_EQ(Draws(), 1);
    }
}

TEST_F(EncounterTest, APairWithoutARowGivesNoMonsterAfterItsDraws) {
    OnArea(0);
    NextRandIs(5);
    EXPECT_EQ(Choose(13), -1); // area 0 has no kind 13
    EXPECT_EQ(Draws(), 1);
    OnArea(0, 6);
    NextRandIs(5);
    EXPECT_EQ(Choose(10), -1); // map 6 has no kind 10
    EXPECT_EQ(Draws(), 1);
    OnArea(0).mdr = 1;
    NextRandIs(2); // even: no shadow, then the encounter draw
    EXPECT_EQ(Choose(13), -1);
    EXPECT_EQ(Draws(), 2);
}

TEST_F(EncounterTest, TheShadowComesOnAnOddFirstDrawUnlessTheFlagForbidsIt) {
    struct Case {
        int mdr;
        unsigned flg;
        std::uint32_t first;
        int draws;
        bool shadow;
    } cases[] = {
        {1, 0, 3, 1, true},        {1, 0, 4, 2, false},      {7, 0x10000, 3, 2, false},
        {1, 0x10000, 4, 2, false}, {0, 0, 3, 1, false},      {1, 0xFFFEFFFF, 1, 1, true},
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam& pp = OnArea(0);
        pp.mdr = c.mdr;
        pp.flg = c.flg;
        NextRandIs(c.first);
        const auto upcoming = RulesTest::UpcomingRands(2);
        const int monster = Choose(10);
        EXPECT_EQ(Draws(), c.draws) << c.mdr << " " << c.flg << " " << c.first;
        if (c.shadow) {
            EXPECT_EQ(monster, Game::kShadowMonster);
        } else {
            // The encounter draw is the last one made.
            const std::uint32_t draw = upcoming[std::size_t(c.draws - 1)] % 100;
            const int expected = draw < 24 ? 6 : draw < 56 ? 1 : draw < 93 ? 9 : 4;
            EXPECT_EQ(monster, expected) << c.mdr << " " << c.flg << " " << c.first;
        }
    }
}

} // namespace EncounterTablesTestLocal
