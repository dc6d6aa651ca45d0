// The once-per-battle status check, run on the board's behaviour as the introduction runs it: the
// equipment of a human player, the wound statuses and every counted status ticked once, with the
// texts shown and the draws of the shield chances.
#include "battle/influence/InfluenceFixture.h"

#include "battle/recovery/CoChkStatusRecover.h"
#include "foundation/records/BT_STAT.h"

#include <array>

namespace StatusRecoveryTestLocal {

using InfluenceTest::Ptr;
using InfluenceTest::kMonster;
using Counters = std::array<int GameWork::BT_STAT::*, 11>;

// The counted statuses in the order of the check.
const Counters kCounters{&GameWork::BT_STAT::weakness, &GameWork::BT_STAT::confusion, &GameWork::BT_STAT::panic,
                         &GameWork::BT_STAT::stop,     &GameWork::BT_STAT::stone,     &GameWork::BT_STAT::charm,
                         &GameWork::BT_STAT::confident, &GameWork::BT_STAT::warcry,   &GameWork::BT_STAT::hard,
                         &GameWork::BT_STAT::playdumb, &GameWork::BT_STAT::disapear};

class StatusRecoveryTest : public InfluenceTest::Fixture {
protected:
    void Check(int slot) {
        Run([slot](Game::GameBehaviour&, const Ptr& self) {
            self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<Battle::CoChkStatusRecover>(slot));
        });
    }
    GameWork::BT_STAT& Stat(int fighter) { return Fighter(fighter).bt_stat; }
    void SetAll(int fighter, int value) {
        for (auto member : kCounters)
            Stat(fighter).*member = value;
    }
};

// Every counter ticks once: a counter of 1 ends with its text, one of 2 goes to 1 silently (but
// for the two reminders of Solidify and Play Dumb); a monster's counters tick as a player's do.
TEST_F(StatusRecoveryTest, EveryCounterTicksOncePerBattle) {
    struct Case {
        const char* name;
        int fighter, slot, value;
        std::vector<int> texts;
    };
    const std::vector<Case> cases{
        {"a player's counters at 1", 0, 0, 1, {602, 597, 599, 600, 600, 595, 596, 601, 442, 454, 598}},
        {"a player's counters at 2", 0, 0, 2, {318, 319}},
        {"a monster's counters at 1", kMonster, 1, 1, {602, 597, 599, 600, 600, 595, 596, 601, 442, 454, 598}},
        {"nothing active", 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(kMonster);
        SetAll(c.fighter, c.value);
        Check(c.slot);
        for (auto member : kCounters)
            EXPECT_EQ(Stat(c.fighter).*member, c.value > 0 ? c.value - 1 : 0);
        EXPECT_TRUE(Shown(c.texts));
        EXPECT_EQ(Draws(), 0);
    }
    // The end texts name the fighter.
    Ready(kMonster);
    Stat(kMonster).stop = 1;
    Check(1);
    ASSERT_TRUE(Shown({600}));
    EXPECT_EQ(Args(0), "Kobold");
}

// The wound statuses take half, a quarter and half of what remains, in that order, and never bring
// a positive HP to 0; their flags stay set.
TEST_F(StatusRecoveryTest, WoundsNeverBringPositiveHpToZero) {
    struct Case {
        bool maki, bite, seize;
        int hp, hpAfter;
        std::vector<int> texts;
    };
    const std::vector<Case> cases{
        {true, true, true, 100, 19, {512, 492, 492}},
        {true, false, false, 51, 26, {512}},
        {false, true, false, 7, 6, {492}},
        {true, true, true, 1, 1, {512, 492, 492}},
        {false, false, true, 2, 1, {492}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Ready(kMonster);
        GameWork::Param& m = Fighter(kMonster);
        m.hp = c.hp;
        m.bt_stat.maki = c.maki;
        m.bt_stat.bite = c.bite;
        m.bt_stat.seize = c.seize;
        Check(1);
        EXPECT_EQ(m.hp, c.hpAfter);
        EXPECT_TRUE(Shown(c.texts));
        EXPECT_EQ(m.bt_stat.maki, c.maki);
        EXPECT_EQ(m.bt_stat.seize, c.seize);
    }
}

// A human player's equipment acts before the wounds: drains never leave less than 1 HP, restores
// stop at the maximum, the armour raises its stat; each shield chance is one draw, also when it
// fails, and a monster draws nothing.
TEST_F(StatusRecoveryTest, EquipmentEffects) {
    struct Case {
        const char* name;
        unsigned weapon, shield, armor;
        int hp;
        std::uint32_t byte; // of the shield's draw
        int hpAfter;
        std::vector<int> texts;
        int draws;
        int stood = 0, accum = 0, concent = 0;
    };
    const std::vector<Case> cases{
        {"weapon 37 drains the level", 37, 0, 0, 50, 0, 41, {548}, 0},
        {"weapon 37 leaves 1", 37, 0, 0, 5, 0, 1, {548}, 0},
        {"weapon 46 drains an eighth", 46, 0, 0, 50, 0, 44, {548}, 0},
        {"shield 17 restores the level on 63", 0, 17, 0, 50, 63, 59, {562}, 1},
        {"shield 17 stops at the maximum", 0, 17, 0, 95, 63, 100, {562}, 1},
        {"shield 17 fails on 64", 0, 17, 0, 50, 64, 50, {}, 1},
        {"shield 20 raises defence twice", 0, 20, 0, 50, 63, 50, {563}, 1, 2},
        {"shield 20 fails on 64", 0, 20, 0, 50, 64, 50, {}, 1},
        {"shield 22 raises defence once on 127", 0, 22, 0, 50, 127, 50, {563}, 1, 1},
        {"shield 26 drains twice the level", 0, 26, 0, 50, 0, 32, {548}, 0},
        {"armour 27 restores the level", 0, 0, 27, 50, 0, 59, {562}, 0},
        {"armour 28 raises attack", 0, 0, 28, 50, 0, 50, {543}, 0, 0, 1},
        {"armour 29 raises magic, then drains a sixteenth", 0, 0, 29, 50, 0, 47, {560, 548}, 0, 0, 0, 1},
        {"armour 30 raises defence", 0, 0, 30, 50, 0, 50, {563}, 0, 1},
        {"weapon, shield and armour in that order", 37, 26, 27, 60, 0, 42, {548, 548, 562}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(kMonster);
        GameWork::PlayerParam& p = Player(0);
        p.p.lv = 9;
        p.p.hp = c.hp;
        p.weapon = c.weapon;
        p.shield = c.shield;
        p.armor = c.armor;
        NextByteIs(c.byte);
        Check(0);
        EXPECT_EQ(p.p.hp, c.hpAfter);
        EXPECT_TRUE(Shown(c.texts));
        EXPECT_EQ(Draws(), c.draws);
        EXPECT_EQ(p.p.bt_stat.stood, c.stood);
        EXPECT_EQ(p.p.bt_stat.accum, c.accum);
        EXPECT_EQ(p.p.bt_stat.concent, c.concent);
    }
    // A monster slot skips the equipment: no draw.
    Ready(kMonster);
    Player(0).shield = 17;
    Check(1);
    EXPECT_EQ(Draws(), 0);
}

// A shield's cure ends the first active curable status at once (the shield's light, message 566);
// the next ones tick normally, and a cure with nothing curable active is dropped before Solidify.
TEST_F(StatusRecoveryTest, AShieldCureEndsTheFirstCurableStatus) {
    struct Case {
        const char* name;
        unsigned shield;
        std::uint32_t byte;
        int confusion, panic, hard;
        int confusionAfter, panicAfter, hardAfter;
        std::vector<int> texts;
    };
    const std::vector<Case> cases{
        {"shield 21 on 63", 21, 63, 3, 3, 0, 0, 2, 0, {566}},
        {"shield 21 fails on 64", 21, 64, 3, 3, 0, 2, 2, 0, {}},
        {"shield 19 on 127", 19, 127, 0, 1, 0, 0, 0, 0, {566}},
        {"shield 19 with panic at 1 ending too", 19, 127, 2, 1, 0, 0, 0, 0, {566, 599}},
        {"nothing curable: Solidify ticks", 19, 0, 0, 0, 1, 0, 0, 0, {442}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(kMonster);
        GameWork::PlayerParam& p = Player(0);
        p.shield = c.shield;
        p.p.bt_stat.confusion = c.confusion;
        p.p.bt_stat.panic = c.panic;
        p.p.bt_stat.hard = c.hard;
        NextByteIs(c.byte);
        Check(0);
        EXPECT_EQ(p.p.bt_stat.confusion, c.confusionAfter);
        EXPECT_EQ(p.p.bt_stat.panic, c.panicAfter);
        EXPECT_EQ(p.p.bt_stat.hard, c.hardAfter);
        EXPECT_TRUE(Shown(c.texts));
        EXPECT_EQ(Draws(), 1);
    }
}

} // namespace StatusRecoveryTestLocal
