// The numbers of one battle action over the fighters of two slots: finisher, counter blow, attack
// and attack magic damage, the hit check, the random spread with the 9999 cap and the weapon
// specials that act during the blow. Every random number is one CRandom::Rand value drawn in the
// order given at each function; a random byte is the low 8 bits of one value.
//
// Result values: 1-9999 damage (the formulas themselves do not cap; the spreads do), 0 no damage,
// kDamageMiss a miss or no effect, kDamageNone nothing to show. All rate arithmetic is single
// precision and every conversion and division truncates toward zero.
#pragma once

#include "battle/rules/Combatant.h"

namespace Battle {

inline constexpr int kDamageMiss = -1;
inline constexpr int kDamageNone = -2;
inline constexpr int kDamageCap = 9999;

// Equipment with a special in the formulas.
inline constexpr int kWeaponInfernoSword = 36;
inline constexpr int kWeaponChanceBlade = 39;
inline constexpr int kWeaponNihilistSword = 46;
inline constexpr int kWeaponMjollnir = 52;
inline constexpr int kWeaponIceJavelin = 64;
inline constexpr int kShieldMagic = 18;
inline constexpr int kShieldGlitzy = 24;
inline constexpr int kShieldMirage = 25;
inline constexpr int kDefenceMagicBounce = 15;
inline constexpr int kSpellBanish = 19;

// Effect codes the formulas leave for the presentation.
inline constexpr int kEffectNihilist = 2;
inline constexpr int kEffectChanceBlade = 10;

// The steps after the rate: the weakness bonus (a player's weapon class against a monster's weak
// type, x1.3), halving for a `confident` attacker, 0 against a `hard` defender; a value of 0 or
// less becomes 3 or 1 by bit 1 of one draw (no draw against a `hard` defender).
int FinishPhysicalDamage(int d, const Combatant& attacker, const Combatant& defender);

// A finisher: (AT x 3 - DF) x the finisher rate of the response, finished.
int FinisherDamage(const Combatant& attacker, const Combatant& defender, int response);
// The counter blow a finisher provokes, dealt to the finisher's user:
// ((user AT + counterer AT) x 2 - user DF) x 2.25, finished with the counterer as attacker.
int CounterBlowDamage(const Combatant& user, const Combatant& counterer);
// An attack: (AT x 2 - DF) x the attack rate of the response, finished.
int AttackDamage(const Combatant& attacker, const Combatant& defender, int response);

// Attack magic `spell` with `uses` left from caster onto target, against the target side's
// response. Bounce (magic defence with defence magic 15) reflects the unchanged damage onto the
// caster: *reflected is then true and the caster's `playdumb` decides step 7. Draws one value only
// when the damage comes to 0 or less.
int MagicDamage(const Combatant& caster, const Combatant& target, int spell, int uses, int response,
                bool* reflected);
// The spell's spread: above 0 one draw is added masked as in DamageSpread, then capped; 0, -1 and -2
// are kept and draw nothing.
int SpellSpread(int d);

// The random mask of the spread: 2^(bit length - 4) - 1, 0 below 16.
int SpreadMask(int d);

// Whether attacker's physical blow lands on defender (who chose defenderCommand). A `disapear`
// defender is missed; a Mirage Shield wearer draws a byte and dodges on 0-127 while defending (then
// *shieldSpark is set); a Glitzy Shield wearer is hit; otherwise the chance from the speed
// difference and the miss counter (50-100) is drawn, and the attacker's `miss_cnt` is reset on a hit
// and counted up on a miss.
bool HitCheck(const Combatant& attacker, const Combatant& defender, int defenderCommand, bool* shieldSpark);

// Spread of a physical blow's damage in place: the Nihilist Sword (a draw for the acting attacker
// wielding it; 9999 on 0-63 unless it is a partner's follow-up), the random spread with the cap when
// d > 0, and the Chance Blade's row of one digit. attackerActs: the attacker slot is the acting side;
// followUp: the acting side is a partner (2 or 3). effectCode gets 2 or 10 when they fire.
int DamageSpread(int d, const Combatant& attacker, bool attackerActs, bool followUp, int& effectCode);

// The Inferno Sword family: for a player character one byte is drawn; 0-63 with weapon 36, 64 or
// 52 raise its `atk` by a fifth and set effectCode 3, 4 or 5. Monsters draw nothing.
void DamageBoost(const Combatant& fighter, int& effectCode);

} // namespace Battle
