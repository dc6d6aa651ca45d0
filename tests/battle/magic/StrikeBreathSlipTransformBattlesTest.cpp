// Board battles through the real game loop with set commands, in which a fighter uses Equipment or
// Neck Strike, Inferno, Slip Away or Transform: each ends with an end code and the records its rule
// gives, and the same battle with the effect loader held back or another C rand seed is the same
// battle.
#include "battle/magic/BattleMagicFixture.h"

#include "battle/load/LoaderHold.h"
#include "battle/magic/EffectLoader.h"
#include "battle/magic/BtMagic.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace StrikeBreathSlipTransformBattlesTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

// The records the rows change and the generator's state, as one line.
std::string Snapshot(const char* when) {
    std::ostringstream out;
    out << when << ": ";
    for (int p = 0; p < 2; ++p) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        out << "p" << p << " hp " << pp.p.hp << " money " << pp.p.money << " magic " << pp.p.m_atk << '/'
            << pp.p.m_atk_n << '/' << pp.p.m_def << " items " << pp.n_item << " escape " << pp.escape << "; ";
    }
    const GameWork::Param& e = Enemy().p;
    out << "e0 type " << e.type << " hp " << e.hp << '/' << e.max_hp << " marks " << e.bt_stat.neck
        << e.bt_stat.equipment << '/' << e.bt_stat.target << " transform " << e.bt_stat.transform << '/'
        << e.bt_stat.orgType << "; ";
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

struct FightSetup {
    int playerClass = 0;
    int monster = -1;          // the monster row of enemy record 0; -1: player 1 is the opponent
    int row = 0;               // the ability row watched
    int first = 1;             // the side that acts first
    std::int32_t seed = 20261217;
    std::function<void()> records;
    bool playerAttacks = false; // player 0 attacks instead of using its skill
    bool human = true;          // player 0 is a human (else a computer, which levels up by itself)
};

struct FightRun {
    std::vector<std::string> steps;
    std::vector<int> endCodes;
    bool rowEnded = false;      // control record 1 played the row to state -1
    bool playerModelShown = false; // slot 1 showed a player model after the row's scene
    bool loaderHeld = false;
    bool drawn = true;          // every captured frame after a scene start is not the clear colour
    int captured = 0;
};

struct FightOptions {
    TestSupport::Device device = TestSupport::Device::Null;
    unsigned cSeed = 1;
    bool holdLoaders = false;
};

// Whether a captured frame shows more than the clear colour.
bool Drawn(const std::vector<std::uint8_t>& frame) {
    std::size_t covered = 0;
    for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
        covered += (frame[i] | frame[i + 1] | frame[i + 2]) != 0 ? 1 : 0;
    return !frame.empty() && covered >= frame.size() / 4 / 4;
}

// The fight: player 0 (a human of the class) against the monster (or player 1); the acting side
// uses its special skill, the other defends; the battle runs to its end on the board.
FightRun Fight(const FightSetup& setup, const FightOptions& options) {
    FightRun run;
    if (!TestSupport::StartGame(options.device)) return run;
    {
        std::optional<BoardRecord::Scope> record;
        BoardRecord board;
        if (setup.human)
            board.Human(4, setup.playerClass);
        else
            board.Computer(1, GameWork::PlayerParam::ComType::Normal, setup.playerClass);
        record.emplace(board.Computer().Computer().Computer().Seed(setup.seed));
        GameWork::Est& est = GameWork::EstInstance();
        est.m_msgSpeed = GameWork::Est::SpeedFast;
        est.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        if (setup.monster >= 0) {
            const int at[2] = {5, 5};
            GameWork::EnemyParam::InitFromMonster(setup.monster, &Enemy(), 0, at);
            Enemy().p.hp = Enemy().p.max_hp = 999;
            Enemy().p.atk = Enemy().p.b_atk = 1;
        }
        if (setup.records) setup.records();
        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [&] { return setup.first; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&setup](int acting) -> std::optional<Commands> {
                if (acting == 0 && setup.playerAttacks) return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
                return Commands{Battle::BT_C_SKILL, Battle::BT_C_DEFEND};
            });
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                const std::vector<QXFramework::String_Arg>&, int)>::Scope
            messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            });
        const auto direction = Battle::Makers::direction.Get();
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>::Scope directed(
            Battle::Makers::direction, [&run, direction](Battle::PL_ODER* action, int damage) {
                run.steps.push_back(Snapshot("before an action"));
                return direction(action, damage);
            });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Snapshot("the end"));
            });
        std::optional<Battle::LoaderHold> hold;
        if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0, sinceStart = -1, presses = 0;
        std::vector<std::uint8_t> frame;
        Kernel::Graphics::Size size{};
        bool asked = false;
        GameHarness::beforeFrame = [&] {
            // Player 0's pad presses a button every other frame, for any wait on a key.
            Gamepad::Words& pad = GamepadInstance().Slot(4);
            pad.hold = pad.trigger = (++presses & 1) ? 0x10 : 0;
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            const Battle::MGC_CNTRL& control = Battle::BtMagic::Instance().Controls()[1];
            const bool playing = control.active && control.index == setup.row;
            if (playing && control.state == -1) run.rowEnded = true;
            if (run.rowEnded && Battle::GetSlot(1)->playerModel) run.playerModelShown = true;
            // Frames a little after the scene has started, on the renderer.
            if (options.device != TestSupport::Device::Real) return;
            if (asked && !frame.empty()) {
                run.drawn = run.drawn && Drawn(frame);
                ++run.captured;
                frame.clear();
                asked = false;
            }
            sinceStart = playing && control.state != -1 ? sinceStart + 1 : -1;
            if (!asked && (sinceStart == 5 || sinceStart == 60)) {
                asked = true;
                Kernel::Graphics::CaptureNextPresent(&frame, &size);
            }
        };
        std::srand(options.cSeed);
        const std::int32_t opponent = setup.monster >= 0 ? 4 : 1;
        auto scene = BoardScene::Steps({[opponent](BoardScene& s) {
            const std::int32_t fighters[2] = {0, opponent};
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (TestSupport::EnterBoard(scene, 0)) {
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
            EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
            run.steps.push_back(Snapshot("the board goes on"));
        } else {
            ADD_FAILURE() << "the board did not start";
        }
        GameHarness::beforeFrame = nullptr;
        if (asked) Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
        if (Game::GameMain::Current()) {
            BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
            Game::LeaveGame(1);
            TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                                  "the board mode to end");
        }
    }
    TestSupport::StopGame();
    return run;
}

void ExpectSameBattle(const FightRun& expected, const FightRun& actual) {
    EXPECT_EQ(actual.endCodes, expected.endCodes);
    ASSERT_EQ(actual.steps.size(), expected.steps.size());
    for (std::size_t i = 0; i < expected.steps.size(); ++i)
        EXPECT_EQ(actual.steps[i], expected.steps[i]) << "step " << i;
}

// A human of class 7 slips away: the battle ends as an escape.
TEST(AbilityBattles, SlipAwayByAHumanEndsAsAnEscape) {
    FightSetup setup;
    setup.playerClass = 7;
    setup.monster = 12;
    setup.row = 8;
    setup.first = 0;
    const FightRun run = Fight(setup, {});
    EXPECT_TRUE(run.rowEnded) << "the scene played";
    EXPECT_EQ(run.endCodes, std::vector<int>{3});
}

// Monster row 106 slips away: it leaves the fight at 0 HP.
TEST(AbilityBattles, SlipAwayByAMonsterLeavesItAtZeroHp) {
    FightSetup setup;
    setup.monster = 106;
    setup.row = 8;
    const FightRun run = Fight(setup, {});
    EXPECT_TRUE(run.rowEnded);
    ASSERT_EQ(run.endCodes.size(), 1u);
    EXPECT_NE(run.steps.back().find("e0 type 106 hp 0/"), std::string::npos) << run.steps.back();
}

// Monsters 6 (Equipment Strike) and 7 (Neck Strike) mark their next blow against player 0.
TEST(AbilityBattles, EquipmentAndNeckStrikeMarkTheMonster) {
    for (const auto& [monster, marks] : {std::pair<int, const char*>{6, "marks 01/0"}, {7, "marks 10/0"}}) {
        SCOPED_TRACE(testing::Message() << "monster " << monster);
        FightSetup setup;
        setup.monster = monster;
        setup.row = monster == 6 ? 20 : 21;
        const FightRun run = Fight(setup, {});
        EXPECT_TRUE(run.rowEnded);
        ASSERT_EQ(run.endCodes.size(), 1u);
        EXPECT_NE(run.steps.back().find(marks), std::string::npos) << run.steps.back();
    }
}

// Monster 13 breathes fire on a player with both magics: one of them is gone afterwards.
TEST(AbilityBattles, InfernoBurnsOneOfThePlayersMagics) {
    FightSetup setup;
    setup.monster = 13;
    setup.row = 9;
    setup.records = [] {
        GameWork::Param& p = GameWork::GetPlayerParam(0).p;
        p.m_atk = 3;
        p.m_atk_n = 2;
        p.m_def = 6;
    };
    FightRun run;
    // The skill succeeds one time in four: the first seed with which it does.
    for (std::int32_t seed = 1; seed < 12 && !run.rowEnded; ++seed) {
        setup.seed = seed;
        run = Fight(setup, {});
    }
    ASSERT_TRUE(run.rowEnded) << "no seed let the skill succeed";
    ASSERT_EQ(run.endCodes.size(), 1u);
    const std::string& last = run.steps.back();
    EXPECT_TRUE(last.find("magic 0/0/6") != std::string::npos || last.find("magic 3/2/0") != std::string::npos)
        << last;
}

// Monster 19 transforms into player 0: its slot shows a player model; player 0 then strikes it down
// and the battle's end gives the loser its own type back. Holding the effect loader back or another
// C rand seed changes nothing.
TEST(AbilityBattles, TransformShowsTheTargetsModelAndTheTypeComesBack) {
    FightSetup setup;
    setup.monster = 19;
    setup.row = 30;
    setup.playerAttacks = true;
    setup.human = false;
    setup.records = [] {
        GameWork::Param& p = GameWork::GetPlayerParam(0).p;
        p.atk = p.b_atk = 999;
    };
    const FightRun run = Fight(setup, {});
    EXPECT_TRUE(run.rowEnded);
    EXPECT_TRUE(run.playerModelShown) << "the transformed monster stands as a player model";
    ASSERT_EQ(run.endCodes.size(), 1u);
    EXPECT_NE(run.steps.back().find("e0 type 19 "), std::string::npos) << run.steps.back();
    EXPECT_NE(run.steps[run.steps.size() - 2].find("transform 1/19"), std::string::npos)
        << run.steps[run.steps.size() - 2];
    FightOptions held;
    held.cSeed = 977;
    held.holdLoaders = true;
    const FightRun other = Fight(setup, held);
    EXPECT_TRUE(other.loaderHeld) << "the effect loader was held back";
    ExpectSameBattle(run, other);
}

// On the renderer a battle with Neck Strike and one with Transform keep their headless records, and
// the frames after each scene has started are drawn.
TEST(AbilityBattles, StrikeAndTransformOnTheRendererKeepTheirRecords) {
    for (const int monster : {7, 19}) {
        SCOPED_TRACE(testing::Message() << "monster " << monster);
        FightSetup setup;
        setup.monster = monster;
        setup.row = monster == 7 ? 21 : 30;
        const FightRun headless = Fight(setup, {});
        FightOptions real;
        real.device = TestSupport::Device::Real;
        real.cSeed = 5;
        const FightRun rendered = Fight(setup, real);
        ExpectSameBattle(headless, rendered);
        EXPECT_TRUE(rendered.rowEnded);
        EXPECT_GT(rendered.captured, 0);
        EXPECT_TRUE(rendered.drawn) << "a frame after the scene's start showed the clear colour";
    }
}

} // namespace StrikeBreathSlipTransformBattlesTestLocal
