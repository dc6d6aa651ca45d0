// Teleport, Mirror Image, Berserk and Troll Toll in real board battles with set commands: cast by
// player 0 (the fixed cast script) and by the monster rows that hold them (their cast entries). The
// weapon-strike spells end in the caster's attack script, whose blow lands the damage the rules
// computed for the magic, once; a defence magic answers that blow as it answers any attack magic;
// the action ends without the direction's guard. Troll Toll's consequence stands in the records.
// The same battle with the effect loader held back, or another C rand seed, leaves the same records
// and generator.
#include "battle/magic/HeldEffectGame.h"

#include "battle/direction/WeaponStrike.h"
#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace StrikeTollBattlesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

constexpr int kAddHpDefence = 4; // defence magic 4: cuts 70 % and gives the defender 100 HP

GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

std::string Snapshot(const char* when) {
    std::ostringstream out;
    const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    const GameWork::Param& e = Enemy().p;
    out << when << ": p0 hp " << p.hp << " money " << p.money << " magic " << p.m_atk << '/' << p.m_atk_n
        << "; e0 hp " << e.hp << " money " << e.money << " magic " << e.m_atk << '/' << e.m_atk_n << "; ";
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

struct CastSetup {
    int monster = 12;           // the monster row of enemy record 0
    int caster = 1;             // 0: player 0 casts, 1: the monster casts
    int magic = 0;              // player 0's attack magic (when it casts)
    int defence = 0;            // the target's defence magic (0: none; it then defends)
    bool humanPlayer = true;    // player 0 a human (else a computer player, whose HP the board sets)
};

struct Blow {
    int damage;
    bool duringStrike; // the caster's stored attack script was playing
    int receiver;      // the action's defender slot
};

struct CastRun {
    std::vector<std::string> steps;
    std::vector<int> endCodes;
    // The magic's damage as the rules computed it for the direction, and the blows of its action.
    std::optional<int> magicDamage;
    std::vector<Blow> blows;
    bool rowEnded = false;
    bool defenceRowPlayed = false;
    bool loaderHeld = false;
    // HP of the target and of the caster before and after the magic's action.
    int targetHpBefore = 0, targetHpAfter = 0, casterHpBefore = 0, casterHpAfter = 0, targetMaxHp = 0;
    std::string errors;
};

struct Options {
    unsigned cSeed = 1;
    bool holdLoaders = false;
    TestSupport::Device device = TestSupport::Device::Null;
};

GameWork::Param& TargetOf(const CastSetup& setup) { return setup.caster == 0 ? Enemy().p : GameWork::GetPlayerParam(0).p; }
GameWork::Param& CasterOf(const CastSetup& setup) { return setup.caster == 0 ? GameWork::GetPlayerParam(0).p : Enemy().p; }

// The HP of both fighters after the magic's action.
void NoteAfter(const CastSetup& setup, CastRun& run) {
    run.targetHpAfter = TargetOf(setup).hp;
    run.targetMaxHp = TargetOf(setup).max_hp;
    run.casterHpAfter = CasterOf(setup).hp;
}

CastRun Fight(const CastSetup& setup, const Options& options = {}) {
    CastRun run;
    if (!TestSupport::StartGame(options.device)) return run;
    {
        BoardRecord board;
        if (setup.humanPlayer)
            board.Human(4);
        else
            board.Computer();
        BoardRecord::Scope record(board.Computer().Computer().Computer().Seed(20261218));
        GameWork::Est& est = GameWork::EstInstance();
        est.m_msgSpeed = GameWork::Est::SpeedFast;
        est.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p) {
            GameWork::GetPlayerParam(p).p.max_hp = 9999;
            GameWork::GetPlayerParam(p).p.hp = 5000;
        }
        GameWork::Param& player = GameWork::GetPlayerParam(0).p;
        player.money = 12345;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(setup.monster, &Enemy(), 0, at);
        // Nobody falls in the exchange: blows of a few hundred against thousands of HP.
        Enemy().p.max_hp = 9999;
        Enemy().p.hp = 5000;
        Enemy().p.atk = Enemy().p.b_atk = 10;
        Enemy().p.money = 5000;
        if (setup.caster == 0) {
            player.m_atk = setup.magic;
            player.m_atk_n = 3;
            Enemy().p.m_def = setup.defence;
        } else {
            player.m_def = setup.defence;
        }
        const int watched = setup.caster == 0 ? setup.magic : Enemy().p.m_atk;

        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [&] { return setup.caster; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        // The caster casts and the target answers with its defence magic or defends; then the other
        // side strikes and the caster defends.
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&setup](int acting) -> std::optional<Commands> {
                if (acting == setup.caster)
                    return Commands{Battle::BT_C_MAGIC, setup.defence != 0 ? Battle::BT_C_MAGIC_DEFENCE : Battle::BT_C_DEFEND};
                return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
            });
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                const std::vector<QXFramework::String_Arg>&, int)>::Scope
            messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            });
        bool magicAction = false;
        const auto direction = Battle::Makers::direction.Get();
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>::Scope directed(
            Battle::Makers::direction, [&](Battle::PL_ODER* action, int damage) {
                run.steps.push_back(Snapshot("before an action"));
                if (magicAction) NoteAfter(setup, run);
                magicAction = action->actingSide == setup.caster && !run.magicDamage;
                if (magicAction) {
                    run.magicDamage = damage;
                    run.targetHpBefore = TargetOf(setup).hp;
                    run.casterHpBefore = CasterOf(setup).hp;
                }
                return direction(action, damage);
            });
        Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
            Battle::Makers::blow, [&](const Battle::PL_ODER& action, int damage) {
                if (magicAction)
                    run.blows.push_back(
                        {damage, Battle::WeaponStrikePending(0) || Battle::WeaponStrikePending(1), action.defenderSlot});
            });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Snapshot("the end"));
                if (magicAction) NoteAfter(setup, run);
                magicAction = false;
            });
        std::optional<Battle::LoaderHold> hold;
        if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0, presses = 0;
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& pad = GamepadInstance().Slot(4);
            pad.hold = pad.trigger = (++presses & 1) ? 0x10 : 0;
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            const auto& controls = Battle::BtMagic::Instance().Controls();
            if (controls[1].active && controls[1].index == watched && controls[1].state == -1) run.rowEnded = true;
            if (controls[3].active && setup.defence != 0 && controls[3].index == setup.defence) run.defenceRowPlayed = true;
        };
        std::srand(options.cSeed);
        testing::internal::CaptureStderr();
        TestSupport::FightBoardBattle(8000);
        run.errors = testing::internal::GetCapturedStderr();
        GameHarness::beforeFrame = nullptr;
        TestSupport::LeaveBoardMode();
    }
    TestSupport::StopGame();
    return run;
}

// The weapon strike of one cast: the scene ended, the damage computed for the magic landed once,
// on the target, while the caster's stored attack played, and the direction's guard never spoke.
void ExpectOneStrike(const CastRun& run) {
    EXPECT_TRUE(run.rowEnded) << "the spell's scene played to its end";
    ASSERT_TRUE(run.magicDamage);
    EXPECT_GT(*run.magicDamage, 0);
    ASSERT_EQ(run.blows.size(), 1u) << "one blow in the magic's action";
    EXPECT_EQ(run.blows.front().damage, *run.magicDamage);
    EXPECT_TRUE(run.blows.front().duringStrike) << "the blow is the caster's weapon attack";
    EXPECT_EQ(run.errors.find("did not end within"), std::string::npos) << run.errors;
    EXPECT_EQ(run.endCodes.size(), 1u);
}

// Player 0 (the fixed cast script) casts each of the three spells at a defending monster, and each
// monster row that holds one casts it (its cast entry) at player 0, a computer player who defends.
TEST(WeaponStrikeMagics, EachCasterStrikesWithItsWeaponAndTheMagicsDamageLandsOnceAtTheBlow) {
    std::vector<CastSetup> setups;
    for (int magic : {20, 21, 23}) {
        CastSetup s;
        s.caster = 0;
        s.magic = magic;
        setups.push_back(s);
    }
    for (int monster : {31, 37, 47, 207, 120, 125, 82}) {
        CastSetup s;
        s.monster = monster;
        s.humanPlayer = false;
        setups.push_back(s);
    }
    for (const CastSetup& setup : setups) {
        SCOPED_TRACE(testing::Message() << (setup.caster == 0 ? "player casts " : "monster ")
                                        << (setup.caster == 0 ? setup.magic : setup.monster));
        const CastRun run = Fight(setup);
        ExpectOneStrike(run);
        EXPECT_EQ(run.targetHpBefore - run.targetHpAfter, std::min(*run.magicDamage, run.targetHpBefore))
            << "the damage stands in the records";
    }
}

// A target with defence magic 4 answers the strike as it answers any attack magic: the magic's
// damage (cut by the defence) lands once, the defence's scene plays and it gives the target 100 HP.
TEST(WeaponStrikeMagics, ADefenceMagicAnswersTheStrike) {
    CastSetup byPlayer;
    byPlayer.caster = 0;
    byPlayer.magic = 20;
    byPlayer.defence = kAddHpDefence;
    CastSetup byMonster;
    byMonster.monster = 82;
    byMonster.defence = kAddHpDefence;
    for (const CastSetup& setup : {byPlayer, byMonster}) {
        SCOPED_TRACE(setup.caster == 0 ? "player casts Teleport" : "monster 82 casts Berserk");
        const CastRun run = Fight(setup);
        ExpectOneStrike(run);
        EXPECT_TRUE(run.defenceRowPlayed);
        EXPECT_EQ(run.targetHpAfter, std::min(run.targetHpBefore - *run.magicDamage + 100, run.targetMaxHp));
        EXPECT_GT(run.targetHpAfter, run.targetHpBefore - *run.magicDamage) << "the defence's 100 HP came";
    }
}

// Monster row 93 throws Teleport back with its Bounce: the scene plays again from its side, and it
// strikes the caster with its own weapon attack, landing the damage once, on the caster.
TEST(WeaponStrikeMagics, ATeleportThrownBackByBounceEndsInTheDefendersStrike) {
    CastSetup setup;
    setup.caster = 0;
    setup.magic = 20;
    setup.monster = 93;
    setup.defence = 15;
    const CastRun run = Fight(setup);
    ExpectOneStrike(run);
    EXPECT_EQ(run.blows.front().receiver, 0) << "the caster takes the blow";
    EXPECT_EQ(run.casterHpBefore - run.casterHpAfter, *run.magicDamage);
    EXPECT_EQ(run.targetHpAfter, run.targetHpBefore);
}

// Troll Toll cast by monster row 147 at a computer player without defence magic: the money falls to
// a hundredth after the scene, and the battle ends with an end code.
TEST(StagedMagicBattles, TrollTollOfAMonsterRowTakesThePlayersMoneyDownToAHundredth) {
    CastSetup setup;
    setup.monster = 147;
    setup.humanPlayer = false;
    const CastRun run = Fight(setup);
    EXPECT_TRUE(run.rowEnded);
    ASSERT_TRUE(run.magicDamage);
    EXPECT_EQ(run.blows.size(), 1u);
    EXPECT_EQ(run.endCodes.size(), 1u);
    ASSERT_GE(run.steps.size(), 2u);
    EXPECT_NE(run.steps[1].find("p0 hp " + std::to_string(run.targetHpAfter) + " money 123 "), std::string::npos)
        << run.steps[1];
}

// Troll Toll and Mirror Image: with the effect loader held back and another C rand seed the battle
// leaves the same records and generator; drawn on the renderer, Mirror Image's battle keeps them too.
TEST(StagedMagicBattles, HeldLoadersOrAnotherRandSeedLeaveTheSameRecords) {
    for (int monster : {147, 120}) {
        SCOPED_TRACE(monster);
        CastSetup setup;
        setup.monster = monster;
        const CastRun plain = Fight(setup);
        Options other;
        other.cSeed = 977;
        other.holdLoaders = true;
        const CastRun held = Fight(setup, other);
        EXPECT_TRUE(held.loaderHeld);
        EXPECT_EQ(held.endCodes, plain.endCodes);
        EXPECT_EQ(held.steps, plain.steps);
        if (monster != 120) continue;
        Options drawn;
        drawn.device = TestSupport::Device::Real;
        const CastRun rendered = Fight(setup, drawn);
        EXPECT_TRUE(rendered.rowEnded);
        EXPECT_EQ(rendered.endCodes, plain.endCodes);
        EXPECT_EQ(rendered.steps, plain.steps);
    }
}

} // namespace StrikeTollBattlesTestLocal
