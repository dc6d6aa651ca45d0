// What each battle status writes into the fighter's records, the raise caps, and the Hero Shield's
// resistance roll with the draws it makes.
#include "battle/rules/status/StatusRules.h"
#include "battle/rules/BattleFixture.h"

#include <gtest/gtest.h>

namespace StatusRulesTestLocal {

using namespace Battle;

class StatusRules : public BattleTest::BattleFixture {
protected:
    // Position 0 holds the human player 0 and position 1 holds enemy 5. The first argument of
    // ApplyStatusSetting and RollHeroShield is such a position, so 1 reaches Monster() and not a
    // second player.
    StatusRules() {
        Player(0).p.hp = 30;
        Fill(0, 0);
        MakeEnemy(5);
        Fill(1, 5);
    }
    GameWork::Param& Human() { return Player(0).p; }
    GameWork::Param& Monster() { return Enemy(5).p; }
};

TEST_F(StatusRules, CountedStatusesDrawOneValueInTheirRange) {
    struct Case {
        BST status;
        std::uint32_t value;
        int expected;
        // A pointer to the counter the status must write, so that one loop can check a different
        // field for each row.
        int GameWork::BT_STAT::*field;
    };
    // The draw is added to the lowest count of the status: stone starts at 3, so a draw of 1 gives
    // 4, while charm starts at 2 and the same draw gives 3.
    const Case cases[] = {
        {BST_STONE, 0, 3, &GameWork::BT_STAT::stone},
        {BST_STONE, 1, 4, &GameWork::BT_STAT::stone},
        {BST_CHARM, 1, 3, &GameWork::BT_STAT::charm},
        {BST_DISAPEAR, 0, 2, &GameWork::BT_STAT::disapear},
        {BST_CONFIDENT, 1, 4, &GameWork::BT_STAT::confident},
        {BST_HARD, 2, 4, &GameWork::BT_STAT::hard},
        {BST_PLAYDUMB, 0, 2, &GameWork::BT_STAT::playdumb},
        {BST_WEAKNESS, 1, 3, &GameWork::BT_STAT::weakness},
        {BST_WARCRY, 1, 3, &GameWork::BT_STAT::warcry},
        {BST_STOP, 0, 3, &GameWork::BT_STAT::stop},
    };
    for (const Case& c : cases) {
        // Scripting a value also restarts the count, which is why Draws() is 1 in each round and
        // does not add up over the loop.
        NextRandIs(c.value);
        ApplyStatusSetting(1, c.status);
        EXPECT_EQ(Monster().bt_stat.*c.field, c.expected) << c.status;
        EXPECT_EQ(Draws(), 1) << c.status;
    }
    // A fresh sleep count each time: 4..6.
    NextRandIs(2);
    ApplyStatusSetting(0, BST_SLEEP);
    EXPECT_EQ(Human().status[1], 6);
    // The second sleep is shorter on purpose: 4 replaces the 6 already there, so the count is
    // neither added to nor kept at its maximum.
    NextRandIs(0);
    ApplyStatusSetting(0, BST_SLEEP);
    EXPECT_EQ(Human().status[1], 4);
}

TEST_F(StatusRules, FixedStatusesDrawNothing) {
    NextRandIs(0);
    // These write a flag or a fixed count; confusion and panic get 2 with no draw to vary them.
    for (BST s : {BST_AM_SEAL, BST_DM_SEAL, BST_CONFUSION, BST_PANIC, BST_MAKI, BST_POISON, BST_DISEASE,
                  BST_BITE, BST_SEIZE, BST_CURSE})
        ApplyStatusSetting(1, s);
    const GameWork::Param& m = Monster();
    EXPECT_TRUE(m.bt_stat.am_seal && m.bt_stat.dm_seal && m.bt_stat.maki && m.bt_stat.bite &&
                m.bt_stat.seize);
    EXPECT_EQ(m.bt_stat.confusion, 2);
    EXPECT_EQ(m.bt_stat.panic, 2);
    EXPECT_EQ(m.status[8], 1);
    EXPECT_EQ(m.status[9], 1);
    EXPECT_EQ(m.status[5], 1);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(StatusRules, ACurseStaysAsItIsAndRaisesStopAtSeven) {
    // A curse already at 3 must not fall back to the 1 that a fresh curse writes.
    Human().status[5] = 3;
    ApplyStatusSetting(0, BST_CURSE);
    EXPECT_EQ(Human().status[5], 3);
    // Eight rounds go one past the cap of seven, so a raise without a limit would show up as 8.
    for (int i = 0; i < 8; ++i) {
        ApplyStatusSetting(0, BST_ACCUM);
        ApplyStatusSetting(0, BST_STOOD);
        ApplyStatusSetting(0, BST_CONCENT);
    }
    ApplyStatusSetting(0, BST_FOOTWORK);
    const GameWork::BT_STAT& bt = Human().bt_stat;
    EXPECT_EQ(bt.accum, kRaiseCap);
    EXPECT_EQ(bt.stood, kRaiseCap);
    EXPECT_EQ(bt.concent, kRaiseCap);
    EXPECT_EQ(bt.footwork, 1);
}

// The same status takes two paths by fighter kind: the human keeps the 30 HP from the fixture and
// only gets the flag, while the monster drops to 0 HP.
TEST_F(StatusRules, EscapeSetsAHumansFlagAndTakesAMonstersHp) {
    ApplyStatusSetting(0, BST_ESCAPE);
    ApplyStatusSetting(1, BST_ESCAPE);
    EXPECT_EQ(Player(0).escape, 1);
    EXPECT_EQ(Human().hp, 30);
    EXPECT_EQ(Monster().hp, 0);
}

TEST_F(StatusRules, ValuesOutsideTheTableChangeNothing) {
    // A copy, not a reference, since the comparison needs the values from before the calls.
    const GameWork::Param before = Monster();
    NextRandIs(0);
    // One value past the end and one below zero, because an index check needs both bounds.
    ApplyStatusSetting(1, static_cast<BST>(25));
    ApplyStatusSetting(1, static_cast<BST>(-1));
    EXPECT_EQ(Monster().bt_stat.stone, before.bt_stat.stone);
    EXPECT_EQ(Monster().status, before.status);
    EXPECT_EQ(Monster().hp, before.hp);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(StatusRules, TheHeroShieldResistsOneInFourOfItsStatusesForAHumanOnly) {
    Player(0).shield = kHeroShield;
    // Byte 63 resists, 64 does not; one draw each.
    NextRandIs(0x13F);
    EXPECT_TRUE(RollHeroShield(0, BST_SLEEP));
    EXPECT_EQ(Draws(), 1);
    NextRandIs(0x140);
    EXPECT_FALSE(RollHeroShield(0, BST_POISON));
    EXPECT_EQ(Draws(), 1);
    // No draw for a status it does not resist, for a monster, or without the shield.
    NextRandIs(0);
    EXPECT_FALSE(RollHeroShield(0, BST_ACCUM));
    EXPECT_FALSE(RollHeroShield(0, BST_ESCAPE));
    EXPECT_FALSE(RollHeroShield(1, BST_SLEEP));
    // Any other shield number must fail, here the one just below.
    Player(0).shield = kHeroShield - 1;
    EXPECT_FALSE(RollHeroShield(0, BST_SLEEP));
    EXPECT_EQ(Draws(), 0);
    int resisted = 0;
    for (int s = 0; s < kStatusCount; ++s)
        resisted += IsShieldResistedStatus(static_cast<BST>(s)) ? 1 : 0;
    EXPECT_EQ(resisted, 12);
}

} // namespace StatusRulesTestLocal
