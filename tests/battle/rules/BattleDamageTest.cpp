// The formulas over the battle state: the fighters read from the slots, the action record turned
// around by a counter and by Bounce, the union spell, the effect code of the state, and the special
// skill of a slot.
#include "battle/rules/BattleDamage.h"
#include "battle/rules/BattleFixture.h"
#include "battle/rules/ClassTable.h"
#include "battle/rules/DamageFormulas.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/WeaponEffects.h"

namespace BattleTest {
namespace BattleDamageTestLocal {

using namespace Battle;

class BattleDamage : public BattleFixture {
protected:
    BattleDamage() {
        GameWork::EnemyParam& e = MakeEnemy(6, 500);
        e.p.type = 0;
        for (int i = 0; i < 2; ++i)
            Player(i).p.hp = 500;
        Fill(0, 0);
        Fill(1, 6);
    }
    static void Set(GameWork::Param& p, int atk, int def, int mgc = 0) {
        p.atk = atk;
        p.def = def;
        p.mgc = mgc;
    }
    GameWork::Param& MonsterParam() { return Enemy(6).p; }
};

TEST_F(BattleDamage, SlotsGiveTheFormulasTheirFighters) {
    Player(0).weapon = 3; // Club, type 4
    Player(0).shield = 18;
    const Combatant player = SlotCombatant(0);
    EXPECT_TRUE(player.player);
    EXPECT_EQ(player.param, &Player(0).p);
    EXPECT_EQ(player.weapon, 3);
    EXPECT_EQ(player.shield, 18);
    EXPECT_EQ(player.weaponType, 4);

    MonsterParam().type = 8;
    const Combatant monster = SlotCombatant(1);
    EXPECT_FALSE(monster.player);
    EXPECT_EQ(monster.weakType, ENE_DATA[8].weakType);
    EXPECT_EQ(monster.magicWeakType, ENE_DATA[8].magicType);
    EXPECT_EQ(monster.monsterRow, 8);
}

TEST_F(BattleDamage, ACounterTurnsTheActionRecordAround) {
    Set(Player(0).p, 50, 40);
    Set(MonsterParam(), 60, 999);
    PL_ODER order{0, 1, 0, 1};
    ScriptRandom({});
    EXPECT_EQ(BtCalcStrikeDamage(order, 1), 405);
    EXPECT_EQ(order.attackerSlot, 1);
    EXPECT_EQ(order.defenderSlot, 0);
    EXPECT_EQ(DrawsSinceScript(), 0);

    // Any other response leaves it: (50 x 3 - 999) x 2.0 <= 0 draws bit 1.
    PL_ODER plain{0, 1, 0, 1};
    ScriptRandom({Bit1(false)});
    EXPECT_EQ(BtCalcStrikeDamage(plain, 2), 1);
    EXPECT_EQ(plain.attackerSlot, 0);
    EXPECT_EQ(plain.defenderSlot, 1);
    EXPECT_EQ(DrawsSinceScript(), 1);
}

TEST_F(BattleDamage, BounceTurnsTheActionRecordAroundAndTheUnionSpellIsCast) {
    Set(Player(0).p, 0, 0, 100);
    Player(0).p.m_atk = 2; // Meteora
    Player(0).p.m_atk_n = 1;
    // M Guard against magic defence: (150 - 40) x 12 x 2.0 = 2640, halved.
    Set(MonsterParam(), 0, 0, 40);
    MonsterParam().m_def = 1;
    MonsterParam().type = 0;
    const bool weak = ENE_DATA[0].magicType == 1;
    PL_ODER order{0, 1, 0, 1};
    EXPECT_EQ(BtCalcMagicDamage(order, 0), weak ? (195 - 40) * 12 : 1320);
    EXPECT_EQ(order.attackerSlot, 0);

    MonsterParam().m_def = 15;
    EXPECT_EQ(BtCalcMagicDamage(order, 0), weak ? (195 - 40) * 12 * 2 : 2640);
    EXPECT_EQ(order.attackerSlot, 1);
    EXPECT_EQ(order.defenderSlot, 0);

    // With a partner that has uses, the side casts Mega Meteor (power 40) on a player.
    Fill(1, 1);
    Set(Player(1).p, 0, 0, 40);
    Fill(2, 2);
    Player(2).p.m_atk_n = 2;
    State().partnerPresent[0] = 1;
    PL_ODER union_{0, 1, 0, 1};
    EXPECT_EQ(BtCalcMagicDamage(union_, 4), (150 - 40) * 40 * 5 / 2);
}

TEST_F(BattleDamage, SpreadAndBoostUseTheStatesEffectCode) {
    Player(0).weapon = kWeaponNihilistSword;
    PL_ODER order{0, 1, 0, 1};
    int d = 240;
    ScriptRandom({Byte(0), Any()});
    BtDamageSpread(d, order);
    EXPECT_EQ(d, 9999);
    EXPECT_EQ(State().effectCode, 2);

    // A partner's follow-up: the acting side is 2, the 9999 is not applied.
    Fill(2, 1);
    Player(1).weapon = kWeaponNihilistSword;
    State().effectCode = 0;
    PL_ODER followUp{2, 1, 2, 1};
    d = 240;
    ScriptRandom({Byte(0), Masked(15, 0)});
    BtDamageSpread(d, followUp);
    EXPECT_EQ(d, 240);
    EXPECT_EQ(State().effectCode, 0);
    EXPECT_EQ(DrawsSinceScript(), 2);

    Player(1).weapon = 36;
    Player(1).p.atk = 100;
    ScriptRandom({Byte(0)});
    BtDamageBoost(2);
    EXPECT_EQ(Player(1).p.atk, 120);
    EXPECT_EQ(State().effectCode, 3);
    ScriptRandom({});
    BtDamageBoost(1); // a monster: no draw
    EXPECT_EQ(DrawsSinceScript(), 0);
}

TEST_F(BattleDamage, TheSpecialSkillOfASlot) {
    for (int cls = 0; cls < kClassRows; ++cls) {
        Player(0).p.type = unsigned(cls);
        EXPECT_EQ(GetSlotSpecialSkill(0), ClassTable[std::size_t(cls)].skill) << cls;
    }
    MonsterParam().type = 106;
    EXPECT_EQ(GetSlotSpecialSkill(1), ENE_DATA[106].skill);
    // A monster in a player's form takes the skill of the class it took.
    MonsterParam().bt_stat.transform = true;
    MonsterParam().bt_stat.target = 7;
    GetSlot(1)->playerModel = 1;
    EXPECT_EQ(GetSlotSpecialSkill(1), ClassTable[7].skill);
}

} // namespace BattleDamageTestLocal
} // namespace BattleTest
