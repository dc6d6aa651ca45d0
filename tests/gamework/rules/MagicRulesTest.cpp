// The rolls and arithmetic that decide a field spell on one target: the success roll's computer
// bonus, what stands in front of a player target (and what that draws), the devil's mercy, which
// bosses survive and what they say, the Nitroglycerin, and the continent of a square.
#include "game/rules/RulesFixture.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/MagicDamage.h"
#include "gamework/rules/MagicRolls.h"
#include "gamework/rules/MagicSquares.h"

#include <vector>

namespace MagicRulesTestLocal {

using namespace GameWork;
using MagicRolls::Stopper;

class FieldMagicCast : public RulesTest::GameFixture {
protected:
    // Replaces the player's whole inventory. The slots are cleared first so that nothing from an
    // earlier case lingers, and n_item is set to match because the rules go by that count. The
    // list must fit the item array.
    void Hold(int player, std::vector<unsigned> items) {
        PlayerParam& p = Player(player);
        p.item = {};
        for (std::size_t i = 0; i < items.size(); ++i)
            p.item[i] = items[i];
        p.n_item = unsigned(items.size());
    }
};

// The bonus is 5 per computer level, but only from a chance of 20 up: level 3 gives 15 at chance
// 20 and nothing at 19.
TEST_F(FieldMagicCast, TheComputerBonusNeedsAPlayerCasterAndAChanceOfTwentyOrMore) {
    for (unsigned com = 0; com <= 3; ++com) {
        SCOPED_TRACE(com);
        EXPECT_EQ(MagicRolls::SuccessBonus(0, 19, com), 0);
        EXPECT_EQ(MagicRolls::SuccessBonus(3, 20, com), int(5 * com));
        EXPECT_EQ(MagicRolls::SuccessBonus(58, 20, com), 0) << "a boss caster";
    }
    // The roll is one draw against bonus + chance.
    NextRandIs(34);
    // Bonus 15 and chance 20 make a threshold of 35. The comparison is strict: a draw of 34 hits
    // and 35 itself misses.
    EXPECT_TRUE(MagicRolls::RollHits(15, 20));
    NextRandIs(35);
    EXPECT_FALSE(MagicRolls::RollHits(15, 20));
    EXPECT_EQ(Draws(), 1);
}

TEST_F(FieldMagicCast, WhatStopsASpellComesInItsOrderAndDrawsOnlyForTheProtectorsChance) {
    struct Case {
        std::vector<unsigned> items;
        signed char guardian;
        unsigned flg;
        unsigned draw;
        Stopper expected;
        int draws;
    };
    // Each of the first four rows takes away the stopper that won the row before, which proves the
    // order. In the first, item 20 beats item 58 although 58 sits in the earlier slot. The last
    // row has no protector flag and still costs one draw; testing the flag before drawing would
    // shift all later random results.
    const std::vector<Case> cases = {
        {{58, 20}, 1, 0x40, 0, Stopper::kMagicMirror, 0},
        {{58}, 1, 0x40, 0, Stopper::kMegaMirror, 0},
        {{1}, 1, 0x40, 0, Stopper::kGuardian, 0},
        {{}, 0, 0x40, 4, Stopper::kProtector, 1},
        {{}, 0, 0x40, 5, Stopper::kNone, 1},
        {{}, 0, 0, 0, Stopper::kNone, 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        Hold(1, c.items);
        Player(1).ss = c.guardian;
        Player(1).flg = c.flg;
        NextRandIs(c.draw);
        EXPECT_EQ(MagicRolls::ChooseStopper(1), c.expected);
        EXPECT_EQ(Draws(), c.draws);
        EXPECT_EQ(Player(1).n_item, c.items.size()) << "nothing is used up by the choice";
    }
    // Monsters and the boss are never stopped and never drawn for.
    NextRandIs(0);
    EXPECT_EQ(MagicRolls::ChooseStopper(4), Stopper::kNone);
    EXPECT_EQ(MagicRolls::ChooseStopper(58), Stopper::kNone);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(FieldMagicCast, AMegaMirrorBreaksOnOneDrawInEight) {
    // 16 is a multiple of 8 and breaks the mirror; 17 leaves a remainder and does not.
    NextRandIs(16);
    EXPECT_TRUE(MagicRolls::MegaMirrorBreaks());
    NextRandIs(17);
    EXPECT_FALSE(MagicRolls::MegaMirrorBreaks());
    EXPECT_EQ(Draws(), 1);
}

TEST_F(FieldMagicCast, DamageStepArithmetic) {
    // With 8 as the first argument the damage is capped at HP - 1, so 500 against 37 HP becomes
    // 36, and a target at 1 HP takes 0.
    EXPECT_EQ(MagicDamage::HitDamage(8, 500, 37), 36) << "the devil leaves 1 HP";
    EXPECT_EQ(MagicDamage::HitDamage(8, 500, 1), 0);
    // Without that mercy the damage is not cut to the target's HP: 500 comes back for 37 HP, so
    // whoever subtracts it must expect to go below zero.
    EXPECT_EQ(MagicDamage::HitDamage(0, 500, 37), 500);
    // The surviving ranks are not one range: 5 falls although 4 and 6 survive, so a simple
    // comparison with a limit would not do.
    for (int rank : {0, 1, 5})
        EXPECT_FALSE(MagicDamage::SurvivesFieldMagic(rank)) << rank;
    for (int rank : {2, 3, 4, 6})
        EXPECT_TRUE(MagicDamage::SurvivesFieldMagic(rank)) << rank;
    // The text numbers follow no order by row, and 0 means no line, as for 173 in the midst of
    // rows that have one.
    const std::vector<std::pair<int, int>> lines = {{168, 2458}, {169, 2543}, {170, 2572}, {171, 2534}, {172, 2403},
                                                    {173, 0},    {174, 2535}, {178, 2571}, {180, 2562}, {12, 0}};
    for (const auto& [row, text] : lines)
        EXPECT_EQ(MagicDamage::BossLine(row), text) << row;
}

TEST_F(FieldMagicCast, TheNitroglycerinIsLookedForInFilledSlotsAndGoesOffOneTimeInFour) {
    // Two slots hold item 52 and the first, slot 1, is reported.
    Hold(0, {3, 52, 52});
    EXPECT_EQ(MagicDamage::NitroSlot(Player(0)), 1);
    // Only the count shrinks; slots 1 and 2 still contain 52, so the search has to stop at n_item
    // rather than at an empty slot.
    Player(0).n_item = 1;
    EXPECT_EQ(MagicDamage::NitroSlot(Player(0)), -1) << "slots past n_item are not held";
    NextRandIs(8);
    EXPECT_TRUE(MagicDamage::NitroGoesOff());
    NextRandIs(9);
    EXPECT_FALSE(MagicDamage::NitroGoesOff());
    EXPECT_EQ(Draws(), 1);
}

TEST_F(FieldMagicCast, ASquaresContinentIsTheFirstRegionThatHoldsIt) {
    EXPECT_EQ(SquareContinent(45, 50), 0);
    EXPECT_EQ(SquareContinent(77, 74), 0);
    EXPECT_EQ(SquareContinent(27, 36), 1);
    // A square in no region gives -1, which must be ruled out before the result is used as an
    // index.
    EXPECT_EQ(SquareContinent(0, 0), -1);
}

} // namespace MagicRulesTestLocal
