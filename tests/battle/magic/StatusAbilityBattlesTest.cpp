// The status abilities in real board battles: a monster row that holds the ability uses it (set
// commands) on player 0, and player 0 then strikes back. The battle ends with an end code, the
// status stands in the player's record at its own command choice, and the same battle with the
// effect loader held back, with another C rand seed or drawn on the renderer leaves the same records
// and generator; on the renderer the frames after the scene starts are not the clear colour.
#include "game/BoardModeFixture.h"

#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/EffectLoader.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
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
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace StatusAbilityBattlesTestLocal {

using Commands = std::array<std::int32_t, 2>;

// Ability, a monster row whose special skill it is, whether player 0 has its status, and the
// commands (bits 1 << BT_C) the status takes away from player 0 as the acting side.
struct Holder {
    int ability;
    int monster;
    const char* name;
    bool (*given)(const GameWork::Param&);
    int masked;
};
const Holder kHolders[] = {
    {12, 0, "Poison", [](const GameWork::Param& p) { return p.status[8] == 1; }, 0},
    {15, 2, "Petrify", [](const GameWork::Param& p) { return p.bt_stat.stone != 0; }, 15},
    {22, 15, "Charm", [](const GameWork::Param& p) { return p.bt_stat.charm != 0; }, 15},
    {24, 154, "Roar", [](const GameWork::Param& p) { return p.bt_stat.warcry != 0; }, 1 << Battle::BT_C_MAGIC},
    {25, 99, "Fear", [](const GameWork::Param& p) { return p.bt_stat.panic != 0; }, 1 << Battle::BT_C_SKILL},
};

GameWork::EnemyParam& Enemy() { return GameWork::World().enemies[0].m_param; }

// Player 0's and the monster's records and the generator, as one line.
std::string Snapshot() {
    std::ostringstream out;
    const GameWork::Param& p = GameWork::GetPlayerParam(0).p;
    out << "p0 hp " << p.hp << " status";
    for (int s : p.status)
        out << ' ' << s;
    out << " charm " << p.bt_stat.charm << " panic " << p.bt_stat.panic << " stone " << p.bt_stat.stone
        << " warcry " << p.bt_stat.warcry << "; e0 hp " << Enemy().p.hp << "; ";
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

struct BattleRun {
    std::vector<int> endCodes;
    // Snapshots at each command choice and at the end.
    std::vector<std::string> steps;
    // The ability's scene reached state -1 in control record 1.
    bool sceneEnded = false;
    // Player 0 had the status at its own command choice, and the commands it could not choose.
    bool givenAtChoice = false;
    int maskAtChoice = 0;
    bool loaderHeld = false;
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size frameSize{};
};

struct Options {
    TestSupport::Device device = TestSupport::Device::Null;
    unsigned cSeed = 1;
    bool holdLoaders = false;
    std::int32_t seed = 101;
};

BattleRun Fight(const Holder& holder, const Options& options) {
    BattleRun run;
    if (!TestSupport::StartGame(options.device)) return run;
    {
        TestSupport::BoardRecord::Scope record(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::Est& est = GameWork::EstInstance();
        est.m_msgSpeed = GameWork::Est::SpeedFast;
        est.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(holder.monster, &Enemy(), 0, at);
        Enemy().p.hp = Enemy().p.max_hp = 999;
        Enemy().p.atk = Enemy().p.b_atk = 1;
        CRandom::GetInstance()->SetState({options.seed, 17});

        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [] { return 1; });
        Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
        // The monster uses its skill, player 0 defends; then player 0 strikes and the monster defends.
        Game::Maker<std::optional<Commands>(int)>::Scope commands(
            Battle::Makers::commands, [&](int acting) -> std::optional<Commands> {
                run.steps.push_back(Snapshot());
                if (acting == 1) return Commands{Battle::BT_C_SKILL, Battle::BT_C_DEFEND};
                run.givenAtChoice = holder.given(GameWork::GetPlayerParam(0).p);
                run.maskAtChoice = Battle::GetSide(0).disabledCommands;
                return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
            });
        Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                const std::vector<QXFramework::String_Arg>&, int)>::Scope
            messages(Game::Makers::messageWait, [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
            });
        Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
            Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                run.endCodes.push_back(code);
                run.steps.push_back(Snapshot());
            });

        std::optional<Battle::LoaderHold> hold;
        if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
        int heldFrames = 0, sceneFrames = 0;
        bool captureAsked = false;
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& pad = GamepadInstance().Slot(4);
            pad.hold = pad.trigger = 0x10;
            if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                run.loaderHeld = true;
                if (++heldFrames >= 20) hold->Release();
            }
            const Battle::MGC_CNTRL& scene = Battle::BtMagic::Instance().Controls()[1];
            const bool playing = scene.active && scene.index == holder.ability;
            if (playing && scene.state == -1) run.sceneEnded = true;
            // A frame some way into the scene.
            if (playing && scene.state != -1 && ++sceneFrames == 10 && options.device == TestSupport::Device::Real &&
                !captureAsked) {
                captureAsked = true;
                Kernel::Graphics::CaptureNextPresent(&run.frame, &run.frameSize);
            }
        };

        std::srand(options.cSeed);
        auto scene = TestSupport::BoardScene::Steps({[](TestSupport::BoardScene& s) {
            const std::int32_t fighters[2] = {0, 4};
            Battle::PreloadBattleScene(2, fighters);
            Battle::BtStartBattle(s, 2, fighters);
        }});
        if (TestSupport::EnterBoard(scene, 0)) {
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 6000, "the battle");
            EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
        } else {
            ADD_FAILURE() << "the board did not start";
        }
        GameHarness::beforeFrame = nullptr;
        if (captureAsked && run.frame.empty()) Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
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

// The first of the generator seeds in which the monster's skill comes off (Petrify and Fear do one
// time in four).
std::optional<Options> SeedWithTheScene(const Holder& holder, BattleRun& run) {
    for (std::int32_t seed = 101; seed < 101 + 24 * 101; seed += 101) {
        Options options;
        options.seed = seed;
        run = Fight(holder, options);
        if (run.sceneEnded) return options;
    }
    return std::nullopt;
}

// Each ability, used by a monster row that holds it: the scene plays to its end, the battle ends
// with one end code and player 0 has the status at its own command choice; held loaders and another
// C rand seed change nothing in the records or the generator.
TEST(StatusAbilityBattles, EachAbilityOfAMonsterRowGivesItsStatusAndHeldLoadersOrRandChangeNothing) {
    for (const Holder& holder : kHolders) {
        SCOPED_TRACE(holder.name);
        BattleRun plain;
        const std::optional<Options> options = SeedWithTheScene(holder, plain);
        ASSERT_TRUE(options) << "the skill came off in one of the seeds";
        EXPECT_EQ(plain.endCodes.size(), 1u);
        EXPECT_TRUE(plain.givenAtChoice) << plain.steps.back();
        EXPECT_EQ(plain.maskAtChoice & holder.masked, holder.masked) << "the command choice honours the status";
        Options other = *options;
        other.cSeed = 977;
        other.holdLoaders = true;
        const BattleRun held = Fight(holder, other);
        EXPECT_EQ(held.endCodes, plain.endCodes);
        EXPECT_EQ(held.steps, plain.steps);
        EXPECT_TRUE(held.loaderHeld) << "the ability's loader passed the hold";
    }
}

// On the renderer, battles with Petrify and Fear keep the records of their headless runs, and a
// frame of each scene is drawn, not the clear colour.
TEST(StatusAbilityBattles, PetrifyAndFearOnTheRendererKeepTheHeadlessRecords) {
    for (const Holder& holder : {kHolders[1], kHolders[4]}) {
        SCOPED_TRACE(holder.name);
        BattleRun headless;
        const std::optional<Options> options = SeedWithTheScene(holder, headless);
        ASSERT_TRUE(options);
        Options drawn = *options;
        drawn.device = TestSupport::Device::Real;
        const BattleRun rendered = Fight(holder, drawn);
        EXPECT_EQ(rendered.endCodes, headless.endCodes);
        EXPECT_EQ(rendered.steps, headless.steps);
        ASSERT_EQ(rendered.frame.size(), std::size_t(rendered.frameSize.width) * rendered.frameSize.height * 4);
        ASSERT_FALSE(rendered.frame.empty());
        std::size_t covered = 0;
        for (std::size_t i = 0; i + 3 < rendered.frame.size(); i += 4)
            covered += (rendered.frame[i] | rendered.frame[i + 1] | rendered.frame[i + 2]) != 0 ? 1 : 0;
        EXPECT_GE(covered, rendered.frame.size() / 4 / 2) << "the picture is drawn, not the clear colour";
    }
}

} // namespace StatusAbilityBattlesTestLocal
