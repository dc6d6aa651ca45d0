// The record rules of the healing, halving and copying abilities, worked out by hand, on scripted
// draws of the game generator with the draws counted.
#include "battle/rules/ScriptedRandom.h"

#include "battle/rules/ability/CaltropRules.h"
#include "battle/rules/ability/CopycatRules.h"
#include "battle/rules/ability/HealRules.h"
#include "battle/rules/ability/SingRules.h"
#include "foundation/records/BT_STAT.h"
#include "foundation/records/Param.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace HealAbilityRulesTestLocal {

using BattleTest::DrawsSinceScript;
using BattleTest::Masked;
using BattleTest::ScriptRandom;

GameWork::Param Fighter(int hp, int atk, int def, int spd, int mgc) {
    GameWork::Param p;
    p.hp = hp;
    p.max_hp = 999;
    p.atk = atk;
    p.def = def;
    p.spd = spd;
    p.mgc = mgc;
    return p;
}

// Blood Siphon and Caltrops take half the HP, rounded toward zero: never the last point.
TEST(AbilityRecordRules, HalvingTakesHalfTheHpRoundedDownAndNeverTheLastPoint) {
    const struct {
        int hp, half;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {999, 499}, {1000, 500}};
    for (const auto& c : cases) {
        ScriptRandom({});
        const GameWork::Param p = Fighter(c.hp, 1, 1, 1, 1);
        EXPECT_EQ(Battle::HalfOfHp(p), c.half) << c.hp;
        EXPECT_GT(c.hp - c.half, c.hp > 0 ? 0 : -1) << "the fighter keeps at least one point";
        EXPECT_EQ(DrawsSinceScript(), 0);
    }
    EXPECT_EQ(Battle::kFullHealAmount, 9999);
}

// Each caltrop draws x, y, z in that order; x flies toward the middle of the stage.
TEST(AbilityRecordRules, EachCaltropDrawsItsSpeedsInTheOrderXYZ) {
    const struct {
        std::uint32_t rx, ry, rz;
        bool right;
        std::array<int, 3> speed;
    } cases[] = {{0, 0, 0, false, {45, -70, 15}},
                 {15, 31, 31, false, {60, -39, -16}},
                 {15, 31, 31, true, {-60, -39, -16}},
                 {7, 16, 3, true, {-52, -54, 12}}};
    for (const auto& c : cases) {
        ScriptRandom({Masked(15, c.rx), Masked(31, c.ry), Masked(31, c.rz)});
        EXPECT_EQ(Battle::DrawCaltropVelocity(c.right), c.speed);
        EXPECT_EQ(DrawsSinceScript(), 3);
    }
}

// The throw offset is the class row's (forward, back) pair; a monster throws from its position.
TEST(AbilityRecordRules, CaltropsAreThrownFromTheClassOffsetOrFromAMonstersPosition) {
    GameWork::Param user = Fighter(10, 1, 1, 1, 1);
    user.type = 3;
    EXPECT_EQ(Battle::CaltropThrowOffset(user, true), (std::array<int, 2>{100, -110}));
    user.type = 5;
    EXPECT_EQ(Battle::CaltropThrowOffset(user, true), (std::array<int, 2>{100, -170}));
    EXPECT_EQ(Battle::CaltropThrowOffset(user, false), (std::array<int, 2>{0, 0}));
    user.type = 40;
    EXPECT_EQ(Battle::CaltropThrowOffset(user, true), (std::array<int, 2>{0, 0}));
}

// Copycat: one draw per candidate (a stat where the user is lower; equal is none), an even draw
// copies; with candidates and no copy one is picked by one more draw.
TEST(AbilityRecordRules, CopycatDrawsOncePerCandidateAndPicksOneWhenNoneWasCopied) {
    using Battle::CopycatResult;
    struct Case {
        const char* what;
        GameWork::Param user, opponent;
        std::vector<BattleTest::Draw> draws;
        int candidates;
        std::array<bool, 4> copied;
    };
    const Case cases[] = {
        {"no higher stat (equal ones are no candidates)", Fighter(9, 50, 40, 30, 20), Fighter(9, 50, 10, 30, 5), {}, 0,
         {false, false, false, false}},
        {"one candidate, even draw", Fighter(9, 10, 40, 30, 20), Fighter(9, 50, 10, 30, 5), {Masked(1, 0)}, 1,
         {true, false, false, false}},
        {"one candidate, odd draw: picked", Fighter(9, 10, 40, 30, 20), Fighter(9, 50, 10, 30, 5),
         {Masked(1, 1), Masked(0, 0)}, 1, {true, false, false, false}},
        {"two candidates, the second copied", Fighter(9, 50, 10, 30, 5), Fighter(9, 50, 40, 20, 20),
         {Masked(1, 1), Masked(1, 0)}, 2, {false, false, false, true}},
        {"two candidates, both copied", Fighter(9, 50, 10, 30, 5), Fighter(9, 50, 40, 20, 20),
         {Masked(1, 0), Masked(1, 0)}, 2, {false, true, false, true}},
        {"four candidates, none copied: the pick's low bits 2 (mod 4) take SP", Fighter(9, 1, 1, 1, 1),
         Fighter(9, 50, 40, 30, 20), {Masked(1, 1), Masked(1, 1), Masked(1, 1), Masked(1, 1), Masked(3, 2)}, 4,
         {false, false, true, false}},
        {"two candidates, none copied: the pick's low bit 0 takes DF", Fighter(9, 50, 10, 30, 5),
         Fighter(9, 50, 40, 20, 20), {Masked(1, 1), Masked(1, 1), Masked(1, 0)}, 2, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRandom(c.draws);
        GameWork::BT_STAT overrides;
        overrides.atk = overrides.dfc = overrides.spd = overrides.mgc = 7;
        const CopycatResult result = Battle::CopyHigherStats(c.user, c.opponent, overrides);
        EXPECT_EQ(DrawsSinceScript(), int(c.draws.size()));
        EXPECT_EQ(result.count, c.candidates);
        EXPECT_EQ(result.copied, c.copied);
        // A copied stat holds the opponent's current value; the others keep what they had.
        EXPECT_EQ(overrides.atk, c.copied[0] ? c.opponent.atk : 7);
        EXPECT_EQ(overrides.dfc, c.copied[1] ? c.opponent.def : 7);
        EXPECT_EQ(overrides.spd, c.copied[2] ? c.opponent.spd : 7);
        EXPECT_EQ(overrides.mgc, c.copied[3] ? c.opponent.mgc : 7);
    }
}

// A note's spread: two draws, 127 minus each low byte.
TEST(AbilityRecordRules, ANoteIsSpreadByTwoDrawsAroundTheHead) {
    ScriptRandom({BattleTest::Byte(0), BattleTest::Byte(255)});
    EXPECT_EQ(Battle::DrawNoteSpread(), (std::array<int, 2>{127, -128}));
    EXPECT_EQ(DrawsSinceScript(), 2);
}

} // namespace HealAbilityRulesTestLocal
