// A battle with set commands in which player 0 casts Meteora and the monster answers with its
// Absorb Magic, through the real game loop with the real direction: the same battle whatever draws
// it and however late its effect loaders end, and a missing or damaged effect file leaves the scene
// without its picture, names the file and still ends the scene.
#include "battle/magic/BattleMagicFixture.h"

#include "battle/effects/EffectTables.h"
#include "battle/magic/EffectLoader.h"
#include "battle/load/LoaderHold.h"
#include "battle/magic/BtMagic.h"
#include "battle/rules/state/BT_C.h"
#include "battle/rules/state/BattleState.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/script/CoMakers.h"
#include "game/standins/EndsAtFirstStep.h"
#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"
#include "support/ChangedFiles.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace MagicBattleTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using Commands = std::array<std::int32_t, 2>;

// The same numbers serve twice: SetUpRecords stores them as the caster's m_atk and the monster's
// m_def, and the frame hook in Fight looks for them as the index of control records 1 and 3.
constexpr int kMeteora = 2;
constexpr int kAbsorbMagic = 6;
const std::string kMeteorModel = "/GameData/app/Battle/Magic/M00_00.mdl";

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

// The fighters' records and the generator's state, as one line.
std::string Snapshot(const char* when) {
    // Two battles are compared through this text alone, so a value left out here can differ
    // between runs without a test noticing. The tests also search for pieces such as "e0 hp 999
    // magic 1/0", which ties them to this wording and order.
    std::ostringstream out;
    out << when << ": ";
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        out << "p" << p << " hp " << pp.p.hp << " money " << pp.p.money << " magic " << pp.p.m_atk << '/'
            << pp.p.m_atk_n << " status";
        for (int s : pp.p.status)
            out << ' ' << s;
        out << "; ";
    }
    out << "e0 hp " << Enemy(0).p.hp << " magic " << Enemy(0).p.m_atk << '/' << Enemy(0).p.m_atk_n << " defence "
        << Enemy(0).p.m_def << "; ";
    // With the generator's state and counter in the line, runs whose records agree still differ if
    // their generators do not.
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

using EffectFiles = TestSupport::ChangedFiles;

// The makers and the frame hook in Fight fill this by reference while the battle runs. If the game
// doesn't start it comes back with every list empty, so a check for one end code fails.
struct BattleRun {
    std::vector<std::string> steps; // before every action, at every blow and at the end
    std::vector<int> endCodes;
    bool magicEnded = false;   // control record 1 played Meteora to state -1
    bool defenceEnded = false; // control record 3 played Absorb Magic to state -1
    bool loaderHeld = false;
    // 3D objects the scene held beyond those at the start of the magic.
    std::size_t effectObjects = 0;
    // Four bytes a pixel; stays empty on the Null device, where no capture is asked for.
    std::vector<std::uint8_t> effectFrame;
    Kernel::Graphics::Size effectFrameSize{};
};

struct FightOptions {
    TestSupport::Device device = TestSupport::Device::Null;
    // Seeds only the C library's rand; the board record carries a seed of its own, the same in
    // every run.
    unsigned cSeed = 1;
    bool holdLoaders = false;
    std::set<std::string> missing, damaged;
};
FightOptions Options(TestSupport::Device device, unsigned cSeed, bool holdLoaders = false) {
    FightOptions options;
    options.device = device;
    options.cSeed = cSeed;
    options.holdLoaders = holdLoaders;
    return options;
}

class MagicBattle : public BattleMagic {
protected:
    // Every run starts and stops the game on its own devices.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    // Player 0 knows Meteora; the monster in enemy record 0 has Absorb Magic and Meteor with no
    // uses left (the absorb gives it one), and nobody falls in one exchange.
    void SetUpRecords() {
        // The record goes in first because the lines below overwrite single fields of it.
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer().Seed(20261215));
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        for (int p = 0; p < 4; ++p)
            GameWork::GetPlayerParam(p).p.hp = GameWork::GetPlayerParam(p).p.max_hp = 999;
        GameWork::GetPlayerParam(0).p.m_atk = kMeteora;
        GameWork::GetPlayerParam(0).p.m_atk_n = 3;
        const int at[2] = {5, 5};
        // This fills the whole enemy record, so the monster's own values have to be set after it.
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).p.hp = Enemy(0).p.max_hp = 999;
        Enemy(0).p.atk = Enemy(0).p.b_atk = 1;
        Enemy(0).p.m_atk = 1;
        // Starting from no uses makes the absorb visible: the snapshots go from "magic 1/0" to
        // "magic 1/1".
        Enemy(0).p.m_atk_n = 0;
        Enemy(0).p.m_def = kAbsorbMagic;
    }

    // Runs one whole battle: starts the game, sets the records, replaces makers for the length of
    // the inner block, plays the board scene and takes all of it down again. The makers and the
    // hook write into run, so they must be gone before it is returned.
    BattleRun Fight(const FightOptions& options) {
        BattleRun run;
        if (!TestSupport::StartGame(options.device)) return run;
        SetUpRecords();
        {
            // Emplaced only when a set names a file, so an ordinary run reads its files unchanged;
            // the change ends with the block.
            std::optional<EffectFiles> files;
            if (!options.missing.empty() || !options.damaged.empty()) files.emplace(options.missing, options.damaged);
            // Stage, first move and skipFight get constant answers, so none of them can vary
            // between the runs being compared.
            Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
            Game::Maker<int()>::Scope first(Battle::Makers::firstMove, [] { return 0; });
            Game::Maker<std::uint8_t()>::Scope fight(Battle::Makers::skipFight, [] { return std::uint8_t(0); });
            // The player casts and the monster defends with magic; the monster then strikes and
            // the player defends.
            Game::Maker<std::optional<Commands>(int)>::Scope commands(
                Battle::Makers::commands, [](int acting) -> std::optional<Commands> {
                    // The first command is the acting fighter's, the second the defender's. Every
                    // other value of acting gets the pair below.
                    if (acting == 0) return Commands{Battle::BT_C_MAGIC, Battle::BT_C_MAGIC_DEFENCE};
                    return Commands{Battle::BT_C_ATTACK, Battle::BT_C_DEFEND};
                });
            Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(std::string_view, int,
                                                                    const std::vector<QXFramework::String_Arg>&,
                                                                    int)>::Scope
                messages(Game::Makers::messageWait,
                         [](std::string_view, int, const std::vector<QXFramework::String_Arg>&, int) {
                             return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
                         });
            // Fetched before the scope below replaces it. Calling Get() inside the lambda would
            // hand back the lambda's own wrapper and recurse without end.
            const auto direction = Battle::Makers::direction.Get();
            Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>::Scope directed(
                Battle::Makers::direction, [&run, direction](Battle::PL_ODER* action, int damage) {
                    // Taken before the call is passed on, so the line shows the records as the
                    // action finds them.
                    run.steps.push_back(Snapshot("before an action"));
                    return direction(action, damage);
                });
            Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
                Battle::Makers::blow, [&run](const Battle::PL_ODER&, int) { run.steps.push_back(Snapshot("a blow")); });
            Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
                Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                    // One entry for each call, so a size of 1 in the tests means the end sequence
                    // ran exactly once.
                    run.endCodes.push_back(code);
                    run.steps.push_back(Snapshot("the end"));
                });

            std::optional<Battle::LoaderHold> hold;
            if (options.holdLoaders) hold.emplace(std::initializer_list<int>{Battle::kEffectLoaderHold});
            int heldFrames = 0;
            std::size_t objectsAtStart = 0;
            bool magicActive = false, captureAsked = false;
            // The hook captures this block's locals by reference, so it has to be cleared before
            // the block ends.
            GameHarness::beforeFrame = [&] {
                // Player 0's pad holds a button down, for any wait on a key.
                Gamepad::Words& pad = GamepadInstance().Slot(4);
                pad.hold = pad.trigger = 0x10;
                // A held loader is let go after 20 frames of waiting.
                if (hold && Battle::LoaderHold::IsWaiting(Battle::kEffectLoaderHold)) {
                    run.loaderHeld = true;
                    // Counts only frames on which a loader is seen waiting: the first 19 leave it
                    // held, the 20th releases it.
                    if (++heldFrames >= 20) hold->Release();
                }
                const auto& controls = Battle::BtMagic::Instance().Controls();
                const Battle::MGC_CNTRL& magic = controls[1];
                const Battle::MGC_CNTRL& defence = controls[3];
                // The flag latches: it is set on a frame where the record is active, has the right
                // index and stands at -1, and later reuse of the record cannot clear it.
                if (magic.active && magic.index == kMeteora && magic.state == -1) run.magicEnded = true;
                if (defence.active && defence.index == kAbsorbMagic && defence.state == -1) run.defenceEnded = true;
                Game::GameMain* game = Game::GameMain::Current();
                // Without a current game there is no scene to count; the pad, the hold and the end
                // flags above are still served on such frames.
                if (!game) return;
                const std::size_t objects = game->GetMain().GetObjects3D().size();
                const bool active = magic.active && magic.index == kMeteora && magic.state != -1;
                // The baseline is taken on the first active frame only, found by comparing with
                // the previous frame's value.
                if (active && !magicActive) objectsAtStart = objects;
                // Keeps the peak: from a baseline of 40, counts of 46 and then 43 leave 6. The
                // comparison also guards the unsigned subtraction, since 38 - 40 would wrap to a
                // huge number.
                if (active && objects > objectsAtStart)
                    run.effectObjects = std::max(run.effectObjects, objects - objectsAtStart);
                magicActive = active;
                // A frame some way into the scene.
                if (options.device == TestSupport::Device::Real && active && magic.state > 0 && !captureAsked) {
                    captureAsked = true;
                    // The picture arrives at a later present and is written straight into run;
                    // captureAsked limits this to one request per battle.
                    Kernel::Graphics::CaptureNextPresent(&run.effectFrame, &run.effectFrameSize);
                }
            };

            // Compared runs pass different seeds, so a rand() result that reached the records
            // would show up as a differing step.
            std::srand(options.cSeed);
            auto scene = BoardScene::Steps({[](BoardScene& s) {
                // Numbers 0 to 3 are the players, so 4 is the first enemy, the record SetUpRecords
                // fills.
                const std::int32_t fighters[2] = {0, 4};
                // As the board does: the stage starts loading before the battle.
                Battle::PreloadBattleScene(2, fighters);
                Battle::BtStartBattle(s, 2, fighters);
            }});
            if (Enter(scene)) {
                TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 4000, "the battle");
                EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
                // Taken after the scene has finished, this is the line the tests read with
                // steps.back().
                run.steps.push_back(Snapshot("the board goes on"));
            } else {
                ADD_FAILURE() << "the board did not start";
            }
            // LeaveBoard comes after this, so that no frame it runs can call a hook whose locals
            // are about to go.
            GameHarness::beforeFrame = nullptr;
            // A picture asked for but not delivered would otherwise be written through pointers
            // into a run that has already been returned.
            if (captureAsked && run.effectFrame.empty()) Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
            LeaveBoard();
        }
        // Reset only after the block has put the makers and files back, and before the game stops.
        record.reset();
        TestSupport::StopGame();
        return run;
    }

    static void ExpectSameBattle(const BattleRun& expected, const BattleRun& actual) {
        EXPECT_EQ(actual.endCodes, expected.endCodes);
        // The loop indexes both lists by the expected size, so unequal lengths must stop here. The
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(actual.steps.size(), expected.steps.size());
        for (std::size_t i = 0; i < expected.steps.size(); ++i)
            EXPECT_EQ(actual.steps[i], expected.steps[i]) << "step " << i;
    }
};

TEST_F(MagicBattle, MeteoraAgainstAbsorbMagicIsTheSameBattleHeadlessAndOnTheRenderer) {
    const BattleRun headless = Fight(Options(TestSupport::Device::Null, 1));
    ASSERT_EQ(headless.endCodes.size(), 1u) << "one end sequence";
    // Also guarantees that front() and back() below have an element to read.
    ASSERT_GE(headless.steps.size(), 4u) << "actions and blows were recorded";
    const BattleRun rendered = Fight(Options(TestSupport::Device::Real, 977));
    ExpectSameBattle(headless, rendered);

    EXPECT_TRUE(headless.magicEnded) << "Meteora played in control record 1 to its end";
    // The absorb's gain follows its scene: one use of the monster's own attack magic.
    EXPECT_NE(headless.steps.front().find("e0 hp 999 magic 1/0"), std::string::npos) << headless.steps.front();
    EXPECT_NE(headless.steps.back().find(" magic 1/1 defence 6"), std::string::npos) << headless.steps.back();
    EXPECT_TRUE(headless.defenceEnded) << "Absorb Magic played in control record 3 to its end";
    EXPECT_TRUE(rendered.magicEnded);
    EXPECT_GT(rendered.effectObjects, 0u) << "the scene put its models in";
    ASSERT_EQ(rendered.effectFrameSize.width, 1280u);
    // 1280 x 720 pixels of 4 bytes make 3,686,400 bytes.
    ASSERT_EQ(rendered.effectFrame.size(), std::size_t(1280) * 720 * 4);
    std::size_t covered = 0;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rendered.effectFrame.size(); i += 4) {
        // The first byte lands lowest: 0x10, 0x20, 0x30 give 0x302010. The order of the channels
        // doesn't matter, as the values are only compared with zero and with each other; the
        // fourth byte is ignored.
        const std::uint32_t rgb = rendered.effectFrame[i] | (rendered.effectFrame[i + 1] << 8) |
                                  (rendered.effectFrame[i + 2] << 16);
        covered += rgb != 0 ? 1 : 0;
        // The cap keeps the set small over 921,600 pixels, and the check below needs only 8.
        if (colours.size() < 64) colours.insert(rgb);
    }
    // Bytes / 4 is the number of pixels, so at least 460,800 of them must be other than black.
    EXPECT_GE(covered, rendered.effectFrame.size() / 4 / 2) << "the picture is drawn, not the clear colour";
    EXPECT_GE(colours.size(), 8u);
}

TEST_F(MagicBattle, AnEffectLoaderHeldBackChangesNothingButTheWait) {
    const BattleRun plain = Fight(Options(TestSupport::Device::Null, 1));
    ASSERT_EQ(plain.endCodes.size(), 1u);
    // This run changes the C seed as well as holding the loader, so a difference may come from
    // either.
    const BattleRun held = Fight(Options(TestSupport::Device::Null, 977, true));
    ExpectSameBattle(plain, held);
    // The comparison above has already counted by now; only the check that the magic ended is
    // skipped.
    if (!held.loaderHeld) GTEST_SKIP() << "no effect loader passed the hold (Battle::kEffectLoaderHold)";
    EXPECT_TRUE(held.magicEnded);
}

TEST_F(MagicBattle, AMissingOrDamagedEffectFileIsNamedAndTheSceneStillEnds) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        FightOptions options = Options(TestSupport::Device::Null, 1);
        (damaged ? options.damaged : options.missing).insert(kMeteorModel);
        // Everything Fight writes to stderr is collected, the game's start and stop included, and
        // the text is fetched before any check can print.
        testing::internal::CaptureStderr();
        const BattleRun run = Fight(options);
        const std::string errors = testing::internal::GetCapturedStderr();
        // EXPECT rather than ASSERT, so a failure with the missing file still lets the damaged one
        // be tried.
        EXPECT_EQ(run.endCodes.size(), 1u) << "the battle still ends";
        EXPECT_NE(errors.find("M00_00.mdl"), std::string::npos) << errors;
        EXPECT_TRUE(run.magicEnded) << "the row still reaches state -1";
    }
}

} // namespace MagicBattleTestLocal
