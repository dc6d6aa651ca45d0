// The numbers of the influences: money moved by the Troll Toll, the Giga Drain and the Lucky
// Mallet, the weapon specials at their byte thresholds, and the Nitroglycerin check.
#include "battle/rules/InfluenceRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace InfluenceRulesTestLocal {

// The limits are 999999999 either way, and a sum beyond them is cut to the limit rather than
// refused: 999999989 + 100 gives 999999999. Debt is a valid state, so 0 - 5 stays -5. The delta is
// 64 bits wide, and 2000000000 + 2000000000 must be summed at that width, because 4000000000 does
// not fit an int and could not be compared with the limit afterwards.
TEST(InfluenceRules, MoneyStaysWithinItsLimits) {
    struct Case {
        int money;
        std::int64_t delta;
        int expected;
    } cases[] = {
        {999999989, 100, 999999999}, {-999999990, -100, -999999999}, {0, -5, -5},
        {2000000000, 2000000000, 999999999}, {100, -100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Battle::MoneyAfter(c.money, c.delta), c.expected) << c.money << " + " << c.delta;
}

// The toll is a hundredth and the share 30 %, both truncated: 12345 gives 123 and 3703, and 99
// gives 0 and 29. In debt the toll is the whole amount, -300, while the share stays 30 %, -90. The
// mallet gains a hundredth of the size of the money, so -300 gives 3, and never less than 1 in
// these cases. For 999999999 the product with 30 no longer fits 32 bits.
TEST(InfluenceRules, TrollTollGigaDrainAndLuckyMalletAmounts) {
    struct Case {
        int money;
        int toll, share, mallet;
    } cases[] = {
        {99, 0, 29, 1},   {12345, 123, 3703, 123}, {0, 0, 0, 1},         {-300, -300, -90, 3},
        {50, 0, 15, 1},   {1, 0, 0, 1},            {999999999, 9999999, 299999999, 9999999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Battle::TrollTollMoney(c.money), c.toll) << c.money;
        EXPECT_EQ(Battle::GigaDrainShare(c.money), c.share) << c.money;
        EXPECT_EQ(Battle::LuckyMalletGain(c.money), c.mallet) << c.money;
    }
}

TEST(InfluenceRules, WeaponSpecialsActAtTheirThresholds) {
    using Battle::WeaponSpecial;
    struct Case {
        unsigned weapon;
        WeaponSpecial::Kind kind;
        int status;
        // Bits above the low byte are set in several draws to show that they do not count: 0x31E
        // acts as 0x1E, which is 30.
        std::uint32_t acts, fails; // a drawn value that lets it act, the lowest that does not
    } cases[] = {
        {43, WeaponSpecial::kStatus, 11, 0x31E, 0x31F},      // Charm Saber: byte 30 / 31
        {54, WeaponSpecial::kStatus, 0, 0x13F, 0x140},       // Dream Rod: 63 / 64
        {59, WeaponSpecial::kStatus, 19, 0x3F, 0x40},        // Poison Knife
        {60, WeaponSpecial::kStatus, 1, 0x1E, 0x1F},         // Carving Knife
        {63, WeaponSpecial::kBreakShield, -1, 0x17F, 0x180}, // Drill Lance: bit 7 clear / set
        {65, WeaponSpecial::kStatus, 11, 0x3F, 0x40},        // Cupid's Bow
        {69, WeaponSpecial::kStatus, 0, 0x1E, 0x1F},         // Sleep Bow
    };
    for (const Case& c : cases) {
        const WeaponSpecial s = Battle::FindWeaponSpecial(c.weapon);
        EXPECT_EQ(s.kind, c.kind) << c.weapon;
        EXPECT_EQ(s.status, c.status) << c.weapon;
        EXPECT_TRUE(Battle::WeaponSpecialActs(s, c.acts)) << c.weapon;
        EXPECT_FALSE(Battle::WeaponSpecialActs(s, c.fails)) << c.weapon;
    }
    // The claws stand apart from the table because their chance is checked as a number, not
    // through a draw.
    const WeaponSpecial claws = Battle::FindWeaponSpecial(75);
    EXPECT_EQ(claws.kind, WeaponSpecial::kBreakArmor);
    EXPECT_EQ(claws.chance, 50);
    // 53, 74 and 76 sit right beside the special ids 54 and 75, so a lookup that is off by one
    // shows here.
    for (unsigned plain : {0u, 40u, 53u, 74u, 76u})
        EXPECT_EQ(Battle::FindWeaponSpecial(plain).kind, WeaponSpecial::kNone) << plain;
}

TEST(InfluenceRules, TheNitroCheckAppliesToALandedPhysicalBlowOnAStandingPlayer) {
    struct Case {
        // The first two cases pass and each later one breaks a single condition: a restore code
        // other than 0, hp 0, negative damage, a command other than 1 or 2, or no player. Damage 0
        // still counts as landed; -1 does not.
        int restoreCode, hp, damage, command;
        bool player, applies;
    } cases[] = {
        {0, 1, 0, 1, true, true},   {0, 1, 5, 2, true, true},   {1, 1, 5, 2, true, false},
        {2, 50, 5, 2, true, false}, {0, 0, 5, 2, true, false},  {0, 10, -1, 2, true, false},
        {0, 10, 5, 0, true, false}, {0, 10, 5, 3, true, false}, {0, 10, 5, 2, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Battle::NitroCheckApplies(c.restoreCode, c.hp, c.damage, c.command, c.player), c.applies)
            << c.restoreCode << " " << c.hp << " " << c.damage << " " << c.command << " " << c.player;
    // 0x100 + 51 passes on its low byte, 51, although the whole value is 307; 52 is the first
    // value that fails.
    EXPECT_TRUE(Battle::NitroRollPasses(0x100 + 51));
    EXPECT_FALSE(Battle::NitroRollPasses(52));
    EXPECT_TRUE(Battle::NitroRollPasses(0));
}

} // namespace InfluenceRulesTestLocal
