// The computer player's target test and placement roll, worked out by hand: which facts about a
// fighter make a spell worth casting in each mode, and which square kinds draw (and with what
// modulus) before a trap or rock is dropped.
#include "gamework/rules/CpuAttackRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace CpuAttackRulesTestLocal {

using GameWork::CpuAcceptsTarget;
using GameWork::CpuPlacementRoll;
using GameWork::CpuTargetFacts;

// A player at 100 of 100 HP whom the spell would hit for 10 at a 65 % chance; nothing else set.
CpuTargetFacts Plain() {
    CpuTargetFacts t;
    t.player = true;
    t.hp = t.maxHp = 100;
    t.damage = 10;
    t.chance = 65;
    return t;
}

TEST(CpuAttackChoice, TheTargetTestAcceptsByTheSharedRulesThenByMode) {
    struct Row {
        std::string what;
        CpuTargetFacts facts;
        std::vector<int> acceptingModes;  // of 0-10, for a caster that is not aggressive
        std::vector<int> aggressiveModes; // the same for an aggressive caster
    };
    auto with = [](auto change) {
        CpuTargetFacts t = Plain();
        change(t);
        return t;
    };
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<Row> rows = {
        {"nothing to gain", Plain(), {}, {}},
        {"wanted and killed", with([](auto& t) { t.wanted = true, t.damage = 101; }), all, all},
        {"wanted, a spell without damage", with([](auto& t) { t.wanted = true, t.damage = 0; }), all, all},
        {"wanted but survives", with([](auto& t) { t.wanted = true; }), {}, {}},
        {"wanted, killed, chance 59",
         with([](auto& t) { t.wanted = true, t.damage = 101, t.chance = 59; }),
         {},
         {0, 6}},
        {"a wanted monster is no player",
         with([](auto& t) { t.player = false, t.wanted = true, t.damage = 0; }),
         {},
         {}},
        {"carries Nitroglycerin", with([](auto& t) { t.holdsNitroglycerin = true; }), all, all},
        {"Nitroglycerin, no damage",
         with([](auto& t) { t.holdsNitroglycerin = true, t.damage = 0; }),
         {},
         {}},
        {"Nitroglycerin, chance 59",
         with([](auto& t) { t.holdsNitroglycerin = true, t.chance = 59; }),
         {},
         {}},
        // 101 > 100 HP: modes 0 and 6 accept a kill at 50 % for the aggressive only.
        {"killed at 50 %", with([](auto& t) { t.damage = 101, t.chance = 50; }), {}, {0, 6}},
        {"killed at 49 %", with([](auto& t) { t.damage = 101, t.chance = 49; }), {}, {}},
        {"exactly its HP is no kill",
         with([](auto& t) { t.damage = 100, t.chance = 100; }),
         {4, 8, 9},
         {4, 8, 9}},
        {"ahead, killed at 50 %",
         with([](auto& t) { t.ranksAhead = true, t.damage = 101, t.chance = 50; }),
         {1, 2, 5},
         {0, 1, 2, 5, 6}},
        {"ahead, killed at 49 %",
         with([](auto& t) { t.ranksAhead = true, t.damage = 101, t.chance = 49; }),
         {2, 5},
         {2, 5}},
        {"ahead at 70 %", with([](auto& t) { t.ranksAhead = true, t.chance = 70; }), {3, 4, 5}, {3, 4, 5}},
        {"ahead at 69 %", with([](auto& t) { t.ranksAhead = true, t.chance = 69; }), {5}, {5}},
        {"a monster never ranks ahead",
         with([](auto& t) { t.player = false, t.ranksAhead = true, t.chance = 69; }),
         {},
         {}},
        {"at 90 %", with([](auto& t) { t.chance = 90; }), {4, 9}, {4, 9}},
        {"at 89 %", with([](auto& t) { t.chance = 89; }), {4}, {4}},
        // Mode 8: from at least half its HP to at most half (101 HP: half is 50).
        {"halved exactly", with([](auto& t) { t.hp = t.maxHp = 101, t.damage = 51; }), {8}, {8}},
        {"one short of half", with([](auto& t) { t.hp = t.maxHp = 101, t.damage = 50; }), {}, {}},
        {"already below half", with([](auto& t) { t.hp = 49, t.damage = 1; }), {}, {}},
        {"at half, mode 8 at 60 %", with([](auto& t) { t.hp = 50, t.damage = 1, t.chance = 60; }), {8}, {8}},
        {"mode 8 at 59 %", with([](auto& t) { t.hp = 50, t.damage = 1, t.chance = 59; }), {}, {}},
        {"a monster in mode 8", with([](auto& t) { t.player = false, t.damage = 50; }), {8}, {8}},
    };
    for (const Row& row : rows)
        for (const bool aggressive : {false, true}) {
            const std::vector<int>& modes = aggressive ? row.aggressiveModes : row.acceptingModes;
            for (int mode = 0; mode <= 10; ++mode) {
                const bool expected = std::find(modes.begin(), modes.end(), mode) != modes.end();
                EXPECT_EQ(CpuAcceptsTarget(row.facts, mode, aggressive), expected)
                    << row.what << ", mode " << mode << (aggressive ? ", aggressive" : "");
            }
        }
}

TEST(CpuAttackChoice, ThePlacementRollDrawsOnlyWhereTheSquareKindTakesAModulus) {
    struct Row {
        int map, kind;
        bool ownTop;
        int result, draws;
    };
    // Every draw returns 59: 59 % 2 = 1, % 3 = 2, % 4 = 3, % 6 = 5, % 8 = 3, % 10 = 9.
    const std::vector<Row> rows = {
        {4, 50, false, 1, 0}, {7, 180, false, 1, 0}, {0, 180, false, 0, 0}, {3, 255, false, 0, 0},
        {0, 120, true, 1, 1}, {0, 173, true, 1, 1},  {0, 179, true, 1, 1},  {0, 120, false, 0, 0},
        {0, 110, true, 0, 0}, {0, 119, false, 0, 0}, {0, 100, false, 1, 1}, {0, 109, false, 1, 1},
        {0, 90, false, 1, 1}, {0, 99, false, 1, 1},  {0, 70, false, 1, 1},  {0, 79, false, 1, 1},
        {0, 80, false, 3, 1}, {0, 89, false, 3, 1},  {0, 60, false, 2, 1},  {0, 69, false, 2, 1},
        {0, 50, false, 5, 1}, {0, 40, false, 3, 1},  {0, 41, false, 9, 1},  {0, 51, false, 1, 0},
        {0, 42, false, 1, 0}, {0, 10, false, 1, 0},  {0, 174, false, 0, 0}, {0, 0, false, 1, 0},
    };
    for (const Row& row : rows) {
        int draws = 0;
        const int result = CpuPlacementRoll(row.map, row.kind, row.ownTop, [&draws] {
            ++draws;
            return 59u;
        });
        EXPECT_EQ(result, row.result) << "map " << row.map << ", kind " << row.kind;
        EXPECT_EQ(draws, row.draws) << "map " << row.map << ", kind " << row.kind;
    }
    // The roll is the draw's remainder, not a fixed answer: a draw of 60 places on a castle.
    EXPECT_EQ(CpuPlacementRoll(0, 50, false, [] { return 60u; }), 0);
}

} // namespace CpuAttackRulesTestLocal
