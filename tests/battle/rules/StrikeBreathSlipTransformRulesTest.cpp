// The record rules of Equipment and Neck Strike, Inferno, Slip Away and Transform, worked out by
// hand, with the game generator's draws counted.
#include "battle/rules/ScriptedRandom.h"

#include "battle/rules/ability/AimRules.h"
#include "battle/rules/ability/BreathRules.h"
#include "battle/rules/ability/SlipAwayRules.h"
#include "battle/rules/ability/TransformRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"

#include <gtest/gtest.h>

#include <vector>

namespace StrikeBreathSlipTransformRulesTestLocal {

using BattleTest::Any;
using BattleTest::DrawsSinceScript;
using BattleTest::Masked;
using BattleTest::ScriptRandom;

// Both rows mark the user against the opponent's fighter number; each sets its own flag only.
TEST(AbilityRecordRules, AimMarksTheUsersOwnFlagAgainstTheOpponent) {
    struct Case {
        int ability;
        bool neckBefore, equipmentBefore;
        bool neck, equipment;
        int message;
    };
    const Case cases[] = {
        {21, false, false, true, false, 515},
        {21, false, true, true, true, 515},
        {20, false, false, false, true, 506},
        {20, true, false, true, true, 506},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ability " << c.ability);
        GameWork::BT_STAT user;
        user.neck = c.neckBefore;
        user.equipment = c.equipmentBefore;
        user.target = 2;
        ScriptRandom({});
        Battle::TakeAim(user, c.ability, 5);
        EXPECT_EQ(user.neck, c.neck);
        EXPECT_EQ(user.equipment, c.equipment);
        EXPECT_EQ(user.target, 5);
        EXPECT_EQ(Battle::AimMessage(c.ability), c.message);
        EXPECT_EQ(DrawsSinceScript(), 0);
    }
}

// One draw in every case; its parity picks the magic tried first, and a magic not held passes to
// the other one.
TEST(AbilityRecordRules, InfernoTakesOneMagicByTheParityOfItsDraw) {
    struct Case {
        const char* what;
        unsigned atk, def;
        bool odd;
        int message;
        unsigned atkAfter, defAfter;
        int usesAfter;
    };
    const Case cases[] = {
        {"both, odd: the attack magic and its uses", 3, 6, true, 509, 0, 6, 0},
        {"both, even: the defence magic only", 3, 6, false, 493, 3, 0, 2},
        {"attack only, even: the attack magic", 3, 0, false, 509, 0, 0, 0},
        {"defence only, odd: the defence magic", 0, 6, true, 493, 0, 0, 2},
        {"none: nothing", 0, 0, true, 531, 0, 0, 2},
        {"none, even: nothing", 0, 0, false, 531, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWork::Param target;
        target.m_atk = c.atk;
        target.m_def = c.def;
        target.m_atk_n = 2;
        ScriptRandom({Masked(1u, c.odd ? 1u : 0u)});
        EXPECT_EQ(Battle::BurnMagic(target), c.message);
        EXPECT_EQ(target.m_atk, c.atkAfter);
        EXPECT_EQ(target.m_def, c.defAfter);
        EXPECT_EQ(target.m_atk_n, c.usesAfter);
        EXPECT_EQ(DrawsSinceScript(), 1);
    }
}

// Four draws a puff in the order y, x, z, x speed; the puff starts beyond the user (twice its x)
// and drifts to the middle.
TEST(AbilityRecordRules, SlipAwayPuffsDrawYXZThenTheSpeed) {
    // Each case fixes the bits that decide its point; the rest of each draw comes back from the
    // scripted generator and is used as it is.
    struct Case {
        const char* what;
        float x;
        std::vector<BattleTest::Draw> draws;
        float y, speed;
    };
    const Case cases[] = {
        {"right of the middle: highest, drifts left fastest", 600,
         {Masked(0x7fu, 0x7f), Any(), Any(), Masked(7u, 7)}, -100 - 527, -22},
        {"left of the middle: lowest, drifts right", -600, {Masked(0x7fu, 0), Any(), Any(), Masked(7u, 3)}, -100 - 400, 18},
        {"exactly in the middle drifts right", -63.5f, {Masked(0x7fu, 16), Masked(0xffu, 0), Any(), Masked(7u, 0)},
         -100 - 416, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float user[3] = {c.x, -100, 30};
        const std::vector<std::uint32_t> v = ScriptRandom(c.draws);
        ASSERT_EQ(v.size(), 4u);
        const Battle::SlipAwayPuff puff = Battle::DrawSlipAwayPuff(user);
        EXPECT_FLOAT_EQ(puff.position[1], c.y) << "the first draw is the height";
        EXPECT_FLOAT_EQ(puff.position[0], 2 * c.x + 127 - float(v[1] & 0xff)) << "the second the x";
        EXPECT_FLOAT_EQ(puff.position[2], 30 + 127 - float(v[2] & 0xff)) << "the third the z";
        EXPECT_FLOAT_EQ(puff.position[3], 1.0f);
        EXPECT_FLOAT_EQ(puff.speedX, c.speed) << "the fourth the speed";
        EXPECT_EQ(DrawsSinceScript(), 4);
    }
    EXPECT_EQ(Battle::SlipAwayLossMask(true), 7) << "monster 175 takes items, magic and money";
    EXPECT_EQ(Battle::SlipAwayLossMask(false), 0);
}

// Every field of the table, orgType from before the type is overwritten, the name kept; a target
// without a player record gives weapon, shield and colour 0.
TEST(AbilityRecordRules, TransformCopiesTheTargetAndKeepsTheOriginalType) {
    GameWork::Param target;
    target.name = "Target";
    target.type = 3;
    target.lv = 12;
    target.hp = 77;
    target.max_hp = 120;
    target.atk = 41;
    target.def = 42;
    target.spd = 43;
    target.mgc = 44;
    target.m_atk = 5;
    target.m_def = 7;
    target.m_atk_n = 4;
    GameWork::PlayerParam player;
    player.weapon = 9;
    player.shield = 11;
    player.paletteIndex = 2;
    for (const bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer ? "a player target" : "no player record");
        GameWork::Param caster;
        caster.name = "Caster";
        caster.type = 204;
        caster.lv = 30;
        caster.hp = 500;
        caster.max_hp = 600;
        caster.bt_stat.orgType = 0;
        ScriptRandom({});
        Battle::TransformInto(caster, target, withPlayer ? &player : nullptr);
        const GameWork::BT_STAT& b = caster.bt_stat;
        EXPECT_TRUE(b.transform);
        EXPECT_EQ(b.target, 3);
        EXPECT_EQ(b.orgType, 204u);
        EXPECT_EQ(caster.type, 3u);
        EXPECT_EQ(caster.name, "Caster");
        EXPECT_EQ(caster.lv, 12u);
        EXPECT_EQ(caster.hp, 77);
        EXPECT_EQ(caster.max_hp, 120);
        EXPECT_EQ(b.atk, 41);
        EXPECT_EQ(b.dfc, 42);
        EXPECT_EQ(b.spd, 43);
        EXPECT_EQ(b.mgc, 44);
        EXPECT_EQ(caster.m_atk, 5u);
        EXPECT_EQ(caster.m_def, 7u);
        EXPECT_EQ(caster.m_atk_n, 4);
        EXPECT_EQ(b.weapon, withPlayer ? 9u : 0u);
        EXPECT_EQ(b.shield, withPlayer ? 11u : 0u);
        EXPECT_EQ(b.paletteIndex, withPlayer ? 2 : 0);
        EXPECT_EQ(DrawsSinceScript(), 0);
    }
}

} // namespace StrikeBreathSlipTransformRulesTestLocal
