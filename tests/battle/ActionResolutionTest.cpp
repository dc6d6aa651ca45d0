// One action resolved in the running game: a board script on its own Main runs
// Battle::CoBtAnimDirection over the battle state; the messages are recorded through the board's
// message maker, the draws counted with the generator's own counter.
#include "battle/resolve/BaMain.h"
#include "battle/resolve/CoBtAnimDirection.h"
#include "battle/rules/MonsterTable.h"
#include "battle/rules/ScriptedRandom.h"
#include "battle/rules/WeakWeaponTable.h"
#include "battle/rules/WeaponEffects.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "battle/script/DirectionScript.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/GameState.h"
#include "foundation/records/GameStateScope.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "foundation/text/GameText.h"
#include "framework/FrameworkFakes.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/rules/Fighters.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/WeaponTable.h"
#include "battle/BattleScript.h"
#include "support/GameRun.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ActionResolutionTestLocal {

using namespace Battle;
using namespace BattleTest;
using QXFramework::Behaviour;

// The least direction: the blow's damage applied once, no influences, so that the draws counted
// are those of the resolution alone.
class CoApplyBlow : public QXFramework::Behaviour::Co {
public:
    CoApplyBlow(PL_ODER* action, int damage) : m_action(*action), m_damage(damage) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_damage > 0)
            Game::DamageFighter(GetSlot(m_action.defenderSlot)->fighter, GetSlot(m_action.attackerSlot)->fighter,
                                m_damage, true, Game::DamageContext{true, -1, {}});
        m_resume = kFinished;
        return false;
    }

private:
    PL_ODER m_action;
    int m_damage;
};

using BattleScript::Script;

constexpr int kMonster = 6; // enemy record 2

class ActionResolution : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }

    ActionResolution() {
        for (int i = 0; i < 2; ++i) {
            GameWork::PlayerParam& pp = state->players.emplace_back().m_param;
            pp.union_p = -1;
            pp.p.status[29] = -1;
            pp.p.name = "Hero " + std::to_string(i);
            pp.b_phy = 100;
            pp.p.hp = 1000;
            Stats(pp.p, 100, 40, 50, 60);
        }
        GameWork::EnemyParam& e = state->world.enemies[2].m_param;
        e.p.status[29] = -1;
        e.p.hp = e.p.max_hp = 2000;
        e.p.name = "Slime";
        e.p.type = unsigned(PlainMonsterRow());
        Stats(e.p, 60, 80, 50, 40);
        state->random = std::make_shared<CRandom>(0);
        ResetBattleState();
        ResetBattleGlobals();
        FillBattleSlot(0, 0);
        FillBattleSlot(1, kMonster);
        Recalc();
    }
    ~ActionResolution() override {
        ResetBattleState();
        ResetBattleGlobals();
    }

    // A monster row with no weakness to fists, swords, clubs or hammers, nor to the meteor spells.
    static int PlainMonsterRow() {
        for (int r = 0; r < kMonsterRows; ++r) {
            const EneRow& row = ENE_DATA[std::size_t(r)];
            if (!IsWeakAgainst(row.weakType, 0) && !IsWeakAgainst(row.weakType, 4) && row.magicType != 1) return r;
        }
        ADD_FAILURE() << "no plain monster row";
        return 0;
    }
    static void Stats(GameWork::Param& p, int atk, int def, int spd, int mgc) {
        p.b_atk = atk;
        p.b_def = def;
        p.b_spd = spd;
        p.b_mgc = mgc;
    }
    void Recalc() {
        for (int f : {0, 1, kMonster})
            Game::CalcFighterParam(f);
    }
    GameWork::PlayerParam& Player(int i) { return state->players[std::size_t(i)].m_param; }
    GameWork::Param& Monster() { return state->world.enemies[2].m_param.p; }
    void WithPartner() {
        FillBattleSlot(2, 1);
        State().partnerPresent[0] = 1;
    }

    // Resolves one action of side `acting` with the two commands; returns the end code.
    int Act(int acting, BT_C offence, BT_C defence) {
        GetSide(acting).command = offence;
        GetSide(1 - acting).command = defence;
        order = {acting, 1 - acting, 0, 0};
        PL_ODER* o = &order;
        const bool ended = BattleScript::RunScript(
            [o](Script& s) { s.GetCoroutines().Start(std::make_shared<CoBtAnimDirection>(o)); }, 600, "the action");
        return ended ? EndCode : -1;
    }
    static std::string Line(int text, const std::string& arg = {}) {
        return std::string(GetText(text)) + (arg.empty() ? "" : " [" + arg + "]");
    }
    static std::string Line2(int text, const std::string& a, const std::string& b) {
        return std::string(GetText(text)) + " [" + a + "] [" + b + "]";
    }

    std::unique_ptr<GameWork::GameState> state = std::make_unique<GameWork::GameState>();
    GameWork::GameStateScope bindState{*state};
    Game::Maker<std::shared_ptr<Behaviour::Co>(PL_ODER*, int)>::Scope bindDirection{
        Battle::Makers::direction,
        [](PL_ODER* action, int damage) -> std::shared_ptr<Behaviour::Co> {
            return std::make_shared<CoApplyBlow>(action, damage);
        }};
    PL_ODER order;
    std::vector<std::string> shown;
    Game::Maker<std::shared_ptr<Behaviour::Co>(std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                               int)>::Scope bindLines{
        Game::Makers::messageWait,
        [this](std::string_view text, int, const std::vector<QXFramework::String_Arg>& args, int) {
            std::string line = std::string(text);
            for (const auto& a : args)
                line += " [" + a.value + "]";
            shown.push_back(line);
            return FwTest::MakeWaitCo(1);
        }};
};

TEST_F(ActionResolution, AnAttackHitsBoostsSpreadsAndTheBattleGoesOn) {
    // AT 100 x 2 - DF 80 = 120, x 2.0 against defend = 240; hit byte, boost byte, spread 240 + 5.
    ScriptRandom({Byte(0), Byte(0), Masked(15, 5)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 3);
    EXPECT_EQ(Monster().hp, 2000 - 245);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(571, "Hero 0"), Line(576, "Slime")}));
    EXPECT_EQ(order.attackerSlot, 0);
    EXPECT_EQ(order.defenderSlot, 1);
    EXPECT_EQ(Direction.knockBack, 1.0f);
}

TEST_F(ActionResolution, AMissShowsTheMissAndCountsIt) {
    // SP 50 against 50: chance 100 would hit; a disappeared monster is missed without a draw, and
    // the spread of -1 draws nothing.
    Monster().bt_stat.disapear = 1;
    ScriptRandom({});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 0);
    EXPECT_EQ(Monster().hp, 2000);
}

TEST_F(ActionResolution, ABlowThatLeavesTheDefenderAt0EndsWithCode1) {
    Monster().hp = 200;
    ScriptRandom({Byte(0), Byte(0), Masked(15, 0)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 1);
    EXPECT_EQ(Monster().hp, 0);
}

TEST_F(ActionResolution, ACounterTurnsTheFinisherOnItsUserWithoutHitCheckOrFollowUp) {
    WithPartner();
    // (100 + 60) x 2 - 40 = 280, x 2.25 = 630 on the finisher's user; only the spread draws.
    ScriptRandom({Masked(511, 7)});
    EXPECT_EQ(Act(0, BT_C_FINISHER, BT_C_COUNTER), 0);
    EXPECT_EQ(DrawsSinceScript(), 1);
    EXPECT_EQ(order.attackerSlot, 1);
    EXPECT_EQ(order.defenderSlot, 0);
    EXPECT_EQ(Player(0).p.hp, 1000 - 637);
    EXPECT_EQ(Monster().hp, 2000);
    EXPECT_EQ(Direction.knockBack, 2.0f);
}

TEST_F(ActionResolution, APartnerFollowsAnAttackWithItsOwnBlow) {
    WithPartner();
    Recalc();
    // First blow 240 + 1; the partner (the same stats) 240 + 2. Equal speeds always hit and a bare
    // fist has no boost, so only the spreads matter.
    ScriptRandom({Any(), Any(), Masked(15, 1), Any(), Any(), Masked(15, 2)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 6);
    EXPECT_EQ(Monster().hp, 2000 - 241 - 242);
    EXPECT_EQ(order.actingSide, 2);
    EXPECT_EQ(order.attackerSlot, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(571, "Hero 0"), Line(576, "Slime"), Line(571, "Hero 1"),
                                               Line(576, "Slime")}));
}

TEST_F(ActionResolution, NoFollowUpWhenTheFirstBlowEndsTheBattle) {
    WithPartner();
    Monster().hp = 100;
    ScriptRandom({Byte(0), Byte(255), Masked(15, 0)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 1);
    EXPECT_EQ(DrawsSinceScript(), 3);
}

TEST_F(ActionResolution, ASurrenderEndsTheActionBeforeAnyDamage) {
    // The monster is as fast as the hero: chance 100, the byte still drawn.
    ScriptRandom({Byte(255)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_SURRENDER), 2);
    EXPECT_EQ(DrawsSinceScript(), 1);
    EXPECT_EQ(Monster().hp, 0);
    EXPECT_EQ(SurrenderFlag, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(577, "Slime")}));
}

TEST_F(ActionResolution, AFailedSurrenderIsResolvedWithTheSurrenderColumn) {
    Monster().b_spd = 10; // 40 slower: chance 60, byte 153 at most
    Recalc();
    // Surrender byte 154 fails; then hit, boost, spread: 120 x 2.5 = 300.
    ScriptRandom({Byte(154), Any(), Any(), Masked(31, 0)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_SURRENDER), 0);
    EXPECT_EQ(DrawsSinceScript(), 4);
    EXPECT_EQ(Monster().hp, 2000 - 300);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(571, "Hero 0"), Line(579, "Slime")}));
}

TEST_F(ActionResolution, ADefendersDennisRodForcesTheSurrenderInTheSameAction) {
    // Player against player: hero 1 holds the Dennis Rod.
    FillBattleSlot(1, 1);
    Player(1).weapon = kWeaponDennisRod;
    Player(1).p.b_spd = 0;
    Recalc();
    // The defender's light byte 15, then the surrender's byte (chance 100 however slow).
    ScriptRandom({Byte(15), Byte(255)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 2);
    EXPECT_EQ(DrawsSinceScript(), 2);
    EXPECT_EQ(Player(1).p.status[23], 2);
    EXPECT_EQ(GetSide(1).command, BT_C_SURRENDER);
    EXPECT_EQ(GetSide(1).forcedSurrender, 1);
    const std::string rod = GetText(GameWork::WeaponTable[kWeaponDennisRod].name);
    EXPECT_EQ(shown, (std::vector<std::string>{Line2(550, rod, "Hero 1"), Line(577, "Hero 1")}));
}

TEST_F(ActionResolution, TheAttackRaisedByAWeaponLastsOnlyForTheAction) {
    Player(0).weapon = kWeaponToyHammer;
    Recalc();
    const int atk = Player(0).p.atk;
    // Toy Hammer byte 30 doubles AT: (2 x atk x 2 - 80) x 2.0; hit, boost, spread +0.
    ScriptRandom({Byte(30), Any(), Any(), Masked(1023, 0)});
    TestSupport::MessageRecorder typed;
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 4);
    const int dealt = 2000 - Monster().hp;
    EXPECT_EQ(dealt, (atk * 2 * 2 - 80) * 2);
    EXPECT_EQ(Player(0).p.atk, atk);
    EXPECT_EQ(State().effectCode, 1);
    const std::string hammer = GetText(GameWork::WeaponTable[kWeaponToyHammer].name);
    // The light's text is typed into the announcement's window, not shown as a message of its own.
    EXPECT_EQ(shown, (std::vector<std::string>{Line(571, "Hero 0"), Line(576, "Slime")}));
    EXPECT_EQ(TestSupport::ArgsOf(typed, 543), (std::vector<std::string>{hammer}));
}

TEST_F(ActionResolution, NothingShowsOnlyItsAnnouncement) {
    ScriptRandom({});
    EXPECT_EQ(Act(0, BT_C_NOTHING, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(568, "Hero 0")}));
    EXPECT_EQ(Monster().hp, 2000);
}

TEST_F(ActionResolution, SlipAwayEscapesOrFails) {
    // Class 7's skill is Slip Away (90 %: bytes up to 229).
    Player(0).p.type = 7;
    Player(0).flg = 0xFF;
    ScriptRandom({Byte(229)});
    EXPECT_EQ(Act(0, BT_C_SKILL, BT_C_DEFEND), 3);
    EXPECT_EQ(DrawsSinceScript(), 1);
    EXPECT_EQ(Player(0).flg, 0x7Fu);
    EXPECT_EQ(CurrentDamage, -2);

    shown.clear();
    ScriptRandom({Byte(230)});
    EXPECT_EQ(Act(0, BT_C_SKILL, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 1);
    EXPECT_EQ(CurrentDamage, -1);
}

TEST_F(ActionResolution, RaruzezUsesTheSkillTheBossScenesKeptInTheGameRecord) {
    // Row 180's own cell stays -1; the boss scenes keep the drawn skill in the game record.
    struct Keep {
        int ability = GameWork::World().ability;
        ~Keep() { GameWork::World().ability = ability; }
    } keep;
    ASSERT_EQ(ENE_DATA[180].skill, -1);
    Monster().type = 180;
    GameWork::World().ability = 2; // Perfect Health, 75 %: bytes up to 191
    ScriptRandom({Byte(0)});
    EXPECT_EQ(Act(1, BT_C_SKILL, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 1);
    EXPECT_NE(CurrentDamage, -1) << "the skill worked";
    ScriptRandom({Byte(230)});
    EXPECT_EQ(Act(1, BT_C_SKILL, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 1);
    EXPECT_EQ(Player(0).p.hp, 1000);
    EXPECT_EQ(CurrentDamage, -1) << "a miss";
}

TEST_F(ActionResolution, AUnionSpellUsesOneUseOfEachFighter) {
    WithPartner();
    Player(0).p.m_atk = 2; // Meteora; with the partner's uses, Mega Meteor
    Player(0).p.m_atk_n = 3;
    Player(1).p.m_atk = 5;
    Player(1).p.m_atk_n = 1;
    Monster().hp = 9000;
    // Mega Meteor (power 40) from MG 60: a = 90, (90 - 40) x 40 = 2000, x 2.25 against defend =
    // 4500, spread +0.
    ScriptRandom({Masked(511, 0)});
    EXPECT_EQ(Act(0, BT_C_MAGIC, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 1);
    EXPECT_EQ(Monster().hp, 9000 - 4500);
    EXPECT_EQ(Player(0).p.m_atk_n, 2);
    EXPECT_EQ(Player(1).p.m_atk_n, 0);
}

TEST_F(ActionResolution, WithTheUnlimitedMagicRuleUsesStay) {
    GameWork::PevInstance().m_AMagicCount = GameWork::Pev::AMagicCount(1);
    Player(0).p.m_atk = 1;
    Player(0).p.m_atk_n = 3;
    Monster().hp = 9000;
    // MG 60: a = 90, (90 - 40) x 5 = 250, x 2.25 against defend = 562, spread +0.
    ScriptRandom({Masked(511, 0)});
    EXPECT_EQ(Act(0, BT_C_MAGIC, BT_C_DEFEND), 0);
    EXPECT_EQ(Monster().hp, 9000 - 562);
    EXPECT_EQ(Player(0).p.m_atk_n, 3);
    GameWork::PevInstance().m_AMagicCount = GameWork::Pev::AMagicCount(0);
}

TEST_F(ActionResolution, ACursedBlowTurnsOnTheFighterAndThePartnerStillFollows) {
    WithPartner();
    Player(0).p.status[5] = 1;
    // Curse byte 63: the attack on itself, (100 x 2 - 40) x 2.5 = 400 + 0; then the partner's blow:
    // hit, boost, spread 240 + 0.
    ScriptRandom({Byte(63), Masked(511, 0), Any(), Any(), Masked(15, 0)});
    EXPECT_EQ(Act(0, BT_C_ATTACK, BT_C_DEFEND), 0);
    EXPECT_EQ(DrawsSinceScript(), 5);
    EXPECT_EQ(Player(0).p.hp, 1000 - 400);
    EXPECT_EQ(Monster().hp, 2000 - 240);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(571, "Hero 0"), Line(578, "Hero 0"), Line(576, "Slime"),
                                               Line(571, "Hero 1"), Line(576, "Slime")}));
}

// The whole action, twice from one generator state, with the C library's generator seeded
// differently: the same records and the same generator state.
TEST_F(ActionResolution, ReseedingTheCLibraryGeneratorChangesNothing) {
    WithPartner();
    Player(0).weapon = kWeaponToyHammer;
    Recalc();
    auto run = [this](unsigned seed) {
        Player(0).p.hp = 1000;
        Monster().hp = 2000;
        CRandom::GetInstance()->SetState({4242, 99});
        std::srand(seed);
        std::vector<int> out;
        for (BT_C offence : {BT_C_ATTACK, BT_C_FINISHER, BT_C_MAGIC}) {
            out.push_back(Act(0, offence, BT_C_DEFEND));
            out.push_back(Act(1, BT_C_ATTACK, BT_C_COUNTER));
        }
        out.push_back(Player(0).p.hp);
        out.push_back(Monster().hp);
        CRandom::State s{};
        CRandom::GetInstance()->GetState(s);
        out.push_back(s.state);
        out.push_back(s.counter);
        return out;
    };
    const std::vector<int> first = run(1);
    const std::vector<int> second = run(77777);
    EXPECT_EQ(first, second);
}

// What the offence and defence steps leave for the direction: both scripts and both poses, read
// when the direction starts.
struct Directed {
    const ScriptWord* actor = nullptr;
    const ScriptWord* other = nullptr;
    std::array<int, 2> variant{};
    std::array<int, 2> base{};
    int directions = 0;
};

class CapturedDirection : public ActionResolution {
protected:
    Directed seen;
    Game::Maker<std::shared_ptr<Behaviour::Co>(PL_ODER*, int)>::Scope bindCapture{
        Battle::Makers::direction, [this](PL_ODER* action, int damage) -> std::shared_ptr<Behaviour::Co> {
            ++seen.directions;
            seen.actor = Direction.actorScript;
            seen.other = Direction.otherScript;
            for (std::size_t i = 0; i < 2; ++i) {
                seen.variant[i] = GetSlot(int(i))->animationVariant;
                seen.base[i] = GetSlot(int(i))->baseAnimation;
            }
            return std::make_shared<CoApplyBlow>(action, damage);
        }};
};

TEST_F(CapturedDirection, EachCommandPairBringsItsScriptsAndPoses) {
    const int row = int(Monster().type);
    struct Case {
        BT_C offence, defence;
        const ScriptWord* actor;
        const ScriptWord* other;
        int actorPose, actorBase, otherPose;
    };
    const std::vector<Case> cases = {
        // A bare fist (attack kind 0): attack pose 9; the monster defends in pose 4.
        {BT_C_ATTACK, BT_C_DEFEND, ClassMotionScripts(0, kClassAttack), ReceiveScriptB(), 9, 12, 4},
        {BT_C_FINISHER, BT_C_COUNTER, ClassFinisherScripts(0, 15), MonsterScripts(row, kMonsterCounter), 15, 12, 8},
        // A single spell: the cast in animation set 1; magic defence in pose 5 for a monster.
        {BT_C_MAGIC, BT_C_MAGIC_DEFENCE, CastScript(), MagicDefenceScript(), 4, 20, 5},
        {BT_C_SKILL, BT_C_NOTHING, ClassSkillScripts(0), StanceScript(), 5, 12, 0},
        {BT_C_ATTACK, BT_C_MAGIC_DEFENCE, ClassMotionScripts(0, kClassAttack), MagicDefenceScript(), 9, 12, 5},
    };
    for (const Case& c : cases) {
        Player(0).p.hp = 1000;
        Monster().hp = 2000;
        Player(0).p.m_atk_n = 5;
        seen = {};
        GetSlot(1)->animationVariant = 0;
        Act(0, c.offence, c.defence);
        ASSERT_GE(seen.directions, 1) << c.offence << " " << c.defence;
        EXPECT_EQ(seen.actor, c.actor) << c.offence << " " << c.defence;
        EXPECT_EQ(seen.other, c.other) << c.offence << " " << c.defence;
        EXPECT_EQ(seen.variant[0], c.actorPose) << c.offence;
        EXPECT_EQ(seen.base[0], c.actorBase) << c.offence;
        EXPECT_EQ(seen.variant[1], c.otherPose) << c.defence;
        if (c.otherPose != 0) {
            EXPECT_EQ(seen.base[1], 28) << c.defence;
        }
    }
}

TEST_F(CapturedDirection, TheMonsterActsWithItsRowsScripts) {
    const int row = int(Monster().type);
    Act(1, BT_C_ATTACK, BT_C_DEFEND);
    EXPECT_EQ(seen.actor, MonsterScripts(row, kMonsterAttack));
    EXPECT_EQ(seen.other, ReceiveScriptB());
    // The player defends without a shield: pose 7.
    EXPECT_EQ(seen.variant[0], 7);
    EXPECT_EQ(seen.variant[1], 6);
}

TEST_F(CapturedDirection, NothingShowsNoDirectionAndACursedBlowTakesTheSelfBlow) {
    Act(0, BT_C_NOTHING, BT_C_DEFEND);
    EXPECT_EQ(seen.directions, 0);
    EXPECT_EQ(Direction.actorScript, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{Line(568, "Hero 0")}));

    Player(0).p.status[5] = 1;
    ScriptRandom({Byte(0)});
    Act(0, BT_C_FINISHER, BT_C_DEFEND);
    EXPECT_EQ(seen.directions, 1);
    EXPECT_EQ(seen.actor, ClassMotionScripts(0, kClassSelfBlow));
    EXPECT_EQ(seen.variant[0], 9);
}

TEST_F(CapturedDirection, AWeaponSpecialAttacksWithItsOwnScriptAndABowThrows) {
    int kind = -1;
    for (int w = 0; w < GameWork::kWeaponCount; ++w)
        if (GameWork::WeaponTable[std::size_t(w)].type == 7) {
            Player(0).weapon = unsigned(w);
            break;
        }
    EXPECT_EQ(GetSlotAttackMotion(0, kind), ClassMotionScripts(0, kClassAttackThrow));
    EXPECT_EQ(kind, 14);
    for (int code : {3, 4, 5}) {
        State().effectCode = code;
        EXPECT_EQ(GetSlotAttackMotion(0, kind), WeaponSpecialAttackScript()) << code;
        EXPECT_EQ(kind, 14);
    }
    State().effectCode = 0;
    EXPECT_EQ(GetSlotAttackMotion(1, kind), MonsterScripts(int(Monster().type), kMonsterAttack));
    EXPECT_EQ(kind, 6);
}

} // namespace ActionResolutionTestLocal
