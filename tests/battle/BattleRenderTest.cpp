// One seeded battle among computer players and a monster, as the board starts it, run through the
// real game loop three ways: on the null graphics device, on the OpenGL renderer (Mesa's llvmpipe
// under the offscreen video driver) and with no graphics device at all. The records and the random
// generator must be the same after every action whatever draws the battle; on the renderer the
// frames captured during the exchange must show the stage and the fighters, not the clear colour.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleBehaviour.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/stage/BattleMapSnow.h"
#include "battle/stage/BattleMap_BGANIME.h"
#include "battle/flow/BattleScene.h"
#include "battle/flow/BattleMakers.h"
#include "foundation/core/GameGlobals.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "game/mode/BattleState.h"
#include "game/mode/CpuKeys.h"
#include "game/square/DispatchServices.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"
#include "support/NoGraphicsDevice.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace BattleRenderTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

enum class Drawn { NullDevice, Renderer, NoDevice };

GameWork::EnemyParam& Enemy(int record) { return GameWork::World().enemies[record].m_param; }

// The fighters' records and the generator's state, as one line.
std::string Snapshot(const char* when) {
    std::ostringstream out;
    out << when << ": ";
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
        out << "p" << p << " hp " << pp.p.hp << " money " << pp.p.money << " status";
        for (int s : pp.p.status)
            out << ' ' << s;
        out << " items";
        for (int i : pp.item)
            out << ' ' << i;
        out << " magic";
        for (int m : pp.magic)
            out << ' ' << m;
        out << "; ";
    }
    for (int e = 0; e < 2; ++e)
        out << "e" << e << " hp " << Enemy(e).p.hp << " money " << Enemy(e).p.money << "; ";
    CRandom::State random{};
    CRandom::GetInstance()->GetState(random);
    out << "random " << random.state << '/' << random.counter;
    return out.str();
}

// What the battle's camera looks from and at after a frame.
std::array<float, 8> CameraNow() {
    const std::shared_ptr<QX3D::Camera>& camera = Battle::GetBattleCamera().camera;
    if (!camera) return {};
    return {camera->eye[0], camera->eye[1], camera->eye[2], camera->eye[3],
            camera->target[0], camera->target[1], camera->target[2], camera->target[3]};
}

// The fighters' model objects that are drawn now.
std::vector<std::shared_ptr<QXFramework::S3DObject>> VisibleFighters() {
    std::vector<std::shared_ptr<QXFramework::S3DObject>> out;
    for (const Battle::BattleSlot& slot : Battle::State().slots)
        if (auto object = std::dynamic_pointer_cast<QXFramework::S3DObject>(slot.model))
            if (slot.inUse && (object->GetAttr() & QXFramework::S3DObject::kVisible)) out.push_back(object);
    return out;
}

// Two frames in a row taken after a blow: the first as the game drew it, the second with the
// fighters' models hidden (hidden objects still step; only their drawing is left out).
// Whether the game loop holds frames now (the speed setting's frame divisor above 1).
bool HoldsFrames() { return (SpeedSetting & 0x100) == 0 && SpeedSetting > 1; }

struct FramePair {
    std::vector<std::uint8_t> shown, hidden;
    Kernel::Graphics::Size shownSize{}, hiddenSize{};
    std::array<float, 8> cameraShown{}, cameraHidden{};
    std::size_t fighters = 0;
    bool stage = false; // a battle stage was installed in the battle's Main
    // Either frame was held (the slow motion of a replayed killing blow shows the last picture again).
    bool held = false;
};

struct BattleRun {
    std::vector<std::string> steps; // after every action, every blow and at the end
    std::vector<int> endCodes;
    std::deque<FramePair> pairs;
};

// The share of pixels that are not the clear colour (black) and the number of distinct colours.
struct PictureFacts {
    double covered = 0;
    std::size_t colours = 0;
};
PictureFacts Facts(const std::vector<std::uint8_t>& rgba) {
    PictureFacts facts;
    std::set<std::uint32_t> colours;
    std::size_t covered = 0;
    const std::size_t pixels = rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t rgb = rgba[i * 4] | (rgba[i * 4 + 1] << 8) | (rgba[i * 4 + 2] << 16);
        covered += rgb != 0 ? 1 : 0;
        if (colours.size() < 4096) colours.insert(rgb);
    }
    facts.covered = pixels ? double(covered) / double(pixels) : 0;
    facts.colours = colours.size();
    return facts;
}

std::size_t DifferentPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

class BattleRender : public BoardModeTest {
protected:
    // Every run starts and stops the game on its own devices.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}

    // Four computer players of different levels with one seed, players 0 and 3 in a league, a
    // ranked monster of the first area in enemy record 0: player 0 and its partner fight it.
    void SetUpRecords(std::int32_t seed) {
        BoardRecord board;
        board.Computer(1).Computer(3).Computer(5).Computer(2).Seed(seed);
        UseRecord(board);
        GameWork::Est& options = GameWork::EstInstance();
        options.m_msgSpeed = GameWork::Est::SpeedFast;
        options.m_help = GameWork::Est::Off;
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &Enemy(0), 0, at);
        Enemy(0).rank = 1;
        GameWork::EnemyParam::InitFromMonster(20, &Enemy(1), 0, at);
        GameWork::GetPlayerParam(0).union_p = 3;
        GameWork::GetPlayerParam(3).union_p = 0;
    }

    // Starts the game on the devices, fights the battle from a board scene until the board goes
    // on, and stops the game again.
    BattleRun Fight(Drawn drawn, std::int32_t seed, unsigned cSeed) {
        BattleRun run;
        if (!TestSupport::StartGame(drawn == Drawn::Renderer ? TestSupport::Device::Real
                                                             : TestSupport::Device::Null))
            return run;
        SetUpRecords(seed);
        {
            // The first stage without snow, sea or sprites: between two frames with an unmoved
            // camera only what fights on it changes.
            Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
            const auto direction = Battle::Makers::direction.Get();
            Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(Battle::PL_ODER*, int)>::Scope directed(
                Battle::Makers::direction, [&run, direction](Battle::PL_ODER* action, int damage) {
                    run.steps.push_back(Snapshot("before an action"));
                    return direction(action, damage);
                });
            bool blowSeen = false;
            Game::Maker<void(const Battle::PL_ODER&, int)>::Scope blow(
                Battle::Makers::blow, [&run, &blowSeen](const Battle::PL_ODER&, int) {
                    run.steps.push_back(Snapshot("a blow"));
                    blowSeen = true;
                });
            Game::Maker<void(int, const Battle::PL_ODER&)>::Scope end(
                Battle::Makers::battleEnd, [&run](int code, const Battle::PL_ODER&) {
                    run.endCodes.push_back(code);
                    run.steps.push_back(Snapshot("the end"));
                });

            // The renderer's frames after a blow: one as drawn, the next with the fighters hidden.
            int pairStep = 0, pairsLeft = 0, pairGap = 0;
            std::vector<std::shared_ptr<QXFramework::S3DObject>> hidden;
            const auto showFighters = [&hidden] {
                for (const auto& object : hidden)
                    object->SetAttr(object->GetAttr() | QXFramework::S3DObject::kVisible);
                hidden.clear();
            };
            GameHarness::beforeFrame = [&] {
                if (drawn != Drawn::Renderer) return;
                if (pairStep == 1) {
                    FramePair& pair = run.pairs.back();
                    pair.held = pair.held || HoldsFrames();
                    pair.cameraShown = CameraNow();
                    hidden = VisibleFighters();
                    // A blow at the very end of the battle: the scene may have gone by now, and the
                    // frame shows whatever came after it.
                    const bool stillThere = Game::GameMain::Current() &&
                                            dynamic_cast<Battle::BattleMap*>(
                                                Game::GameMain::Current()->GetMain().GetStage().get()) != nullptr;
                    if (!stillThere) pair.stage = false, pair.fighters = 0;
                    pair.fighters = std::min(pair.fighters, hidden.size());
                    for (const auto& object : hidden)
                        object->SetAttr(object->GetAttr() & ~QXFramework::S3DObject::kVisible);
                    Kernel::Graphics::CaptureNextPresent(&pair.hidden, &pair.hiddenSize);
                    pairStep = 2;
                    return;
                }
                if (pairStep == 2) {
                    run.pairs.back().cameraHidden = CameraNow();
                    showFighters();
                    pairStep = 0;
                }
                // After a blow, a few pairs some frames apart: the camera comes to rest in some. The
                // renderer draws on demand: every frame from the blow to the last pair is drawn, so
                // that a frame the slow motion holds shows a picture drawn in full.
                if (blowSeen) {
                    blowSeen = false;
                    pairsLeft = 6;
                    pairGap = 8;
                }
                if (pairsLeft > 0) Kernel::Graphics::DrawNextFrame();
                if (pairsLeft > 0 && pairGap > 0) --pairGap;
                if (pairsLeft > 0 && pairGap == 0 && Game::GameMain::Current()) {
                    --pairsLeft;
                    pairGap = 8;
                    FramePair& pair = run.pairs.emplace_back();
                    pair.fighters = VisibleFighters().size();
                    pair.held = HoldsFrames();
                    pair.stage = dynamic_cast<Battle::BattleMap*>(
                                     Game::GameMain::Current()->GetMain().GetStage().get()) != nullptr;
                    Kernel::Graphics::CaptureNextPresent(&pair.shown, &pair.shownSize);
                    pairStep = 1;
                }
            };

            std::srand(cSeed);
            bool go = false, started = false;
            auto scene = BoardScene::Make([&go, &started](BoardScene& s, const QXFramework::Behaviour::Ptr&) {
                if (!go) return true;
                if (!started) {
                    started = true;
                    const std::int32_t fighters[2] = {0, 4};
                    // As the turn of the first fighter leaves the input: its pad, and the automatic
                    // input of a computer player.
                    Game::PointPadAt(0);
                    Game::UpdateCpuInputFlag(0);
                    // As the board's battle entry does: the stage and the first loaders first.
                    Battle::PreloadBattleScene(2, fighters);
                    Battle::BtStartBattle(s, 2, fighters);
                    return true;
                }
                s.SetFinished();
                return true;
            });
            if (Enter(scene)) {
                // The device goes (and comes back) between frames.
                std::optional<TestSupport::NoGraphicsDevice> noDevice;
                if (drawn == Drawn::NoDevice) noDevice.emplace();
                go = true;
                TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 8000, "the battle");
                if (drawn == Drawn::NoDevice) {
                    EXPECT_EQ(Kernel::Graphics::GetObject(), nullptr) << "the battle ran without a device";
                }
                noDevice.reset();
                EXPECT_EQ(Game::BattleActive, 0) << "the battle has ended";
                EXPECT_EQ(Battle::State().participantCount, 0) << "the battle state is back at its defaults";
                run.steps.push_back(Snapshot("the board goes on"));
            } else {
                ADD_FAILURE() << "the board did not start";
            }
            GameHarness::beforeFrame = nullptr;
            // A pair asked for in the battle's last frames is not complete: it would show whatever is
            // presented next, after the battle.
            if (pairStep != 0) {
                Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
                run.pairs.pop_back();
            }
            showFighters();
            LeaveBoard();
        }
        record.reset();
        TestSupport::StopGame();
        return run;
    }

    static void ExpectSameBattle(const BattleRun& expected, const BattleRun& actual) {
        EXPECT_EQ(actual.endCodes, expected.endCodes);
        ASSERT_EQ(actual.steps.size(), expected.steps.size());
        for (std::size_t i = 0; i < expected.steps.size(); ++i)
            EXPECT_EQ(actual.steps[i], expected.steps[i]) << "step " << i;
    }
};

TEST_F(BattleRender, TheSameBattleOnTheNullDeviceAndOnTheRendererHasTheSameRecordsAndRandomNumbers) {
    const BattleRun headless = Fight(Drawn::NullDevice, 5, 1);
    ASSERT_EQ(headless.endCodes.size(), 1u) << "one end sequence";
    ASSERT_GE(headless.steps.size(), 4u) << "actions and blows were recorded";
    const BattleRun rendered = Fight(Drawn::Renderer, 5, 977);
    ExpectSameBattle(headless, rendered);

    // The frames after the blows: the stage covers the picture; hiding the fighters changes it where
    // they stand (pairs with a moved camera or a change of the whole picture, such as a flash, tell
    // nothing and are passed over).
    ASSERT_FALSE(rendered.pairs.empty()) << "frames were captured after the blows";
    int stageFrames = 0, fighterPairs = 0, usablePairs = 0, fightersShown = 0;
    for (const FramePair& pair : rendered.pairs) {
        ASSERT_EQ(pair.shownSize.width, 1280u);
        ASSERT_EQ(pair.shownSize.height, 720u);
        ASSERT_EQ(pair.shown.size(), pair.hidden.size());
        if (pair.stage) {
            ++stageFrames;
            const PictureFacts facts = Facts(pair.shown);
            EXPECT_GE(facts.covered, 0.5) << "the stage fills the picture, not the clear colour";
            EXPECT_GE(facts.colours, 8u) << "the picture is not one flat colour";
        }
        if (pair.fighters == 0 || pair.held) continue;
        ++fighterPairs;
        const std::size_t changed = DifferentPixels(pair.shown, pair.hidden);
        if (pair.cameraShown != pair.cameraHidden || changed > pair.shown.size() / 4 / 2) continue;
        ++usablePairs;
        fightersShown += changed >= 64 ? 1 : 0;
    }
    RecordProperty("covered_percent_of_first_frame", int(100 * Facts(rendered.pairs.front().shown).covered));
    RecordProperty("frames_with_stage", stageFrames);
    RecordProperty("pairs_with_fighter_models", fighterPairs);
    RecordProperty("pairs_with_still_camera", usablePairs);
    if (fighterPairs > 0) {
        EXPECT_GT(usablePairs, 0) << "no two frames after a blow had the same camera";
        EXPECT_GE(2 * fightersShown, usablePairs) << "the fighters' models are drawn";
    }
}

TEST_F(BattleRender, TheSameBattleRunsWithNoGraphicsDeviceAtAll) {
    const BattleRun headless = Fight(Drawn::NullDevice, 424242, 1);
    ASSERT_EQ(headless.endCodes.size(), 1u) << "one end sequence";
    const BattleRun deviceless = Fight(Drawn::NoDevice, 424242, 977);
    ExpectSameBattle(headless, deviceless);
}

// Every stage is built with no device at all: its background, model, sprites, sea, bubbles and
// snow exist and step in a Main frame by frame, drawing nothing.
TEST_F(BattleRender, EveryStageIsBuiltAndStepsWithNoGraphicsDevice) {
    ASSERT_TRUE(TestSupport::StartGame());
    {
        TestSupport::NoGraphicsDevice noDevice;
        QXFramework::Main main;
        testing::internal::CaptureStderr();
        for (int stage = 0; stage < 49; ++stage) {
            SCOPED_TRACE(testing::Message() << "stage " << stage);
            const std::shared_ptr<Battle::BattleMap> map = Battle::BattleMap::Create(stage);
            ASSERT_NE(map, nullptr);
            ASSERT_NE(map->Background(), nullptr);
            EXPECT_EQ(map->Background()->GetPixelSize().first, 3072u);
            ASSERT_NE(map->Model(), nullptr);
            EXPECT_FALSE(map->Model()->data->objects.empty());
            main.SetStage(map);
            auto* anime = dynamic_cast<Battle::BattleMap_BGANIME*>(map.get());
            const std::uint32_t frameBefore = anime && anime->Player() ? anime->Player()->frame : 0;
            const std::int32_t timeBefore = anime && anime->Player() ? anime->Player()->time : 0;
            std::vector<std::array<float, 3>> snowBefore;
            if (map->Snow())
                for (const auto& cluster : map->Snow()->Clusters())
                    snowBefore.push_back({cluster->x, cluster->y, cluster->z});
            for (int frame = 0; frame < 4; ++frame)
                main.Draw();
            if (anime && anime->Player()) {
                EXPECT_TRUE(anime->Player()->frame != frameBefore || anime->Player()->time != timeBefore)
                    << "the stage's sprite stepped";
            }
            if (map->Snow()) {
                std::vector<std::array<float, 3>> snowAfter;
                for (const auto& cluster : map->Snow()->Clusters())
                    snowAfter.push_back({cluster->x, cluster->y, cluster->z});
                EXPECT_NE(snowAfter, snowBefore) << "the snow fell";
            }
            main.ClearStage();
            main.ClearObjects3D();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing was refused";
    }
    TestSupport::StopGame();
}

} // namespace BattleRenderTestLocal
