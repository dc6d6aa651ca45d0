/*
 * Computes the damage and hit results of one battle action from two Combatants. The physical
 * formulas each build a base from AT and DF, scale it by a rate chosen from the response, and pass
 * it to FinishPhysicalDamage; magic has its own path with defence magic and reflection. The spread
 * functions then add randomness and apply the cap to that result. Random values come from one
 * shared generator, so adding, removing or reordering a draw changes every later result. Hit
 * checks and boosts also write to the attacker's Param.
 */
#include "battle/rules/DamageFormulas.h"

#include "battle/rules/DamageRateTable.h"
#include "battle/rules/WeakWeaponTable.h"
#include "battle/rules/state/BtChance.h"
#include "random/CRandom.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"

#include <algorithm>
#include <cstdint>

namespace Battle {

namespace DamageFormulasLocal {

constexpr int kStatusSlow = 4;
constexpr int kCounterCommand = 1;
constexpr int kDefendCommand = 2;
constexpr int kMagicDefenceCommand = 0;

int RandomByte() { return static_cast<int>(CRandom::Rand() & 0xFFu); }

// float(value) x rate, truncated toward zero.
int Scale(int value, float rate) { return static_cast<int>(static_cast<float>(value) * rate); }

// Only a player striking a monster can gain the weakness bonus.
bool Weak(const Combatant& attacker, const Combatant& defender) {
    return attacker.player && !defender.player && IsWeakAgainst(defender.weakType, attacker.weaponType);
}

// Spells that take their strength from AT instead of MG: Teleport, Mirror Image, Berserk.
bool UsesAttack(int spell) { return spell == 20 || spell == 21 || spell == 23; }

int SmallBlow() { return (CRandom::Rand() & 2u) ? 3 : 1; }

} // namespace DamageFormulasLocal

// The order matters: the weakness bonus precedes the halving, and the halving precedes the test
// for 0, so a confident attacker's 1 becomes 0 and then a small blow. A hard defender returns
// before any draw.
int FinishPhysicalDamage(int d, const Combatant& attacker, const Combatant& defender) {
    if (DamageFormulasLocal::Weak(attacker, defender)) d = DamageFormulasLocal::Scale(d, 1.3f);
    if (attacker.param->bt_stat.confident) d = d / 2;
    if (defender.param->bt_stat.hard) return 0;
    if (d > 0) return d;
    return DamageFormulasLocal::SmallBlow();
}

int FinisherDamage(const Combatant& attacker, const Combatant& defender, int response) {
    const int base = attacker.param->atk * 3 - defender.param->def;
    // With AT 50 and DF 30 the base is 120; against defend (rate 2.0) that gives 240.
    const int d = DamageFormulasLocal::Scale(base, DamageRateTable[kRateFinisher][std::size_t(DefenceColumn(response))]);
    return FinishPhysicalDamage(d, attacker, defender);
}

int CounterBlowDamage(const Combatant& user, const Combatant& counterer) {
    // Both fighters' AT drives the blow, but only the user's DF reduces it. User AT 50, counterer
    // AT 40 and DF 30 give 150, and x 2.25 truncates to 337.
    const int base = (user.param->atk + counterer.param->atk) * 2 - user.param->def;
    const int d = DamageFormulasLocal::Scale(base, DamageRateTable[kRateFinisher][DamageFormulasLocal::kCounterCommand]);
    return FinishPhysicalDamage(d, counterer, user);
}

int AttackDamage(const Combatant& attacker, const Combatant& defender, int response) {
    const int base = attacker.param->atk * 2 - defender.param->def;
    const int d = DamageFormulasLocal::Scale(base, DamageRateTable[kRateAttack][std::size_t(DefenceColumn(response))]);
    return FinishPhysicalDamage(d, attacker, defender);
}

int MagicDamage(const Combatant& caster, const Combatant& target, int spell, int uses, int response,
                bool* reflected) {
    if (reflected) *reflected = false;
    // An id outside the spell table is no spell at all.
    if (spell <= 0 || spell >= GameWork::kAttackMagicCount || uses == 0) return kDamageMiss;
    const GameWork::AttackMagicRow& row = GameWork::AttackMagicTable[std::size_t(spell)];
    const int power = row.power;
    const float factor = !target.player && row.element == target.magicWeakType ? 1.3f : 1.0f;
    const int stat = DamageFormulasLocal::UsesAttack(spell) ? caster.param->atk : caster.param->mgc;
    // The element bonus acts on the caster's strength before the target's MG is subtracted, so it
    // raises the final damage by more than 1.3 when that MG is positive. Without it, a stat of 40
    // gives 60; against MG 20 with power 2 and rate 2.5 the result is 200.
    const int a = static_cast<int>(static_cast<float>(stat) * 1.5f * factor);
    const int column = DefenceColumn(response);
    int d = DamageFormulasLocal::Scale((a - target.param->mgc) * power, DamageRateTable[kRateMagic][std::size_t(column)]);
    // This quarter is taken before the Bounce test, so a reflected spell keeps the reduction from
    // the target's shield.
    if (target.player && target.shield == kShieldMagic) d = d / 4;

    const Combatant* defender = &target;
    if (column == DamageFormulasLocal::kMagicDefenceCommand) {
        const unsigned int defence = target.param->m_def;
        // Bounce skips both the cut and the early miss for a spell without power. From here on
        // only the fighter checked for playdumb changes; d stays as computed.
        if (defence == kDefenceMagicBounce) {
            if (reflected) *reflected = true;
            defender = &caster;
        } else {
            if (power == 0) return kDamageMiss;
            const int cut = defence < unsigned(GameWork::kDefenceMagicCount) ? GameWork::DefenceMagicTable[defence].cut : 0;
            // The cut is a percentage: 200 with a cut of 30 leaves 140. Defence magic outside the
            // table cuts nothing.
            d = (100 - cut) * d / 100;
        }
    }
    // These tests are ordered: playdumb stops even Banish, and Banish reaches the cap before its
    // power is looked at.
    if (defender->param->bt_stat.playdumb) return kDamageMiss;
    if (spell == kSpellBanish) return kDamageCap;
    if (power == 0) return kDamageNone;
    if (d > 0) return d;
    return DamageFormulasLocal::SmallBlow();
}

// The mask grows with the bit length of d: 15 has 4 bits and gives 0, 16 gives 1, and 100 has 7
// bits and gives 7, so 100 spreads to 100-107.
int SpreadMask(int d) {
    int length = 0;
    for (unsigned int v = static_cast<unsigned int>(std::max(d, 0)); v != 0; v >>= 1)
        ++length;
    return length <= 4 ? 0 : (1 << (length - 4)) - 1;
}

namespace DamageFormulasLocal {

// One value is drawn even when the mask is 0, which keeps the number of draws independent of the
// size of the damage.
int AddSpread(int d) {
    const int mask = SpreadMask(d);
    d += static_cast<int>(CRandom::Rand() & static_cast<std::uint32_t>(mask));
    return std::min(d, kDamageCap);
}

} // namespace DamageFormulasLocal

int SpellSpread(int d) { return d > 0 ? DamageFormulasLocal::AddSpread(d) : d; }

bool HitCheck(const Combatant& attacker, const Combatant& defender, int defenderCommand, bool* shieldSpark) {
    if (shieldSpark) *shieldSpark = false;
    if (defender.param->bt_stat.disapear) return false;
    if (defender.player && defender.shield == kShieldMirage) {
        // The byte is drawn before the command is compared, so a Mirage Shield wearer uses up a
        // draw whatever it chose.
        if (DamageFormulasLocal::RandomByte() <= 127 && defenderCommand == DamageFormulasLocal::kDefendCommand) {
            if (shieldSpark) *shieldSpark = true;
            return false;
        }
    }
    // This hit and the misses above return without touching miss_cnt; only the chance roll below
    // changes it.
    if (defender.player && defender.shield == kShieldGlitzy) return true;

    GameWork::BT_STAT& stat = attacker.param->bt_stat;
    // A slowed attacker starts from 13 whatever the speeds, so the lower bound of 50 holds until
    // the fourth counted miss (13 + 40 = 53). Otherwise speed 20 against 60 gives 60, and 70 after
    // one miss. The sum is formed in 64 bits so that it cannot overflow before the clamp.
    std::int64_t chance = attacker.param->status[DamageFormulasLocal::kStatusSlow] ? 13
                                                              : std::int64_t(attacker.param->spd) - defender.param->spd + 100;
    chance += 10 * std::int64_t(stat.miss_cnt);
    chance = std::clamp<std::int64_t>(chance, 50, 100);
    if (BtChance(static_cast<int>(chance))) {
        stat.miss_cnt = 0;
        return true;
    }
    ++stat.miss_cnt;
    return false;
}

int DamageSpread(int d, const Combatant& attacker, bool attackerActs, bool followUp, int& effectCode) {
    // Damage of 0 can still become 9999 here, but the negative result codes cannot. The byte is
    // drawn before followUp is tested, so a partner's blow uses it up too.
    if (d >= 0 && attackerActs && attacker.player && attacker.weapon == kWeaponNihilistSword) {
        if (DamageFormulasLocal::RandomByte() <= 63 && !followUp) {
            effectCode = kEffectNihilist;
            d = kDamageCap;
        }
    }
    if (d <= 0) return d;
    // A Nihilist Sword blow also passes through here and takes a draw; the cap keeps it at 9999.
    d = DamageFormulasLocal::AddSpread(d);
    if (attackerActs && !followUp && attacker.player && attacker.weapon == kWeaponChanceBlade) {
        effectCode = kEffectChanceBlade;
        // The last digit after the spread fills every place: 347 becomes 777 and 1234 becomes
        // 4444. A last digit of 0 gives 0.
        const int digit = d % 10;
        if (d < 10)
            d = digit;
        else if (d < 100)
            d = digit * 11;
        else if (d < 1000)
            d = digit * 111;
        else
            d = digit * 1111;
    }
    return d;
}

void DamageBoost(const Combatant& fighter, int& effectCode) {
    if (!fighter.player) return;
    // The byte is drawn before the weapon is known, so every player character uses one draw here.
    if (DamageFormulasLocal::RandomByte() > 63) return;
    int code = 0;
    switch (fighter.weapon) {
    case kWeaponInfernoSword: code = 3; break;
    case kWeaponIceJavelin: code = 4; break;
    case kWeaponMjollnir: code = 5; break;
    default: return;
    }
    effectCode = code;
    // The raise is written into the fighter's Param and works on the current value, so a second
    // success compounds: 100 becomes 120, then 144.
    fighter.param->atk = DamageFormulasLocal::Scale(fighter.param->atk, 1.2f);
}

} // namespace Battle
