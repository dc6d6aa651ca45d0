#include "game/rules/TurnStartRules.h"

#include "RulesFixture.h"

namespace TurnStartRulesTestLocal {

using TurnStartRules = RulesTest::GameFixture;
namespace Flag = Game::PlayerFlag;

// The last-place counter and bit 0x2 over a run of turns: rank per turn (4 = last of 4 players),
// the counter and the bit after each.
TEST_F(TurnStartRules, LastPlaceCounterAndLongLastBit) {
    GameWork::PlayerParam& pp = Player(1);
    pp.biri_cnt = 12;
    struct Turn {
        unsigned rank;
        int unionWith;
        int counter;
        bool bit;
    };
    const Turn turns[] = {
        {4, -1, 13, false}, {4, -1, 14, true},
        {4, -1, 15, true},  {4, 2, 16, false}, // an alliance clears the bit, the counter goes on
        {4, -1, 17, true},  {3, -1, 0, false}, // leaving last place: back to 0
        {2, -1, 0, false},
    };
    for (const Turn& t : turns) {
        pp.rank = t.rank;
        pp.union_p = t.unionWith;
        Game::ApplyTurnStartRules(pp, 4, 0, false);
        EXPECT_EQ(pp.biri_cnt, t.counter);
        EXPECT_EQ((pp.flg & Flag::kLongLast) != 0, t.bit) << pp.biri_cnt;
    }
    // Three players: rank 3 is last.
    pp.rank = 3;
    Game::ApplyTurnStartRules(pp, 3, 0, false);
    EXPECT_EQ(pp.biri_cnt, 1);
}

TEST_F(TurnStartRules, TypeEightKeepsItsCounterButTheBitFollowsIt) {
    GameWork::PlayerParam& pp = Player(0);
    pp.p.type = 8;
    pp.rank = 1;
    pp.biri_cnt = 20;
    Game::ApplyTurnStartRules(pp, 4, 0, false);
    EXPECT_EQ(pp.biri_cnt, 20);
    EXPECT_TRUE(pp.flg & Flag::kLongLast);
    pp.biri_cnt = 3;
    pp.flg |= Flag::kLongLast;
    Game::ApplyTurnStartRules(pp, 4, 0, false);
    EXPECT_FALSE(pp.flg & Flag::kLongLast);
}

TEST_F(TurnStartRules, DevilGaugeByTreasuresHanded) {
    struct Case {
        int handed;
        int before;
        bool loaded;
        int after;
    };
    const Case cases[] = {
        {0, 10, false, 19},   {1, 10, false, 16},  {2, 10, false, 14},
        {7, 10, false, 14},   {0, 95, false, 100}, {2, 99, false, 100},
        {0, 100, false, 100}, {0, 10, true, 10}, // not at the first turn after a load
    };
    for (const Case& c : cases) {
        GameWork::PlayerParam& pp = Player(2);
        pp.p.type = 8;
        pp.p.status[10] = 0;
        pp.flg = Flag::kDevil | Flag::kDevilGaugeCleared;
        pp.biri_cnt = c.before;
        Game::ApplyTurnStartRules(pp, 4, c.handed, c.loaded);
        EXPECT_EQ(pp.biri_cnt, c.after) << c.handed << " " << c.before;
        EXPECT_EQ(pp.p.status[10], c.loaded ? 0 : 5);
        EXPECT_EQ((pp.flg & Flag::kDevilGaugeCleared) != 0, c.loaded);
    }
    // Without bit 0x4 there is no gauge, even for type 8.
    GameWork::PlayerParam& pp = Player(3);
    pp.p.type = 8;
    pp.biri_cnt = 10;
    Game::ApplyTurnStartRules(pp, 4, 0, false);
    EXPECT_EQ(pp.biri_cnt, 10);
    EXPECT_EQ(pp.p.status[10], 0);
}

TEST_F(TurnStartRules, NormalisationAndWhatALoadKeeps) {
    for (bool loaded : {false, true}) {
        GameWork::PlayerParam& pp = Player(0);
        pp.p.status[8] = 16;
        pp.p.status[9] = -3;
        pp.p.status[23] = 0;
        pp.escape = 2;
        pp.p.puppet = 1;
        pp.p.status[29] = 2;
        pp.com = 3;
        pp.p_com = 0;
        pp.p.map = 2;
        pp.in_ct = 5;
        pp.in_x = 7;
        pp.in_y = 9;
        pp.flg = Flag::kTurnStartCleared | Flag::kFigurePending;
        pp.w_type = 6;
        EXPECT_TRUE(Game::NormalisePlayerAtTurnStart(pp, true, loaded));
        EXPECT_EQ(pp.p.status[8], 1);
        EXPECT_EQ(pp.p.status[9], 1);
        EXPECT_EQ(pp.p.status[23], 1);
        EXPECT_EQ(pp.p.puppet, loaded ? 1 : 0) << loaded;
        EXPECT_EQ(pp.p.status[29], loaded ? 2 : -1) << loaded;
        EXPECT_EQ(pp.com, loaded ? 3u : 0u) << loaded;
        EXPECT_EQ(pp.in_ct, 0);
        EXPECT_EQ(pp.in_x, 0u);
        EXPECT_EQ(pp.p.type, 6u);
        EXPECT_EQ(pp.flg, loaded ? Flag::kTurnStartCleared : 0u) << loaded;
    }
    // Off the main continents the return point stays; another player's bit 0x20000 stays; zero
    // statuses stay zero; no figure change is reported without the bit.
    GameWork::PlayerParam& other = Player(1);
    other.p.map = 7;
    other.in_x = 4;
    other.flg = Flag::kTurnStartCleared;
    EXPECT_FALSE(Game::NormalisePlayerAtTurnStart(other, false, false));
    EXPECT_EQ(other.in_x, 4u);
    EXPECT_EQ(other.flg, Flag::kTurnStartCleared);
    EXPECT_EQ(other.p.status[8], 0);
    EXPECT_EQ(other.p.status[23], 0);
}

} // namespace TurnStartRulesTestLocal
