// The numbers of what a spell or a blow does besides its damage: the money moved by the Troll
// Toll, the Giga Drain and the Lucky Mallet, the chance rows of the status and breaking weapons,
// and the Nitroglycerin check. Pure rules over the records and the random generator; the battle's
// influence sequences apply them and show them.
#pragma once

#include <cstdint>

namespace Battle {

// Money after a change, kept within -999999999 .. 999999999 (the sum is formed in 64 bits).
int MoneyAfter(int money, std::int64_t delta);

// The Troll Toll: money of 1 or more becomes money / 100; anything else stays.
int TrollTollMoney(int money);

// The Giga Drain's share of the target's money: money * 3 / 10 (integer), formed in 64 bits.
int GigaDrainShare(int money);

// The Lucky Mallet's gain for its holder's money: |money / 100| (toward zero), at least 1.
int LuckyMalletGain(int money);

// The special of a weapon that acts on the defender after a landed physical blow.
struct WeaponSpecial {
    enum Kind : int {
        kNone = 0,
        kStatus = 1,      // a status when the low byte of one draw is at most `chance`
        kBreakShield = 2, // the defender's shield breaks when bit 7 of one draw is clear
        kBreakArmor = 3,  // the defender's armour breaks on a 50 % chance test
    };
    int weapon = 0;
    Kind kind = kNone;
    // kStatus: the highest low byte of the draw that acts; kBreakArmor: the percent of the test.
    int chance = 0;
    int status = -1; // battle status id (Battle::BST) for kStatus
};

// The special of weapon id (kind kNone for a weapon without one).
WeaponSpecial FindWeaponSpecial(unsigned int weapon);

// Whether a drawn value r lets a kStatus or kBreakShield special act.
bool WeaponSpecialActs(const WeaponSpecial& special, std::uint32_t r);

// The Nitroglycerin check's first step: whether a blow on a defender may set off the explosive at
// all (no draw is made unless it may). restoreCode is the direction's last damage result.
bool NitroCheckApplies(int restoreCode, int defenderHp, int damage, int attackerCommand, bool defenderIsPlayer);
// Whether the drawn value passes the check: its low byte at most 51 (52 in 256).
bool NitroRollPasses(std::uint32_t r);

} // namespace Battle
