// The rules of the square dispatch: the warp table with its return point and the hell's gates, the
// treasure find's candidate loop, the hibernating monsters, the story table after a boss defeat,
// the shadow monster and the rounds of the event battle and the free-for-all.
#include "event/base/WeekEventState.h"
#include "game/rules/BattleRounds.h"
#include "game/rules/BossDefeatTable.h"
#include "game/rules/ShadowMonster.h"
#include "game/rules/TreasureChanceTable.h"
#include "game/rules/TreasureFind.h"
#include "game/rules/WarpTable.h"

#include "RulesFixture.h"

#include <tuple>
#include <vector>

namespace SquareRulesTestLocal {

class SquareRules : public RulesTest::GameFixture {
protected:
    void TearDown() override { Game::WarpTable = Game::InitialWarpTable; }
};

TEST_F(SquareRules, AWarpMovesThePieceToItsRowAndRemembersTheWayBackOnlyFromTheMainContinents) {
    GameWork::PlayerParam& p = Player(0);
    p.p.map = 2;
    p.p.cx = 10;
    p.p.cy = 20;
    p.ct = 3;
    // Kind 184: map 21, continent 6, square (27, 32).
    const Game::WarpRow row = Game::UseWarp(184, p, World().turn);
    EXPECT_EQ(std::tie(row.map, row.continent, row.x, row.y), std::make_tuple(21, 6, 27, 32));
    EXPECT_EQ(std::make_tuple(p.p.map, p.ct, p.p.cx, p.p.cy), std::make_tuple(21, 6, 27u, 32u));
    EXPECT_EQ(std::make_tuple(p.in_x, p.in_y, p.in_ct), std::make_tuple(10u, 20u, 3));

    // From map 21 (not a main continent) through kind 185 back to map 0, continent 6, (115, 42):
    // the return point stays the one from map 2.
    Game::UseWarp(185, p, World().turn);
    EXPECT_EQ(std::make_tuple(p.p.map, p.ct, p.p.cx, p.p.cy), std::make_tuple(0, 6, 115u, 42u));
    EXPECT_EQ(std::make_tuple(p.in_x, p.in_y, p.in_ct), std::make_tuple(10u, 20u, 3));

    // From map 3 the way back is recorded again.
    p.p.map = 3;
    Game::UseWarp(254, p, World().turn);
    EXPECT_EQ(std::make_tuple(p.in_x, p.in_y, p.in_ct), std::make_tuple(115u, 42u, 6));
    EXPECT_EQ(std::make_tuple(p.p.map, p.ct, p.p.cx, p.p.cy), std::make_tuple(19, 5, 20u, 17u));
}

TEST_F(SquareRules, TheHellsGatesTakeTheirContinentAndTheLastGateItsSquareFromTheRecord) {
    GameWork::PlayerParam& p = Player(1);
    GameWork::TURN& turn = World().turn;
    turn.hell_ct = 7;
    turn.hell_cx = 44;
    turn.hell_cy = 9;
    // Kind 187: map 32, (18, 34), continent from the record.
    Game::UseWarp(187, p, turn);
    EXPECT_EQ(std::make_tuple(p.p.map, p.ct, p.p.cx, p.p.cy), std::make_tuple(32, 7, 18u, 34u));
    // Kind 193: map 0 with continent and square from the record; both stay in the table.
    Game::UseWarp(193, p, turn);
    EXPECT_EQ(std::make_tuple(p.p.map, p.ct, p.p.cx, p.p.cy), std::make_tuple(0, 7, 44u, 9u));
    turn.hell_ct = 1;
    EXPECT_EQ(Game::WarpTable[193 - 180].continent, 7);
    EXPECT_EQ(Game::WarpTable[187 - 180].continent, 7);
    // The other rows are never written.
    EXPECT_EQ(Game::WarpTable[194 - 180].continent, 4);
}

TEST_F(SquareRules, ARowOfZerosLeadsNowhere) {
    GameWork::PlayerParam& p = Player(0);
    p.p.map = 1;
    p.p.cx = 5;
    p.p.cy = 6;
    p.ct = 2;
    for (int kind : {202, 203, 210, 221, 224}) {
        Game::UseWarp(kind, p, World().turn);
        EXPECT_EQ(std::make_tuple(p.p.map, p.ct, p.p.cx, p.p.cy, p.in_x), std::make_tuple(1, 2, 5u, 6u, 0u))
            << kind;
    }
    // Kinds outside the warps change nothing.
    Game::UseWarp(179, p, World().turn);
    EXPECT_EQ(p.p.map, 1);
}

TEST_F(SquareRules, OnlyKind251OfTheLastGroupMovesWithoutTheLeavingAnimation) {
    for (int kind = 180; kind <= 254; ++kind)
        EXPECT_EQ(Game::WarpPlaysLeaving(kind), kind == 249 || kind == 250 || kind >= 252) << kind;
}

TEST_F(SquareRules, TheCandidateLoopNeverPicksATreasureOfChanceZero) {
    int candidates = 0;
    for (std::uint32_t first = 0; first < 300; ++first) {
        NextRandIs(first);
        const Game::TreasureFind find = Game::DrawTreasureFind();
        const int chance = Game::TreasureChanceTable[std::size_t(find.treasure)].findChance;
        ASSERT_NE(chance, 0) << first;
        EXPECT_EQ(find.found, find.chance < chance);
        if (Game::TreasureChanceTable[first % 100].findChance != 0) {
            // A candidate at the first draw: one draw for it, one for the chance.
            EXPECT_EQ(find.treasure, int(first % 100));
            EXPECT_EQ(Draws(), 2);
            ++candidates;
        } else {
            EXPECT_GT(Draws(), 2) << "a treasure of chance 0 is drawn again";
        }
    }
    EXPECT_EQ(candidates, 3 * 50);
}

TEST_F(SquareRules, TreasureNinetyNineIsACandidateFoundOnlyWithAChanceValueOfZero) {
    int found = 0;
    for (std::uint32_t first = 99; first < 100 * 400; first += 100) {
        NextRandIs(first);
        const Game::TreasureFind find = Game::DrawTreasureFind();
        EXPECT_EQ(find.treasure, 99);
        EXPECT_EQ(find.found, find.chance == 0);
        EXPECT_EQ(Draws(), 2);
        found += find.found ? 1 : 0;
    }
    EXPECT_LE(found, 1);
}

TEST_F(SquareRules, TheHibernationWeekHoldsOneFightInFour) {
    const std::vector<std::tuple<int, std::uint32_t, bool, int>> cases{
        // week event, next draw, fight, draws
        {3, 8, true, 1}, {3, 9, false, 1}, {3, 10, false, 1}, {3, 11, false, 1}, {0, 9, true, 0}, {2, 9, true, 0},
    };
    for (const auto& [event, draw, fight, draws] : cases) {
        NextRandIs(draw);
        EXPECT_EQ(Game::FightDespiteHibernation(event), fight) << event << " " << draw;
        EXPECT_EQ(Draws(), draws);
    }
    int fights = 0;
    for (std::uint32_t draw = 0; draw < 400; ++draw) {
        NextRandIs(draw);
        fights += Game::FightDespiteHibernation(Event::kWeekHibernation) ? 1 : 0;
    }
    EXPECT_EQ(fights, 100);
}

TEST_F(SquareRules, TheStoryTableAfterABossDefeat) {
    using F = Game::BossDefeatFollowUp;
    const std::vector<std::tuple<int, int, F>> rows{
        {0, 0, F::kMarkOnly},      {0, 7, F::kMarkOnly},       {3, 1, F::kTunnelBattle},  {3, 2, F::kTunnelBattle},
        {3, 3, F::kBossBeaten},    {4, 1, F::kWhaleOut},       {4, 0, F::kBossBeaten},    {7, 2, F::kDarkOut},
        {8, 1, F::kSeaOut},        {8, 11, F::kBossBeaten},    {9, 1, F::kBossEntrance},  {9, 12, F::kBossEntrance},
        {9, 21, F::kBossEntrance}, {9, 22, F::kBossEntrance},  {9, 13, F::kBossBeaten},   {9, 3, F::kBossBeaten},
        {10, 0, F::kFinalChapter}, {10, 15, F::kFinalChapter}, {1, 1, F::kBossBeaten},    {5, 1, F::kBossBeaten},
        {6, 1, F::kBossBeaten},
    };
    for (const auto& [story, event, followUp] : rows)
        EXPECT_EQ(Game::BossDefeatFollowUpFor(story, event), followUp) << story << " " << event;
}

TEST_F(SquareRules, TheShadowIsAStrongerCopyOfItsPlayer) {
    GameWork::PlayerParam& p = Player(2);
    p.p.lv = 12;
    p.p.atk = 101;
    p.p.def = 50;
    p.p.spd = 33;
    p.p.mgc = -7;
    p.p.max_hp = 4321;
    p.mdrG = 345;
    GameWork::EnemyParam& slot = World().enemies[2 + Game::kOwnMonsterRecord].m_param;
    slot.p.type = Game::kShadowMonster;
    Game::SetupShadowMonster(2);
    // 101 x 1.5 = 151.5, 50 x 1.5 = 75, 33 x 1.5 = 49.5, -7 x 1.5 = -10.5: truncated toward zero.
    EXPECT_EQ(std::make_tuple(slot.p.lv, slot.p.b_atk, slot.p.b_def, slot.p.b_spd, slot.p.b_mgc),
              std::make_tuple(12u, 151, 75, 49, -10));
    EXPECT_EQ(std::make_tuple(slot.p.max_hp, slot.p.hp, slot.p.money, slot.p.status[31], slot.rank),
              std::make_tuple(8642, 8642, 345, 2, 5));

    // Above 4999 the doubled hp is capped at 9999.
    p.p.max_hp = 5000;
    Game::SetupShadowMonster(2);
    EXPECT_EQ(std::make_tuple(slot.p.max_hp, slot.p.hp), std::make_tuple(9999, 9999));

    // Any other monster in the slot is left alone.
    GameWork::EnemyParam& other = World().enemies[1 + Game::kOwnMonsterRecord].m_param;
    other.p.type = Game::kEventMonster;
    other.p.hp = 17;
    Game::SetupShadowMonster(1);
    EXPECT_EQ(std::make_tuple(other.p.hp, other.p.lv, other.rank), std::make_tuple(17, 0u, 0));
}

TEST_F(SquareRules, TheRoundsOfTheEventBattleAndTheFreeForAll) {
    Player(1).flg = Game::kEventBattleFlag;
    Player(3).flg = Game::kEventBattleFlag;
    // Player 0 is not flagged: its round holds the others only.
    Game::RoundEntry round = Game::EventBattleRound(0);
    EXPECT_EQ(round.count, 2);
    EXPECT_EQ(round.fighters, (std::array<std::int32_t, 5>{1, 3, -1, -1, -1}));
    // The event monster joins second while it lives.
    World().enemies[55].m_param.p.hp = 40;
    round = Game::EventBattleRound(3);
    EXPECT_EQ(round.fighters, (std::array<std::int32_t, 5>{3, 59, 1, -1, -1}));

    // The free-for-all: the dead and the escaped stay out.
    Player(1).p.status[0] = 1;
    Player(2).escape = 1;
    round = Game::FreeForAllRound(2);
    EXPECT_EQ(round.fighters, (std::array<std::int32_t, 5>{0, 3, -1, -1, -1}));
    EXPECT_FALSE(Game::InFreeForAll(2));

    // The guard: rounds that do not thin the field out end the fights after the limit.
    Game::RoundGuard guard;
    EXPECT_TRUE(guard.Next(3, 2));
    EXPECT_TRUE(guard.Next(2, 2));
    EXPECT_TRUE(guard.Next(2, 2));
    EXPECT_TRUE(guard.Next(2, 2));
    EXPECT_FALSE(guard.Next(2, 2));
}

} // namespace SquareRulesTestLocal
