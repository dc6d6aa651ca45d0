/*
 * Holds the arithmetic and chance tests for side effects of spells and blows. Nothing here draws a
 * random number or changes a fighter: callers pass values in, including the drawn r, and apply the
 * result themselves. A weapon is looked up with FindWeaponSpecial before WeaponSpecialActs judges
 * the draw.
 */
#include "battle/rules/InfluenceRules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Battle {

namespace InfluenceRulesLocal {

constexpr std::int64_t kMoneyLimit = 999999999;

// Battle status ids of the weapon specials (the values of Battle::BST).
constexpr int kSleep = 0;
constexpr int kCurse = 1;
constexpr int kCharm = 11;
constexpr int kPoison = 19;

constexpr std::array<WeaponSpecial, 9> kWeaponSpecials = {{
    {43, WeaponSpecial::kStatus, 30, kCharm},    // Charm Saber
    {54, WeaponSpecial::kStatus, 63, kSleep},    // Dream Rod
    {59, WeaponSpecial::kStatus, 63, kPoison},   // Poison Knife
    {60, WeaponSpecial::kStatus, 30, kCurse},    // Carving Knife
    {63, WeaponSpecial::kBreakShield, 0, -1},    // Drill Lance
    {65, WeaponSpecial::kStatus, 63, kCharm},    // Cupid's Bow
    {69, WeaponSpecial::kStatus, 30, kSleep},    // Sleep Bow
    {75, WeaponSpecial::kBreakArmor, 50, -1},    // Rigid Claws
}};

} // namespace InfluenceRulesLocal

int MoneyAfter(int money, std::int64_t delta) {
    return int(std::clamp<std::int64_t>(std::int64_t(money) + delta, -InfluenceRulesLocal::kMoneyLimit, InfluenceRulesLocal::kMoneyLimit));
}

// Integer division takes 250 to 2 and anything from 1 to 99 to 0; debts are left alone.
int TrollTollMoney(int money) { return money >= 1 ? money / 100 : money; }

// The share truncates toward zero, so 105 gives 31, and negative money gives a negative share.
int GigaDrainShare(int money) { return int(std::int64_t(money) * 3 / 10); }

// A debt also yields a gain: -250 gives 2, and amounts below 100 in size give 1.
int LuckyMalletGain(int money) { return std::max(1, std::abs(money / 100)); }

WeaponSpecial FindWeaponSpecial(unsigned int weapon) {
    for (const WeaponSpecial& s : InfluenceRulesLocal::kWeaponSpecials)
        if (unsigned(s.weapon) == weapon) return s;
    return WeaponSpecial{int(weapon), WeaponSpecial::kNone, 0, -1};
}

bool WeaponSpecialActs(const WeaponSpecial& special, std::uint32_t r) {
    switch (special.kind) {
    // The bound is inclusive, so a chance of 30 acts on 31 of 256 byte values.
    case WeaponSpecial::kStatus: return int(r & 0xFF) <= special.chance;
    case WeaponSpecial::kBreakShield: return (r & 0x80) == 0;
    // kBreakArmor ends here as false, since its percent test is not made on r.
    default: return false;
    }
}

bool NitroCheckApplies(int restoreCode, int defenderHp, int damage, int attackerCommand, bool defenderIsPlayer) {
    // Damage of 0 still qualifies, while the negative result codes do not.
    return restoreCode == 0 && defenderHp > 0 && damage >= 0 && (attackerCommand == 1 || attackerCommand == 2) &&
           defenderIsPlayer;
}

bool NitroRollPasses(std::uint32_t r) { return (r & 0xFF) <= 51; }

} // namespace Battle
