// The battle state's defaults and resets, filling a slot, the controller kind of a fighter, the
// speed rule and the accessors over slots and sides.
#include "battle/rules/BattleFixture.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/SizeClassTable.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleSpeed.h"
#include "foundation/core/GameGlobals.h"

#include <gtest/gtest.h>

namespace BattleStateTestLocal {

using namespace Battle;

// Checks one shared global battle state through its accessors: a test sets fields on player or
// enemy records, puts the fighters into slots and reads the results back through the slot and side
// functions. The fixture resets that state around each test, so no test depends on the slots
// another one filled. A slot points at the fighter's live record, so several cases change the
// record after filling and expect the next call to see it. The speed setting and the attack effect
// id are separate globals, which the tests that touch them put back themselves.
class BattleState : public BattleTest::BattleFixture {};

// The parameter type needs its Battle:: prefix, because the test class of the same name in this
// namespace hides the one brought in by the using directive.
void ExpectDefaults(const Battle::BattleState& s) {
    EXPECT_EQ(s.participantCount, 0);
    EXPECT_EQ(s.effectCode, 0);
    EXPECT_EQ(s.stage, 0);
    for (const BattleSlot& slot : s.slots) {
        EXPECT_EQ(slot.inUse, 0);
        EXPECT_EQ(slot.param, nullptr);
        EXPECT_EQ(slot.fighter, 0);
        EXPECT_EQ(slot.controller, 0);
    }
    for (const BattleSide& side : s.sides) {
        EXPECT_EQ(side.command, BT_C_MAGIC);
        EXPECT_EQ(side.defending, 0);
        for (std::uint32_t colour : side.plateColours)
            EXPECT_EQ(colour, 0xFFFFFFFFu);
    }
}

// Fields that describe who fights and where must survive the start reset, while slots, sides and
// the help message go back to their defaults. Each field gets a non-default value first, so that
// both keeping and clearing show.
TEST_F(BattleState, ResetsKeepTheParticipantsAtTheStartAndClearEverythingAfterTheBattle) {
    MakeEnemy(6);
    Battle::BattleState& s = State();
    s.participants = {0, 6, -1, -1, -1};
    s.participantCount = 2;
    s.partnerPresent = {1, 0};
    s.stage = 12;
    s.effectCode = 3;
    s.helpMessage = 1;
    Fill(0, 0);
    Fill(1, 6);
    GetSide(1).command = BT_C_SURRENDER;
    GetSide(0).plateColours[2] = 0;

    ResetBattleStateForStart();
    EXPECT_EQ(s.participantCount, 2);
    EXPECT_EQ(s.participants[1], 6);
    EXPECT_EQ(s.partnerPresent[0], 1);
    EXPECT_EQ(s.stage, 12);
    EXPECT_EQ(s.effectCode, 3);
    EXPECT_EQ(s.helpMessage, 0);
    EXPECT_EQ(GetSlot(1)->inUse, 0);
    EXPECT_EQ(GetSide(1).command, BT_C_MAGIC);
    EXPECT_EQ(GetSide(0).plateColours[2], 0xFFFFFFFFu);

    // The start reset emptied slot 1, so it is filled again to give the full reset a used slot to
    // clear.
    Fill(1, 6);
    ResetBattleState();
    ExpectDefaults(s);
    EXPECT_EQ(s.partnerPresent[0], 0);
}

TEST_F(BattleState, FillingASlotTakesThePlayerOrTheEnemyRecordAndATransformedMonstersForm) {
    Player(1).p.type = 3;
    const SlotModelRequest player = FillBattleSlot(2, 1);
    EXPECT_EQ(GetSlot(2)->param, &Player(1).p);
    EXPECT_EQ(GetSlot(2)->kind, 1);
    EXPECT_EQ(GetSlot(2)->playerModel, 1);
    EXPECT_EQ(GetSlot(2)->inUse, 1);
    EXPECT_TRUE(player.playerModel);
    EXPECT_EQ(player.type, 3);

    GameWork::EnemyParam& e = MakeEnemy(9);
    e.p.type = 150;
    const SlotModelRequest monster = FillBattleSlot(1, 9);
    EXPECT_EQ(GetSlot(1)->param, &e.p);
    EXPECT_EQ(GetSlot(1)->kind, 0);
    EXPECT_EQ(GetSlot(1)->playerModel, 0);
    EXPECT_FALSE(monster.playerModel);
    EXPECT_EQ(monster.type, 150);

    // The model choice is made while filling, so the slot is filled again after the change. The
    // requested type then comes from target (5) instead of the record's type (150), while kind
    // stays 0: the monster only looks like a player.
    e.p.bt_stat.transform = true;
    e.p.bt_stat.target = 5;
    const SlotModelRequest transformed = FillBattleSlot(1, 9);
    EXPECT_EQ(GetSlot(1)->kind, 0);
    EXPECT_EQ(GetSlot(1)->playerModel, 1);
    EXPECT_TRUE(transformed.playerModel);
    EXPECT_EQ(transformed.type, 5);
}

// status[29] holds the number of the controlling fighter and -1 means none, since 0 is a real
// fighter. A non-zero status[28] means drunk.
TEST_F(BattleState, ControllerKindFollowsHumanControllersAndEndsOnAChainOfHumans) {
    MakeEnemy(4);
    MakeEnemy(5);
    Player(2).com = 1;
    Player(3).com = 1;
    Player(3).p.status[28] = 1;
    EXPECT_EQ(GetControllerKind(0), kControlHuman);
    EXPECT_EQ(GetControllerKind(2), kControlCom);
    EXPECT_EQ(GetControllerKind(4), kControlCom);
    EXPECT_EQ(GetControllerKind(3), kControlDrunk);
    // A monster charmed by a computer player, by a drunk computer player.
    Enemy(4).p.status[29] = 2;
    EXPECT_EQ(GetControllerKind(4), kControlByFighter);
    Enemy(4).p.status[29] = 3;
    EXPECT_EQ(GetControllerKind(4), kControlDrunk);
    // Controlled by a human: that human's own rule decides, along the chain.
    Enemy(5).p.status[29] = 1;
    EXPECT_EQ(GetControllerKind(5), kControlHuman);
    Player(1).p.status[29] = 2;
    EXPECT_EQ(GetControllerKind(5), kControlByFighter);
    // Being drunk outranks being controlled: fighter 1 still has fighter 2 as its controller, yet
    // the answer changes from by-fighter to drunk.
    Player(1).p.status[28] = 1;
    EXPECT_EQ(GetControllerKind(5), kControlDrunk);
    // Two humans controlling each other: the chain ends, left to the human.
    Player(1).p.status[28] = 0;
    Player(1).p.status[29] = 0;
    // Fighter 5 leads to 1, 1 to 0 and 0 back to 1. Following the links without a stop would never
    // end.
    Player(0).p.status[29] = 1;
    EXPECT_EQ(GetControllerKind(5), kControlHuman);
    EXPECT_EQ(GetControllerKind(0), kControlHuman);
    // SetSlotControl writes the same into the slot.
    Enemy(4).p.status[29] = 2;
    EXPECT_EQ(SetSlotControl(3, 4), kControlByFighter);
    EXPECT_EQ(GetSlot(3)->controller, kControlByFighter);
}

// Bit 0x100 switches fast mode on and the low bits are the factor. 0x102 turns 5 into 10 and 7
// into 3, with a frame divisor of 1. Plain 4 leaves both values alone and gives a frame divisor of
// 4.
TEST_F(BattleState, TheSpeedRuleScalesAndDividesOnlyInFastMode) {
    const std::int32_t saved = SpeedSetting;
    struct Case {
        std::int32_t setting;
        int scaled, divided, divisor, modelFactor;
        float dividedFloat;
    };
    for (const Case& c : {Case{0x102, 10, 3, 1, 2, 3.5f}, Case{0x101, 5, 7, 1, 1, 7.0f},
                          Case{4, 5, 7, 4, 1, 7.0f}, Case{0x103, 15, 2, 1, 3, 7.0f / 3.0f}}) {
        SetBattleSpeed(c.setting);
        EXPECT_EQ(SpeedSetting, c.setting);
        EXPECT_EQ(SpeedScale(5), c.scaled) << c.setting;
        EXPECT_EQ(SpeedDivideInt(7), c.divided) << c.setting;
        // Integer division truncates toward zero: -7 by 2 must give -3, not -4.
        EXPECT_EQ(SpeedDivideInt(-7), -c.divided) << c.setting;
        EXPECT_FLOAT_EQ(SpeedDivide(7.0f), c.dividedFloat) << c.setting;
        EXPECT_EQ(FrameDivisor(), c.divisor) << c.setting;
        EXPECT_EQ(ModelSpeedFactor, c.modelFactor) << c.setting;
    }
    // Restoring goes through the setter because ModelSpeedFactor has to follow the setting.
    SetBattleSpeed(saved);
}

// Fighters 0 and 1 share side 0 through slots 0 and 2. For the union spell (32) the uses are the
// smaller of the two counts: 0 and 2 give 0, 3 and 2 give 2.
TEST_F(BattleState, SideAttackMagicIsTheUnionSpellWhileThePartnerHasUsesLeft) {
    MakeEnemy(6);
    Player(0).p.m_atk = 5;
    Player(0).p.m_atk_n = 0;
    Player(1).p.m_atk_n = 2;
    Fill(0, 0);
    Fill(2, 1);
    int magic = -1, uses = -1;
    GetSideAttackMagic(0, &magic, &uses); // no partner flag: its own
    EXPECT_EQ(magic, 5);
    EXPECT_EQ(uses, 0);
    State().partnerPresent[0] = 1;
    GetSideAttackMagic(0, &magic, &uses);
    EXPECT_EQ(magic, 32);
    EXPECT_EQ(uses, 0);
    Player(0).p.m_atk_n = 3;
    GetSideAttackMagic(0, &magic, &uses);
    EXPECT_EQ(uses, 2);
    Player(1).p.m_atk_n = 0; // a partner with no uses left
    GetSideAttackMagic(0, &magic, &uses);
    EXPECT_EQ(magic, 5);
    EXPECT_EQ(uses, 3);
}

TEST_F(BattleState, AttackKindAndEffectComeFromTheWeaponType) {
    Player(0).weapon = 7; // a bow
    Fill(0, 0);
    EXPECT_EQ(GetSlotAttackKind(0), 7);
    SetAttackEffectId(0);
    EXPECT_EQ(AttackEffectId, 469);
    // With this flag and type 8 the kind is 1, although weapon 7 is still equipped. The slot is
    // not refilled, so the kind is worked out from the record at each call.
    Player(0).flg = 0x10000;
    Player(0).p.type = 8;
    EXPECT_EQ(GetSlotAttackKind(0), 1);
    GameWork::EnemyParam& e = MakeEnemy(7);
    e.p.bt_stat.transform = true;
    e.p.bt_stat.weapon = 2; // a knife
    Fill(1, 7);
    EXPECT_EQ(GetSlotAttackKind(1), 3);
    SetAttackEffectId(1);
    EXPECT_EQ(AttackEffectId, 467);
    AttackEffectId = -1;
}

// The rows are searched for instead of hard-coded, so the test holds for whatever the monster
// table contains, as long as it has a row of both sorts.
TEST_F(BattleState, AMonstersAttackEffectAndSizeComeFromItsRowAPlayersSizeFromItsClass) {
    int withEffect = -1, withoutEffect = -1;
    for (int row = 0; row < kMonsterRows; ++row)
        (ENE_DATA[std::size_t(row)].attackEffect != 0 ? withEffect : withoutEffect) = row;
    // These must be ASSERTs: a row left at -1 would become a huge index below.
    ASSERT_GE(withEffect, 0);
    ASSERT_GE(withoutEffect, 0);
    GameWork::EnemyParam& e = MakeEnemy(8);
    e.p.type = unsigned(withEffect);
    Fill(1, 8);
    SetAttackEffectId(1);
    EXPECT_EQ(AttackEffectId, ENE_DATA[std::size_t(withEffect)].attackEffect);
    e.p.type = unsigned(withoutEffect);
    SetAttackEffectId(1);
    // A 0 in the table means no effect and is reported as -1, not passed on as id 0.
    EXPECT_EQ(AttackEffectId, -1);

    // Class 3 stands in size class 1 both ways: 150 units, 0.75 of the unit size.
    Player(0).p.type = 3;
    Fill(0, 0);
    EXPECT_EQ(GetSlotModelHeight(0), 150);
    EXPECT_EQ(GetSlotModelWidth(0), 150);
    float size[2] = {};
    GetSlotModelSize(0, size);
    // 0.75 is exact in binary, so a plain equality test is enough.
    EXPECT_EQ(size[0], 0.75f);
    EXPECT_EQ(size[1], 0.75f);
    e.p.type = 0;
    EXPECT_EQ(GetSlotModelHeight(1), SizeClassTable[std::size_t(ENE_DATA[0].heightClass)]);
    AttackEffectId = -1;
}

} // namespace BattleStateTestLocal
