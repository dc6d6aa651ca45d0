// The direction script set checked as data: the fixed scripts word for word, every script's shape
// (each path reaches the end code, each jump lands on an instruction), the table entries the rules
// can select, the animation steps against the fighters' motion groups, and every acting script
// against every defence script in an abstract run of the two (hit, miss, killing blow).
#include "battle/direction/WeaponStrike.h"
#include "battle/script/DirectionScript.h"
#include "battle/script/ScriptLibrary.h"
#include "battle/script/FighterMotions.h"
#include "battle/script/ScriptPairSimulator.h"
#include "battle/rules/MonsterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace DirectionScriptsTestLocal {

using namespace Battle;
using namespace Battle::ScriptOp;
using BattleTest::ScriptPairSimulator;
using Words = std::vector<ScriptWord>;

Words WordsOf(const ScriptWord* script) {
    Words words;
    for (const ScriptWord* p = script; ; ++p) {
        words.push_back(*p);
        if (*p == kScriptEnd) break;
    }
    return words;
}

TEST(BattleScripts, TheFixedScriptsStandWordForWord) {
    const ScriptWord end = ScriptAddress(ReceiveEndScript());
    const std::vector<std::pair<const char*, std::pair<const ScriptWord*, Words>>> fixed = {
        {"stance", {StanceScript(), {5, 16, 0, 8009, 8008, 8018}}},
        {"receive A", {ReceiveScriptA(), {2, 8009, 8008, 8018}}},
        {"receive B", {ReceiveScriptB(), {2, 8010, 8008, 8018}}},
        {"cast", {CastScript(), {2, 0, 0, 8002, 2, 8002, 2, 8002, 21, 10, 0, 1000, 8011, 8018}}},
        {"union cast", {UnionCastScript(), {3, 0, 1003, 8003, 3, 8003, 3, 8003, 21, 10, 0, 1004, 8011, 8018}}},
        {"magic defence",
         {MagicDefenceScript(), {0, 100, 2, 8012, end, 8008, 8015, 8, 72, 22, 2, 8002, 0, 1002, 8018}}},
        {"weapon special",
         {WeaponSpecialAttackScript(), {24, 2, 2, 8002, 2, 8002, 2, 21, 10, 29, 0, 8002, 0, 1010, 8018}}},
        {"receive end", {ReceiveEndScript(), {8008, 8018}}},
    };
    for (const auto& [name, script] : fixed)
        EXPECT_EQ(WordsOf(script.first), script.second) << name;
}

TEST(BattleScripts, TheClassExamplesHaveTheirShape) {
    // With motions enough, the class-0 attack is the walk in and strike of the examples.
    EXPECT_EQ(WordsOf(ClassMotionScripts(0, kClassAttack)),
              (Words{4, 11, 40, 0, 8004, 57, 2, 32, 29, 0, 8002, 2, 8002, 2, 20, 2, 173, 8002, 8018}));
    EXPECT_EQ(WordsOf(ClassMotionScripts(0, kClassAttackThrow)),
              (Words{64, 2, 29, 0, 8002, 2, 31, 2, 116, 114, 35, 78, 0, 8002, 8018}));
    // The first finisher stops at the counter jump to the stance script.
    const ScriptWord stance = ScriptAddress(StanceScript());
    EXPECT_EQ(WordsOf(ClassFinisherScripts(0, 15)),
              (Words{4, 11, 40, 0, 8004, 2, 30, stance, 32, 29, 1, 38, 8002, 2, 20, 1, 173, 8002, 2, 20, 1, 173,
                     8002, 2, 20, 2, 173, 14, 40, -100, 8002, 8018}));
    // The second counter takes a plain hit with a jump to the receiving end.
    EXPECT_EQ(WordsOf(ClassCounterScripts(0, 22)),
              (Words{2, 8013, ScriptAddress(ReceiveEndScript()), 32, 51, 2, 8002, 2, 20, 1, 173, 8002, 2, 8002, 2,
                     20, 2, 173, 8002, 8018}));
    // Skill: the wind-up, then the ability.
    EXPECT_EQ(WordsOf(ClassSkillScripts(0)), (Words{23, 2, 8002, 0, 1008, 2, 8002, 8018}));
}

// Every kept script: the instruction starts, for jump checks.
struct Shapes {
    std::set<const ScriptWord*> starts;
    std::vector<const ScriptWord*> scripts;
};

Shapes AllShapes() {
    (void)StanceScript(); // the tables are built on first use
    Shapes s;
    for (const auto& words : ScriptLibrary::Instance().Scripts()) {
        s.scripts.push_back(words.data());
        for (std::size_t i = 0; i < words.size(); i += std::size_t(ScriptInstructionLength(words[i])))
            s.starts.insert(words.data() + i);
    }
    return s;
}

TEST(BattleScripts, EveryScriptParsesToItsEndAndEveryJumpLandsOnAnInstruction) {
    const Shapes shapes = AllShapes();
    ASSERT_GT(shapes.scripts.size(), 100u);
    for (const auto& words : ScriptLibrary::Instance().Scripts()) {
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.back(), kScriptEnd);
        std::size_t i = 0;
        while (i < words.size() && words[i] != kScriptEnd) {
            const ScriptWord code = words[i];
            // A known action or wait code: an operand read as a code shows up here.
            EXPECT_TRUE((code >= 0 && code <= kActWideFieldOfView) ||
                        (code >= kScriptWaitFirst && code <= kScriptWaitLast))
                << code;
            const std::size_t length = std::size_t(ScriptInstructionLength(code));
            ASSERT_LT(i + length, words.size()) << "instruction " << code << " runs past the end";
            if (code == kActCounterJump || code == kWaitMagicHit || code == kWaitHitOrCounter) {
                EXPECT_TRUE(shapes.starts.count(ScriptTarget(words[i + 1]))) << "jump of " << code;
            }
            if (code == kWaitMagicHit) {
                EXPECT_EQ(words[i + 2], kWaitNumber) << "the magic hit's third word";
            }
            i += length;
        }
        EXPECT_EQ(i, words.size() - 1) << "the end code is the last instruction";
    }
}

TEST(BattleScripts, EveryPathReachesTheEndCode) {
    // Successors of an instruction: the next one, and every jump it can take (the operand jumps,
    // wait 8011 to the stance script, an effect start to the stance script or the end code).
    const Shapes shapes = AllShapes();
    std::map<const ScriptWord*, int> state; // 1 on the path, 2 done
    std::function<bool(const ScriptWord*)> ends = [&](const ScriptWord* p) -> bool {
        if (*p == kScriptEnd) return true;
        int& s = state[p];
        if (s == 1) return false; // a loop never ends
        if (s == 2) return true;
        s = 1;
        std::vector<const ScriptWord*> next{p + ScriptInstructionLength(*p)};
        if (*p == kActCounterJump || *p == kWaitMagicHit || *p == kWaitHitOrCounter) next.push_back(ScriptTarget(p[1]));
        if (*p == kWaitMagicHit) next.push_back(p + 3);
        if (*p == kWaitMagicImpact || (*p == kActEffect && (p[1] == kMcMagic || p[1] == kMcUnionMagic)))
            next.push_back(StanceScript());
        bool ok = true;
        for (const ScriptWord* n : next)
            ok = ok && shapes.starts.count(n) && ends(n);
        state[p] = 2;
        return ok;
    };
    for (const ScriptWord* script : shapes.scripts)
        EXPECT_TRUE(ends(script)) << "a script with a path that does not end";
}

constexpr std::array<int, 21> kNoSkill{9,  10, 14, 20,  23,  44,  59,  60,  62,  64, 70,
                                       73, 94, 109, 110, 112, 114, 120, 123, 144, 181};

TEST(BattleScripts, EveryEntryTheRulesCanSelectIsFilledAndTheEmptyOnesAreEmpty) {
    for (int type = 0; type < kClassTypes; ++type) {
        for (int entry = 0; entry < 4; ++entry)
            EXPECT_NE(ClassMotionScripts(type, entry), nullptr) << type << " " << entry;
        for (int i = 0; i < kClassPoses; ++i) {
            EXPECT_NE(ClassFinisherScripts(type, kFirstFinisherPose + i), nullptr) << type;
            EXPECT_NE(ClassCounterScripts(type, kFirstCounterPose + i), nullptr) << type;
        }
        EXPECT_NE(ClassSkillScripts(type), nullptr);
    }
    for (int row = 0; row < 256; ++row)
        for (int entry = 0; entry < kMonsterEntries; ++entry) {
            bool empty = row == 175 ? entry != kMonsterSkill : false;
            if (entry == kMonsterSkill && std::find(kNoSkill.begin(), kNoSkill.end(), row) != kNoSkill.end())
                empty = true;
            if (row == 181 && entry == kMonsterCast) empty = true;
            EXPECT_EQ(MonsterScripts(row, entry) == nullptr, empty) << "row " << row << " entry " << entry;
        }
    // Outside the tables there is nothing.
    EXPECT_EQ(ClassMotionScripts(9, 0), nullptr);
    EXPECT_EQ(ClassFinisherScripts(0, 21), nullptr);
    EXPECT_EQ(ClassCounterScripts(0, 20), nullptr);
    EXPECT_EQ(MonsterScripts(256, 0), nullptr);
    EXPECT_EQ(MonsterScripts(0, kMonsterEntries), nullptr);
}

// The sword fighters' models carry the four sword-skill motions that the skill maps in, and the
// skill entries of the Steal and sword rows strike after the ability.
TEST(BattleScripts, TheStealAndSwordRowsStrikeAfterTheAbility) {
    for (int row = 0; row < kMonsterRows; ++row) {
        const int skill = ENE_DATA[std::size_t(row)].skill;
        if (skill != 27 && skill != 28) continue;
        SCOPED_TRACE(row);
        if (skill == 27) {
            EXPECT_GE(MonsterMotionCount(row, 6), 4);
        }
        const ScriptWord* p = MonsterScripts(row, kMonsterSkill);
        ASSERT_NE(p, nullptr);
        bool ability = false, strike = false;
        for (; *p != kScriptEnd; p += ScriptInstructionLength(*p)) {
            if (*p == ScriptOp::kActEffect && p[1] == kMcAbility) ability = true;
            if (*p == ScriptOp::kActBlow && p[1] == 2) strike = ability;
        }
        EXPECT_TRUE(strike);
    }
}

// How many animation steps a script plays in its own motion group (the highest step + 1).
int StepsPlayed(const ScriptWord* p) {
    int step = 0, most = 0;
    for (; *p != kScriptEnd; p += ScriptInstructionLength(*p)) {
        if (*p == kActPlayStepAt) step = int(p[1]);
        if (*p == kActPlayStepAt || *p == kActStep || *p == kActStepWithPartner || *p == kActStepLoop)
            most = std::max(most, ++step);
        if (*p == kActStance) break; // the stance leaves the motion group
    }
    return most;
}

// A script against the motion counts of the poses it plays in; the gaps found.
void CheckSteps(const ScriptWord* script, const std::function<int(int)>& count, std::initializer_list<int> poses,
                const std::string& who, std::vector<std::string>& gaps) {
    if (script == nullptr) return;
    const int steps = StepsPlayed(script);
    for (int pose : poses)
        if (steps > count(pose))
            gaps.push_back(who + " pose " + std::to_string(pose) + ": " + std::to_string(steps) + " steps, " +
                           std::to_string(count(pose)) + " motions");
}

std::string Gaps(const std::vector<std::string>& gaps) {
    std::string out;
    for (const std::string& g : gaps)
        out += g + "\n";
    return out;
}

TEST(BattleScripts, EveryAnimationStepOfTheTablesExistsInItsFightersMotionGroups) {
    std::vector<std::string> gaps;
    for (int type = 0; type < kClassTypes; ++type) {
        const auto m = [type](int pose) { return ClassMotionCount(type, pose); };
        const std::string who = "class " + std::to_string(type);
        CheckSteps(ClassMotionScripts(type, kClassAttack), m, {9, 10, 11, 12, 13}, who + " attack", gaps);
        CheckSteps(ClassMotionScripts(type, kClassAttackThrow), m, {14}, who + " throw", gaps);
        CheckSteps(ClassMotionScripts(type, kClassSelfBlow), m, {9, 10, 11, 12, 13}, who + " self-blow", gaps);
        CheckSteps(ClassMotionScripts(type, kClassSelfBlowThrow), m, {14}, who + " self-blow", gaps);
        for (int i = 0; i < kClassPoses; ++i) {
            CheckSteps(ClassFinisherScripts(type, 15 + i), m, {15 + i}, who + " finisher", gaps);
            CheckSteps(ClassCounterScripts(type, 21 + i), m, {21 + i}, who + " counter", gaps);
        }
        CheckSteps(ClassSkillScripts(type), m, {5}, who + " skill", gaps);
    }
    for (int row = 0; row < 256; ++row) {
        if (MonsterMotionCount(row, 0) < 0) continue; // a filler row has no model to play on
        const auto m = [row](int pose) { return MonsterMotionCount(row, pose); };
        const std::string who = "monster " + std::to_string(row);
        CheckSteps(MonsterScripts(row, kMonsterCast), m, {2}, who + " cast", gaps);
        CheckSteps(MonsterScripts(row, kMonsterFinisher), m, {7}, who + " finisher", gaps);
        CheckSteps(MonsterScripts(row, kMonsterAttack), m, {6}, who + " attack", gaps);
        CheckSteps(MonsterScripts(row, kMonsterSkill), m, {3}, who + " skill", gaps);
        CheckSteps(MonsterScripts(row, kMonsterCounter), m, {8}, who + " counter", gaps);
        CheckSteps(MonsterScripts(row, kMonsterSelfBlow), m, {6}, who + " self-blow", gaps);
    }
    EXPECT_TRUE(gaps.empty()) << Gaps(gaps);
}

TEST(BattleScripts, TheFixedScriptsStepsExistInTheMotionGroupsTheyPlayIn) {
    std::vector<std::string> gaps;
    for (int type = 0; type < kClassTypes; ++type) {
        const auto m = [type](int pose) { return ClassMotionCount(type, pose); };
        const std::string who = "class " + std::to_string(type);
        CheckSteps(CastScript(), m, {4}, who + " cast", gaps);
        CheckSteps(UnionCastScript(), m, {4}, who + " union cast", gaps);
        CheckSteps(MagicDefenceScript(), m, {8}, who + " magic defence", gaps);
        CheckSteps(ReceiveScriptB(), m, {6, 7}, who + " defend", gaps);
        CheckSteps(ReceiveScriptA(), m, {2}, who + " surrender", gaps);
        // The three weapons with an extra effect are of attack kinds 1, 4 and 6.
        CheckSteps(WeaponSpecialAttackScript(), m, {10, 12, 13}, who + " weapon special", gaps);
    }
    for (int row = 0; row < 256; ++row) {
        if (MonsterMotionCount(row, 0) < 0) continue;
        const auto m = [row](int pose) { return MonsterMotionCount(row, pose); };
        const std::string who = "monster " + std::to_string(row);
        CheckSteps(MagicDefenceScript(), m, {5}, who + " magic defence", gaps);
        CheckSteps(ReceiveScriptB(), m, {4}, who + " defend", gaps);
        CheckSteps(ReceiveScriptA(), m, {4}, who + " surrender", gaps);
    }
    // The fixed scripts cannot be fitted: the class-8 figure and boss model 25 (monster 175) have no
    // motions in these groups. Any other gap is new.
    const std::vector<std::string> known = {
        "class 8 defend pose 7: 1 steps, 0 motions",          "class 8 surrender pose 2: 1 steps, 0 motions",
        "class 8 weapon special pose 12: 4 steps, 0 motions", "class 8 weapon special pose 13: 4 steps, 0 motions",
        "monster 175 magic defence pose 5: 2 steps, 0 motions", "monster 175 defend pose 4: 1 steps, 0 motions",
        "monster 175 surrender pose 4: 1 steps, 0 motions"};
    EXPECT_EQ(gaps, known) << Gaps(gaps);
}

// The acting scripts the tables can bring, with the command they carry out.
struct Acting {
    const ScriptWord* script;
    int command;
    bool self;
    bool replays; // a killing blow of this script is shown three times
};

std::vector<Acting> ActingScripts() {
    std::vector<Acting> out;
    const auto add = [&](const ScriptWord* s, int command, bool self, bool replays) {
        if (s == nullptr) return;
        for (const Acting& a : out)
            if (a.script == s && a.command == command && a.self == self) return;
        out.push_back({s, command, self, replays});
    };
    add(CastScript(), 0, false, false);
    add(UnionCastScript(), 0, false, false);
    add(WeaponSpecialAttackScript(), 2, false, false);
    for (int type = 0; type < kClassTypes; ++type) {
        add(ClassMotionScripts(type, kClassAttack), 2, false, true);
        add(ClassMotionScripts(type, kClassAttackThrow), 2, false, true);
        for (int command : {1, 2}) {
            add(ClassMotionScripts(type, kClassSelfBlow), command, true, false);
            add(ClassMotionScripts(type, kClassSelfBlowThrow), command, true, false);
        }
        for (int i = 0; i < kClassPoses; ++i)
            add(ClassFinisherScripts(type, kFirstFinisherPose + i), 1, false, true);
        add(ClassSkillScripts(type), 3, false, false);
    }
    for (int row = 0; row < 256; ++row) {
        add(MonsterScripts(row, kMonsterCast), 0, false, false);
        add(MonsterScripts(row, kMonsterFinisher), 1, false, true);
        add(MonsterScripts(row, kMonsterAttack), 2, false, true);
        add(MonsterScripts(row, kMonsterSkill), 3, false, false);
        for (int command : {1, 2})
            add(MonsterScripts(row, kMonsterSelfBlow), command, true, false);
    }
    return out;
}

struct Defence {
    const ScriptWord* script;
    int command;
};

std::vector<Defence> DefenceScripts() {
    std::vector<Defence> out{{MagicDefenceScript(), 0}, {ReceiveScriptB(), 2}, {ReceiveScriptA(), 3},
                             {StanceScript(), 4}};
    std::set<const ScriptWord*> counters;
    for (int type = 0; type < kClassTypes; ++type)
        for (int i = 0; i < kClassPoses; ++i)
            counters.insert(ClassCounterScripts(type, kFirstCounterPose + i));
    for (int row = 0; row < 256; ++row)
        if (const ScriptWord* s = MonsterScripts(row, kMonsterCounter)) counters.insert(s);
    for (const ScriptWord* s : counters)
        out.push_back({s, 1});
    return out;
}

constexpr int kFrameBound = 1200;

TEST(BattleScripts, EveryActingAndDefencePairEndsForAHitAMissAndAKillingBlow) {
    const std::vector<Acting> acting = ActingScripts();
    const std::vector<Defence> defence = DefenceScripts();
    ASSERT_GT(acting.size(), 20u);
    ASSERT_GT(defence.size(), 5u);
    int failures = 0, longest = 0;
    for (const Acting& a : acting)
        for (const Defence& d : defence)
            for (int outcome = 0; outcome < 3 && failures < 10; ++outcome)
                for (int magicKind : {0, 1}) {
                    if (magicKind == 1 && d.command != 0) continue;
                    ScriptPairSimulator::Setup setup;
                    setup.actor = a.script;
                    setup.other = d.script;
                    setup.actingCommand = a.command;
                    setup.defenceCommand = d.command;
                    setup.selfBlow = a.self;
                    setup.counterTurns = a.command == 1 && d.command == 1 && !a.self;
                    setup.defenceMagicKind = magicKind;
                    // A special skill that succeeds shows no number (-2).
                    const std::array<int, 3> damages = a.command == 3 ? std::array<int, 3>{-2, -1, -2}
                                                                      : std::array<int, 3>{100, -1, 1000};
                    setup.damage = damages[std::size_t(outcome)];
                    const auto r = ScriptPairSimulator::Run(setup, kFrameBound);
                    longest = std::max(longest, r.frames);
                    const std::string what = "acting command " + std::to_string(a.command) + (a.self ? " (self)" : "") +
                                             " against defence " + std::to_string(d.command) + ", damage " +
                                             std::to_string(setup.damage) + ", magic kind " + std::to_string(magicKind);
                    bool ok = r.ended && r.misplaced == 0;
                    EXPECT_TRUE(r.ended) << what << ": " << r.where;
                    EXPECT_EQ(r.misplaced, 0) << what;
                    if (a.command != 3 && setup.damage > 0) {
                        ok = ok && r.damageLanded == 1;
                        EXPECT_EQ(r.damageLanded, 1) << what;
                    }
                    if (setup.damage < 0) {
                        ok = ok && r.damageLanded == 0;
                        EXPECT_EQ(r.damageLanded, 0) << what;
                    }
                    const bool replays = setup.damage == 1000 && (a.replays || setup.counterTurns);
                    ok = ok && r.replayPasses == (replays ? 2 : 0);
                    EXPECT_EQ(r.replayPasses, replays ? 2 : 0) << what;
                    if (!ok) ++failures;
                }
    EXPECT_EQ(failures, 0);
    EXPECT_LT(longest, kFrameBound);
}

TEST(BattleScripts, ACastMetByMagicDefenceTurnsTheCasterToItsStanceAndEnds) {
    // The caster's wait for the impact sees phase 3 first, then waits in its stance for the defence
    // magic's blow; the defender takes the spell once.
    for (int kind : {0, 1}) {
        ScriptPairSimulator::Setup setup;
        setup.actor = CastScript();
        setup.other = MagicDefenceScript();
        setup.actingCommand = 0;
        setup.defenceCommand = 0;
        setup.defenceMagicKind = kind;
        const auto r = ScriptPairSimulator::Run(setup, kFrameBound);
        EXPECT_TRUE(r.ended) << kind << ": " << r.where;
        EXPECT_EQ(r.damageLanded, 1);
    }
}

// The casts of the magics that end in a weapon strike: the fixed cast script with every class's
// attack (and throw), and the cast entry of every monster row that holds one of them with its own
// attack. Against every defence, for a hit, a miss and a killing blow, the caster strikes once (not
// for a miss), the damage lands once and on the defender, no blow is replayed, and both scripts end
// well inside the bound (no direction guard).
TEST(BattleScripts, EveryWeaponStrikeCastEndsAgainstEveryDefenceWithItsDamageLandedOnce) {
    struct Strike {
        const ScriptWord* cast;
        const ScriptWord* attack;
        std::string what;
    };
    std::vector<Strike> strikes;
    for (int type = 0; type < kClassTypes; ++type)
        for (int entry : {kClassAttack, kClassAttackThrow})
            if (const ScriptWord* attack = ClassMotionScripts(type, entry))
                strikes.push_back({CastScript(), attack, "class " + std::to_string(type) + " entry " + std::to_string(entry)});
    int monsters = 0;
    for (int row = 0; row < kMonsterRows; ++row)
        if (EndsInWeaponStrike(ENE_DATA[std::size_t(row)].m_atk)) {
            ++monsters;
            strikes.push_back({MonsterScripts(row, kMonsterCast), MonsterScripts(row, kMonsterAttack),
                               "monster " + std::to_string(row)});
        }
    EXPECT_EQ(monsters, 7) << "rows 31, 37, 47, 207 (Teleport), 120, 125 (Mirror Image), 82 (Berserk)";
    const std::vector<Defence> defence = DefenceScripts();
    int failures = 0;
    for (const Strike& s : strikes) {
        ASSERT_NE(s.cast, nullptr) << s.what;
        ASSERT_NE(s.attack, nullptr) << s.what;
        for (const Defence& d : defence)
            for (int damage : {100, -1, 1000})
                for (int magicKind : {0, 1}) {
                    if (magicKind == 1 && d.command != 0) continue;
                    ScriptPairSimulator::Setup setup;
                    setup.actor = s.cast;
                    setup.other = d.script;
                    setup.actingCommand = 0;
                    setup.defenceCommand = d.command;
                    setup.defenceMagicKind = magicKind;
                    setup.damage = damage;
                    setup.strike = s.attack;
                    const auto r = ScriptPairSimulator::Run(setup, kFrameBound);
                    const std::string what = s.what + " against defence " + std::to_string(d.command) + ", damage " +
                                             std::to_string(damage) + ", magic kind " + std::to_string(magicKind);
                    const bool ok = r.ended && r.misplaced == 0 && r.replayPasses == 0 &&
                                    r.damageLanded == (damage > 0 ? 1 : 0) && r.strikes == (damage == -1 ? 0 : 1) &&
                                    r.frames < kFrameBound / 2;
                    EXPECT_TRUE(ok) << what << ": ended " << r.ended << ", landed " << r.damageLanded << ", misplaced "
                                    << r.misplaced << ", strikes " << r.strikes << ", replays " << r.replayPasses
                                    << ", frames " << r.frames << "; " << r.where;
                    if (!ok && ++failures >= 10) return;
                }
    }
}

TEST(BattleScripts, AKillingFinisherIsShownThreeTimesAndCountedOnce) {
    ScriptPairSimulator::Setup setup;
    setup.actor = ClassFinisherScripts(0, 15);
    setup.other = ReceiveScriptB();
    setup.actingCommand = 1;
    setup.defenceCommand = 2;
    setup.damage = 1000;
    auto r = ScriptPairSimulator::Run(setup, kFrameBound);
    EXPECT_TRUE(r.ended) << r.where;
    EXPECT_EQ(r.replayPasses, 2);
    EXPECT_EQ(r.damageLanded, 1);
    // A monster whose rank shows the blow once.
    setup.replayable = false;
    r = ScriptPairSimulator::Run(setup, kFrameBound);
    EXPECT_TRUE(r.ended) << r.where;
    EXPECT_EQ(r.replayPasses, 0);
    EXPECT_EQ(r.damageLanded, 1);
}

} // namespace DirectionScriptsTestLocal
