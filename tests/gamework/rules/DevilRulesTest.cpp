// The record work of the devil form: the turns it lasts, what becoming the devil takes and gives,
// what the return gives back, the recovery, the monster armies, the menu's costs and refusals and
// the Land Warp's list and overlay colours.
#include "gamework/rules/DevilRules.h"

#include "foundation/records/Pev.h"
#include "game/rules/RulesFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace DevilRulesTestLocal {

namespace Rules = GameWork::DevilRules;

class DevilRulesTest : public RulesTest::GameFixture {
protected:
    // Villages 8-12 on continent 1, the others on continent 0, all owned by nobody.
    void Continents() {
        for (int v = 0; v < GameWork::WorldRecord::kVillageCount; ++v) {
            World().villages[v].continent = (v >= 8 && v <= 12) ? 1u : 0u;
            World().villages[v].owner = Rules::kOwnerNobody;
        }
    }
    void MonsterVillage(int v, int monster) {
        World().villages[v].owner = Rules::kOwnerMonsters;
        World().enemies[v].m_param.p.type = static_cast<unsigned>(monster);
    }
};

TEST(DevilRules, TheDevilsTurnsFollowTheWeekOrTheDevilDayFromTheItemAndAreElevenFromTheSquare) {
    struct Case {
        int keep, week, devilDay, count;
    };
    for (const Case& c : std::vector<Case>{
             {0, 3, 15, 4},   // the week is below the devil day
             {0, 20, 15, 16}, // the devil day caps the week
             {0, 5, 0, 6},    // no devil day: the week alone
             {0, 15, 15, 16}, // a devil day equal to the week changes nothing
             {1, 3, 15, 11},
             {1, 20, 15, 11},
         })
        EXPECT_EQ(Rules::DevilCount(c.keep, c.week, c.devilDay), c.count) << c.keep << " " << c.week << " " << c.devilDay;
}

// Player 1 becomes the devil by the item (keep 0) in week 3 with devil day 15: its own values go
// into the w_ fields; money, items, magic, savings, statuses, its puppet and its rock are gone;
// its villages are nobody's (another player's stay); the flags lose the companion and disguise
// bits and gain the devil bit; the devil's equipment and values are on.
TEST_F(DevilRulesTest, BecomingTheDevilByTheItemTakesEverythingAndTheSquareKeepsTheSavings) {
    GameWork::PlayerParam& pp = Player(1);
    pp.p.m_atk = 7;
    pp.p.m_def = 6;
    pp.p.m_atk_n = 3;
    pp.weapon = 5;
    pp.armor = 4;
    pp.shield = 2;
    pp.p.type = 3;
    pp.p.money = 1234;
    pp.item = {1, 2, 3};
    pp.n_item = 3;
    pp.magic = {9};
    pp.n_magic = 1;
    pp.savings = 5000;
    pp.p.status.fill(2);
    pp.p.puppet = 1;
    pp.com = 0;
    pp.p_com = 1;
    pp.flg = 0xFFFFFFFFu;
    pp.biri_cnt = 40;
    World().rocks[5].cx = 9;
    World().rocks[5].attr = {1, 2, 3, 4};
    World().villages[3].owner = 1;
    World().villages[40].owner = 1;
    World().villages[7].owner = 2;
    World().turn.week = 3;
    GameWork::PevInstance().m_DevilDay = 15;

    Rules::EnterDevilForm(1, 0);
    EXPECT_EQ(pp.w_m_atk, 7);
    EXPECT_EQ(pp.w_m_def, 6);
    EXPECT_EQ(pp.w_m_atk_n, 3);
    EXPECT_EQ(pp.w_weapon, 5u);
    EXPECT_EQ(pp.w_armor, 4u);
    EXPECT_EQ(pp.w_shield, 2u);
    EXPECT_EQ(pp.w_type, 3u);
    EXPECT_EQ(pp.p.money, 0);
    EXPECT_EQ(pp.item, (std::array<unsigned, 16>{}));
    EXPECT_EQ(pp.magic, (std::array<unsigned, 16>{}));
    EXPECT_EQ(pp.n_item, 0u);
    EXPECT_EQ(pp.n_magic, 0u);
    EXPECT_EQ(pp.savings, 0);
    for (int s = 0; s < 32; ++s)
        EXPECT_EQ(pp.p.status[std::size_t(s)], s == 29 ? -1 : s == 10 ? 5 : 0) << "status " << s;
    EXPECT_EQ(pp.p.puppet, 0);
    EXPECT_EQ(pp.com, 1u) << "a puppet's controller comes back";
    EXPECT_EQ(World().rocks[5].cx, 0u);
    EXPECT_EQ(World().rocks[5].attr, (std::array<unsigned, 4>{}));
    EXPECT_EQ(World().villages[3].owner, 4u);
    EXPECT_EQ(World().villages[40].owner, 4u);
    EXPECT_EQ(World().villages[7].owner, 2u);
    EXPECT_EQ(pp.flg, (0xFFFFFFFFu & ~0x3fcfeu) | 0x4u);
    EXPECT_EQ(pp.biri_cnt, 0);
    EXPECT_EQ(pp.devil_cnt, 4);
    EXPECT_EQ(pp.weapon, 45u);
    EXPECT_EQ(pp.armor, 31u);
    EXPECT_EQ(pp.shield, 27u);
    EXPECT_EQ(pp.p.m_atk, 19u);
    EXPECT_EQ(pp.p.m_def, 15u);
    EXPECT_EQ(pp.p.m_atk_n, 99);
    EXPECT_EQ(pp.p.type, 3u) << "the type changes only for the stats and at the scene's end";

    GameWork::PlayerParam& other = Player(2);
    other.savings = 700;
    other.p.puppet = 0;
    other.com = 1;
    other.p_com = 0;
    World().turn.week = 20;
    Rules::EnterDevilForm(2, 1);
    EXPECT_EQ(other.savings, 700);
    EXPECT_EQ(other.devil_cnt, 11);
    EXPECT_EQ(other.com, 1u) << "no puppet: the controller stays";
}

// The return gives the own equipment, values and type back and clears the devil's marks and
// counters; money, items and magic stay gone.
TEST_F(DevilRulesTest, TheReturnGivesTheOwnValuesBackButNotTheMoneyItemsOrMagic) {
    GameWork::PlayerParam& pp = Player(0);
    pp.p.m_atk = 7;
    pp.weapon = 5;
    pp.p.type = 2;
    pp.p.money = 900;
    pp.item = {4};
    pp.n_item = 1;
    Rules::EnterDevilForm(0, 1);
    pp.p.type = Rules::kDevilType;
    pp.biri_cnt = 55;
    pp.p.status[3] = 2;
    Rules::LeaveDevilForm(pp);
    EXPECT_EQ(pp.p.m_atk, 7u);
    EXPECT_EQ(pp.weapon, 5u);
    EXPECT_EQ(pp.armor, 0u);
    EXPECT_EQ(pp.p.type, 2u);
    EXPECT_EQ(pp.flg & 0x4u, 0u);
    EXPECT_EQ(pp.devil_cnt, 0);
    EXPECT_EQ(pp.biri_cnt, 0);
    EXPECT_EQ(pp.p.status[10], 0);
    EXPECT_EQ(pp.p.status[3], 2) << "other statuses stay";
    EXPECT_EQ(pp.p.money, 0);
    EXPECT_EQ(pp.n_item, 0u);
    EXPECT_EQ(pp.item[0], 0u);
}

TEST_F(DevilRulesTest, TheRecoveryFillsHpAndClearsTheAilmentsButKeepsTheDevilMark) {
    GameWork::Param& p = Player(0).p;
    p.max_hp = 80;
    p.hp = 3;
    p.status.fill(1);
    Rules::RecoverDevil(p);
    EXPECT_EQ(p.hp, 80);
    const std::vector<int> cleared{2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 19, 22, 28};
    for (int s = 0; s < 32; ++s) {
        const bool clears = std::find(cleared.begin(), cleared.end(), s) != cleared.end();
        EXPECT_EQ(p.status[std::size_t(s)], clears ? 0 : 1) << "status " << s;
    }
}

TEST(DevilRules, EveryContinentsArmyHasOneMonsterPerVillage) {
    const std::array<std::size_t, 9> villages{8, 5, 6, 7, 6, 5, 6, 5, 6};
    std::vector<int> all;
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(Rules::Armies[std::size_t(c)].size(), villages[std::size_t(c)]) << c;
        all.insert(all.end(), Rules::Armies[std::size_t(c)].begin(), Rules::Armies[std::size_t(c)].end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "no monster serves two armies";
    EXPECT_EQ(all.front(), 200);
    EXPECT_EQ(all.back(), 253);
}

// Continent 1's army is 208, 210, 214, 216, 217. A free monster is taken at the first draw; a
// monster that holds another village of the continent is drawn again; one of another continent's
// village does not count; the last village gets the one monster left.
TEST_F(DevilRulesTest, TheArmyMonsterOfAVillageIsNoneOfThoseHoldingTheContinentsOtherVillages) {
    Continents();
    NextRandIs(7); // 7 % 5 = 2
    EXPECT_EQ(Rules::DrawArmyMonster(9), 214);
    EXPECT_EQ(Draws(), 1);

    MonsterVillage(2, 214); // continent 0: no matter
    NextRandIs(2);
    EXPECT_EQ(Rules::DrawArmyMonster(9), 214);
    EXPECT_EQ(Draws(), 1);

    MonsterVillage(8, 214);
    NextRandIs(2);
    const int redrawn = Rules::DrawArmyMonster(9);
    EXPECT_NE(redrawn, 214);
    EXPECT_GT(Draws(), 1);

    MonsterVillage(10, 208);
    MonsterVillage(11, 210);
    MonsterVillage(12, 216);
    NextRandIs(0);
    EXPECT_EQ(Rules::DrawArmyMonster(9), 217);
    EXPECT_GE(Draws(), 2);

    MonsterVillage(9, 217);
    NextRandIs(0);
    EXPECT_EQ(Rules::DrawArmyMonster(9), -1) << "an army all in place draws nothing";
    EXPECT_EQ(Draws(), 0);
}

TEST(DevilRules, TheMenuColoursAndRefusesByPointsAndLandWarpNeedsTwoContinents) {
    struct Case {
        int points;
        std::array<int, 10> colours;
    };
    for (const Case& c : std::vector<Case>{
             {0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
             {4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
             {10, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
             {59, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
             {100, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
             {250, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         }) {
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(Rules::EventColour(k, c.points), c.colours[std::size_t(k)]) << c.points << " " << k;
            EXPECT_EQ(Rules::EventRefusal(k, c.points, 5), c.colours[std::size_t(k)] ? 1233 : 0) << c.points << " " << k;
        }
    }
    EXPECT_EQ(Rules::EventRefusal(0, 100, 1), 1232);
    EXPECT_EQ(Rules::EventRefusal(0, 100, 2), 0);
    EXPECT_EQ(Rules::EventRefusal(0, 5, 1), 1233) << "too few points come first";
    EXPECT_EQ(Rules::EventRefusal(1, 100, 0), 0) << "only Land Warp needs continents";
}

TEST(DevilRules, TheWarpListSkipsTheOwnContinent) {
    EXPECT_EQ(Rules::WarpList(3, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(Rules::WarpList(5, 2), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(Rules::WarpList(9, 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Rules::WarpListPosition(3, 5, 2), 2);
    EXPECT_EQ(Rules::WarpListPosition(2, 5, 2), -1);
    EXPECT_EQ(Rules::WarpListPosition(6, 5, 2), -1);
    EXPECT_EQ(Rules::OpenContinents(12), 9);
    EXPECT_EQ(Rules::OpenContinents(-1), 0);
    EXPECT_EQ(Rules::WarpBackdrop(4), 0);
    EXPECT_EQ(Rules::WarpBackdrop(5), 1);

    EXPECT_EQ(Rules::WarpArrivals[3].column, 94);
    EXPECT_EQ(Rules::WarpArrivals[3].row, 51);
}

} // namespace DevilRulesTestLocal
