/*
 * Connects the battle slots to the pure damage and hit formulas. SlotCombatant turns a slot into a
 * Combatant whose param still points at the fighter's own record, so changes the formulas make to
 * AT or the miss counter reach the fighter. The strike and magic functions may swap the attacker
 * and defender slots in the action record, and BtDamageSpread reads that record afterwards. The
 * damage calculation therefore has to come before the spread.
 */
#include "battle/rules/BattleDamage.h"

#include "battle/rules/ClassTable.h"
#include "battle/rules/DamageFormulas.h"
#include "battle/rules/DamageRateTable.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/RaruzezSkill.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"
#include "gamework/rules/WeaponTable.h"

namespace Battle {

namespace BattleDamageLocal {

constexpr int kCounter = 1;

// The comparison is unsigned, so a negative number converted to a row is also out of range and
// gives null.
const EneRow* MonsterRow(unsigned int row) {
    return row < unsigned(kMonsterRows) ? &ENE_DATA[row] : nullptr;
}

} // namespace BattleDamageLocal

Combatant SlotCombatant(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    Combatant c;
    c.param = s.param;
    c.player = s.kind == 1;
    // Without player parameters the weapon, shield and weapon type stay 0; the weak types stay -1
    // for a player either way.
    if (c.player) {
        if (const GameWork::PlayerParam* pp = Game::GetFighterParams(s.fighter).first) {
            c.weapon = int(pp->weapon);
            c.shield = int(pp->shield);
            if (pp->weapon < unsigned(GameWork::kWeaponCount)) c.weaponType = GameWork::WeaponTable[pp->weapon].type;
        }
        return c;
    }
    // A type beyond the monster table is still recorded as monsterRow, but its weak types stay -1
    // and so match no table value.
    if (s.param) {
        c.monsterRow = int(s.param->type);
        if (const EneRow* row = BattleDamageLocal::MonsterRow(s.param->type)) {
            c.weakType = row->weakType;
            c.magicWeakType = row->magicType;
        }
    }
    return c;
}

int GetSlotSpecialSkill(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    if (!s.param) return 0;
    if (s.playerModel) {
        // For a transformed monster the type is still its monster row, so the class has to be
        // taken from bt_stat.target.
        const unsigned int cls = s.kind == 1 ? s.param->type : unsigned(s.param->bt_stat.target);
        return cls < unsigned(kClassRows) ? ClassTable[cls].skill : 0;
    }
    // Raruzez's row has no skill of its own: the boss scenes draw one into the game record.
    if (s.param->type == unsigned(kRaruzezRow)) return GameWork::World().ability;
    const EneRow* row = BattleDamageLocal::MonsterRow(s.param->type);
    return row ? row->skill : 0;
}

int BtCalcStrikeDamage(PL_ODER& order, int response) {
    // The response goes through DefenceColumn first, as in the formulas, so both agree on what
    // counts as a counter. The slots are rewritten from the two sides, and the later spread then
    // belongs to the counterer.
    if (DefenceColumn(response) == BattleDamageLocal::kCounter) {
        order.attackerSlot = order.otherSide;
        order.defenderSlot = order.actingSide;
        return CounterBlowDamage(SlotCombatant(order.actingSide), SlotCombatant(order.otherSide));
    }
    return FinisherDamage(SlotCombatant(order.attackerSlot), SlotCombatant(order.defenderSlot), response);
}

// The slots come by value and nothing is turned around: a counter response only selects another
// attack rate.
int BtCalcAttackDamage(int attackerSlot, int defenderSlot, int response) {
    return AttackDamage(SlotCombatant(attackerSlot), SlotCombatant(defenderSlot), response);
}

int BtCalcMagicDamage(PL_ODER& order, int response) {
    int spell = 0;
    int uses = 0;
    GetSideAttackMagic(order.actingSide, &spell, &uses);
    bool reflected = false;
    // Both combatants are built from the slots as they stand before a reflection; the record is
    // swapped only once the result is known.
    const int d = MagicDamage(SlotCombatant(order.attackerSlot), SlotCombatant(order.defenderSlot), spell, uses,
                              response, &reflected);
    if (reflected) {
        order.attackerSlot = order.otherSide;
        order.defenderSlot = order.actingSide;
    }
    return d;
}

bool BtHitCheck(int a, int b, int c, bool* shieldSpark) {
    return HitCheck(SlotCombatant(a), SlotCombatant(b), c, shieldSpark);
}

void BtDamageSpread(int& damage, const PL_ODER& order) {
    // After a counter or a reflection the attacker slot is no longer the acting side, which keeps
    // the Nihilist Sword and the Chance Blade from firing. Sides other than 0 and 1 count as a
    // follow-up.
    const bool attackerActs = order.attackerSlot == order.actingSide;
    const bool followUp = order.actingSide != 0 && order.actingSide != 1;
    damage = DamageSpread(damage, SlotCombatant(order.attackerSlot), attackerActs, followUp, State().effectCode);
}

void BtDamageBoost(int slot) { DamageBoost(SlotCombatant(slot), State().effectCode); }

} // namespace Battle
