// The battle-entry transition on the board, run through the real game loop on the real devices
// (the picture is captured and drawn): its three modes, the battle marks, the capture of the
// picture into the two halves and the pieces drawn from them.
#include "game/BoardModeFixture.h"

#include "battle/load/LoaderList.h"
#include "battle/flow/BattleScene.h"
#include "foundation/records/WorldRecord.h"
#include "screen/QXDraw.h"
#include "framework/object/FlashObject.h"
#include "game/fight/BattleInPieces.h"
#include "game/fight/CoBattleIn.h"
#include "game/mode/FieldResources.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/ModelData.h"
#include "graphics/3d/S3DObject.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "graphics_core/2d/ScreenCapture.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"

#include <cstdlib>

namespace BattleEntryTestLocal {

using Draw::ScreenCapture;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kRed = 0xFF0000FFu, kBlue = 0xFFFF0000u, kGreen = 0x8000FF00u;

// A picture of width x height: red on the left half, blue on the right, with a green column at x
// = width / 2 - 1 and a translucent marker (alpha 0x40) at (1, 1).
ScreenCapture::Picture KnownPicture(std::uint32_t width, std::uint32_t height) {
    ScreenCapture::Picture picture{width, height, {}};
    picture.pixels.resize(std::size_t(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            picture.pixels[std::size_t(y) * width + x] = x == width / 2 - 1 ? kGreen : x < width / 2 ? kRed : kBlue;
    picture.pixels[std::size_t(width) + 1] = 0x40123456u;
    return picture;
}

// The transition as the game makes it, counting its steps (one a frame) and when it first saw the
// signal word set.
class CountedBattleIn : public Game::CoBattleIn {
public:
    using CoBattleIn::CoBattleIn;
    bool operator()(QXFramework::Behaviour::Ptr behaviour) override {
        ++steps;
        if (signalledAt < 0 && steps > 1 && Game::InputState == 1) signalledAt = steps;
        return CoBattleIn::operator()(behaviour);
    }
    int steps = 0;
    int signalledAt = -1;
};

class BattleEntryTest : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    void SetUp() override {
        UseRecord(BoardRecord().Human(4).Computer().Computer().Computer());
        for (int i = 0; i < 4; ++i)
            GameWork::GetPlayerParam(i).battle = 0;
    }

    // Enters the board with a scene whose step starts the transition in mode (after `before`) and
    // runs until it has ended; each runs before every frame with the transition (null before it is
    // made).
    std::shared_ptr<CountedBattleIn> RunTransition(int mode, std::function<void(BoardScene&)> before = {},
                                                   std::function<void(const CountedBattleIn*)> each = {},
                                                   int budget = 400) {
        std::shared_ptr<CountedBattleIn> made;
        Game::Maker<std::shared_ptr<Game::CoBattleIn>(int)>::Scope maker(Game::Makers::battleIn, [&](int m) {
            made = std::make_shared<CountedBattleIn>(m);
            return made;
        });
        GameHarness::beforeFrame = [&] {
            if (each) each(made.get());
        };
        auto scene = BoardScene::Steps({[&](BoardScene& s) {
            if (before) before(s);
            s.BattleIn(mode);
        }});
        if (!TestSupport::EnterBoard(scene)) return nullptr;
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the transition");
        GameHarness::beforeFrame = nullptr;
        return made;
    }
};

TEST_F(BattleEntryTest, TheBreakEndsWithin101PassesAndTheFlashTurnsTheScreenWhiteIn64Frames) {
    std::srand(7);
    int preloads = 0;
    Game::Maker<void(int, const Battle::FighterList&)>::Scope preload(
        Battle::Makers::preload, [&](int, const Battle::FighterList&) { ++preloads; });
    // Player 0 acts and meets player 1 and a monster; player 3 stands past the list's count.
    std::size_t piecesInFront = 0;
    std::vector<Kernel::TextureHandle*> panelTextures;
    std::vector<std::array<float, 4>> drift;
    Kernel::TextureHandle* ownTexture = nullptr;
    auto co = RunTransition(
        0,
        [&](BoardScene& s) {
            // The scene has the field models, as the turn cycle has: entries 2-5 are the panels.
            const auto& models = Game::GetFieldResources().models;
            ASSERT_NE(models[2], nullptr);
            ownTexture = models[2]->texture;
            s.AddModels(QXFramework::Behaviour::ModelList(models.begin(), models.end()));
            Game::TargetList = {{1, 10, 3, -1, -1}, 2};
            GameWork::World().currentPlayer = 0;
        },
        [&](const CountedBattleIn* co) {
            if (!co) return;
            QXFramework::Main& main = Game::GameMain::Current()->GetMain();
            if (co->steps == 2) {
                for (const auto& p : Game::CoBattleIn::Pieces()->Primitives())
                    piecesInFront += p.node.position[2] > 0 ? 1 : 0;
                for (int id = 2; id <= 5; ++id) {
                    auto* panel = dynamic_cast<QXFramework::S3DObject*>(main.FindObject3D(id).get());
                    panelTextures.push_back(panel ? panel->GetModel()->data->texture : nullptr);
                }
            }
            if (co->signalledAt > 0 && drift.empty()) {
                for (int id = 2; id <= 5; ++id)
                    if (auto* panel = dynamic_cast<QXFramework::S3DObject*>(main.FindObject3D(id).get()))
                        drift.push_back(panel->velocity);
            }
        });
    ASSERT_NE(co, nullptr);
    ASSERT_NE(Game::CoBattleIn::Pieces(), nullptr);
    EXPECT_EQ(Game::CoBattleIn::Pieces()->Primitives().size(), 192u); // 2 x 48 cells of 2 triangles
    EXPECT_EQ(piecesInFront, 192u);
    // Step k + 1 follows k draw passes; the slowest piece is parked on its 101st.
    EXPECT_GT(co->signalledAt, 1 + 100 / 39);
    EXPECT_LE(co->signalledAt, 101 + 1);
    EXPECT_GE(co->steps - co->signalledAt, 63);
    EXPECT_LE(co->steps - co->signalledAt, 64 + 1);
    for (const auto& p : Game::CoBattleIn::Pieces()->Primitives())
        EXPECT_EQ(p.node.position[2], Game::BattleInPieces::kParkedZ);
    EXPECT_EQ(preloads, 1);
    // The panels show the halves while the pieces fly, drift apart behind the flash, and give the
    // shared models their own textures back.
    using Game::CoBattleIn;
    EXPECT_EQ(panelTextures, (std::vector<Kernel::TextureHandle*>{CoBattleIn::LeftHalf(), CoBattleIn::RightHalf(),
                                                                   CoBattleIn::LeftHalf(), CoBattleIn::RightHalf()}));
    ASSERT_EQ(drift.size(), 4u);
    EXPECT_EQ(drift[0], (std::array<float, 4>{-0.125f, -0.125f, -4.5f, 1.0f}));
    EXPECT_EQ(drift[3], (std::array<float, 4>{0.125f, 0.125f, -4.5f, 1.0f}));
    EXPECT_NE(ownTexture, nullptr);
    EXPECT_EQ(Game::GetFieldResources().models[2]->texture, ownTexture);

    QXFramework::Main& main = Game::GameMain::Current()->GetMain();
    auto& flash = *main.GetFlashObject();
    EXPECT_EQ(flash.GetForwardFrames(), 0);
    EXPECT_EQ(flash.GetAddFade().GetCurrent() & 0xFFFFFFu, 0xFFFFFFu) << "the screen is left white";
    EXPECT_EQ(main.FindObject3D(Game::CoBattleIn::kFirstPanel), nullptr);
    EXPECT_EQ(main.FindRegistered3D(Game::CoBattleIn::Pieces()), nullptr);
    EXPECT_EQ(Game::InputState, 0);
    EXPECT_EQ(Game::AutoInputFlag, 0);

    // Battle marks for the acting player and the players of the list only.
    std::array<int, 4> marks{};
    for (int i = 0; i < 4; ++i)
        marks[std::size_t(i)] = GameWork::GetPlayerParam(i).battle;
    EXPECT_EQ(marks, (std::array<int, 4>{1, 1, 0, 0}));
}

TEST_F(BattleEntryTest, TheFrozenPictureFlashesWhiteAndTheTransitionEndsAfterItsWait) {
    int preloads = 0;
    Game::Maker<void(int, const Battle::FighterList&)>::Scope preload(
        Battle::Makers::preload, [&](int, const Battle::FighterList&) { ++preloads; });
    std::size_t hooksBefore = 0, hooksDuring = 0;
    int flashAt = -1;
    auto co = RunTransition(
        1,
        [&](BoardScene&) {
            Game::TargetList = {{1, -1, -1, -1, -1}, 1};
            hooksBefore = Game::GameMain::Current()->GetMain().GetMidDrawHooks().Size();
        },
        [&](const CountedBattleIn* co) {
            if (!co) return;
            QXFramework::Main& main = Game::GameMain::Current()->GetMain();
            if (co->steps == 5) hooksDuring = main.GetMidDrawHooks().Size();
            if (flashAt < 0 && main.GetFlashObject()->GetForwardFrames() != 0) flashAt = co->steps;
        });
    ASSERT_NE(co, nullptr);
    EXPECT_EQ(hooksDuring, hooksBefore + 1) << "the frozen picture is drawn";
    EXPECT_EQ(Game::GameMain::Current()->GetMain().GetMidDrawHooks().Size(), hooksBefore);
    // The first step, 10 frames of frozen picture, the flash, then the 84-frame wait.
    EXPECT_EQ(flashAt, 1 + 10);
    EXPECT_EQ(co->steps, 1 + 10 + 84);
    EXPECT_EQ(preloads, 1);
    QXFramework::Main& main = Game::GameMain::Current()->GetMain();
    EXPECT_EQ(main.GetFlashObject()->GetAddFade().GetCurrent() & 0xFFFFFFu, 0xFFFFFFu);
    // No battle marks from mode 1.
    EXPECT_EQ(GameWork::GetPlayerParam(1).battle, 0);
}

// A battle's preload that no battle takes (the board is left after the transition) goes with the
// board: no loader entry outlives the board and the threads it names.
TEST_F(BattleEntryTest, APreloadThatNoBattleTakesGoesWithTheBoard) {
    auto co = RunTransition(1, [](BoardScene&) { Game::TargetList = {{1, -1, -1, -1, -1}, 1}; });
    ASSERT_NE(co, nullptr);
    EXPECT_GT(Battle::LoaderList::Instance().Count(), 0u) << "the battle's files are being read";
    LeaveBoard();
    EXPECT_EQ(Battle::LoaderList::Instance().Count(), 0u);
}

TEST_F(BattleEntryTest, ModeTwoHidesTheBoardAndEndsAtOnce) {
    int preloads = 0;
    Game::Maker<void(int, const Battle::FighterList&)>::Scope preload(
        Battle::Makers::preload, [&](int, const Battle::FighterList&) { ++preloads; });
    auto co = RunTransition(2);
    ASSERT_NE(co, nullptr);
    EXPECT_EQ(co->steps, 1);
    EXPECT_EQ(preloads, 0);
    QXFramework::Main& main = Game::GameMain::Current()->GetMain();
    for (const auto& order : main.GetObjects2D()) {
        if (order->object != main.GetFlashObject()) {
            EXPECT_EQ(order->object->GetVisible(), 0);
        }
    }
}

// The picture the frame drew is captured into the halves, opaque; the pieces and the panels are
// drawn from the halves in the transition's first frame.
TEST_F(BattleEntryTest, TheCapturedHalvesHoldThePictureAndThePiecesDrawFromThem) {
    const ScreenCapture::Picture known = KnownPicture(Kernel::Graphics::ScreenWidth, Kernel::Graphics::ScreenHeight);
    std::vector<std::uint8_t> shown;
    Kernel::Graphics::Size size{};
    std::srand(1);
    auto co = RunTransition(0, {}, [&](const CountedBattleIn* co) {
        // Until the transition's first step, the picture of the last frame is the known one.
        if (!co || co->steps == 0) ScreenCapture::Write(QXDraw::GetInstance().DrawTarget(), known, 0, known.width);
        if (co && co->steps == 1) Kernel::Graphics::CaptureNextPresent(&shown, &size);
    });
    ASSERT_NE(co, nullptr);
    const ScreenCapture::Picture left = ScreenCapture::Read(Game::CoBattleIn::LeftHalf());
    const ScreenCapture::Picture right = ScreenCapture::Read(Game::CoBattleIn::RightHalf());
    ASSERT_EQ(left.width, known.width / 2);
    ASSERT_EQ(right.width, known.width / 2);
    EXPECT_EQ(left.At(0, 0), kRed);
    EXPECT_EQ(left.At(1, 1), 0xFF123456u) << "made opaque";
    EXPECT_EQ(left.At(left.width - 1, 5), kGreen | 0xFF000000u);
    EXPECT_EQ(right.At(0, 5), kBlue);
    EXPECT_EQ(right.At(right.width - 1, known.height - 1), kBlue);

    for (const auto& group : Game::CoBattleIn::Pieces()->Groups())
        for (const auto& polygon : group.second)
            EXPECT_TRUE(polygon->texture == Game::CoBattleIn::LeftHalf() ||
                        polygon->texture == Game::CoBattleIn::RightHalf());
    // In the first frame the pieces have barely moved: the left of the screen shows the left half.
    ASSERT_EQ(size.width, 1280u);
    const std::uint32_t l = TestSupport::PixelAt(shown, size.width, 320, 360);
    const std::uint32_t r = TestSupport::PixelAt(shown, size.width, 960, 360);
    // (The pieces are drawn shaded: the colour, not its strength, tells the halves apart.)
    const auto red = [](std::uint32_t c) { return c & 0xFF; };
    const auto blue = [](std::uint32_t c) { return (c >> 16) & 0xFF; };
    EXPECT_GT(red(l), 0x20u) << std::hex << l;
    EXPECT_GT(red(l), 3 * blue(l)) << std::hex << l;
    EXPECT_GT(blue(r), 0x20u) << std::hex << r;
    EXPECT_GT(blue(r), 3 * red(r)) << std::hex << r;
}

// The capture of an odd-width picture: both halves get width / 2 columns and the last column is in
// neither.
TEST_F(BattleEntryTest, AnOddWidthLeavesTheLastColumnOut) {
    ASSERT_TRUE(TestSupport::EnterBoard(BoardScene::Idle()));
    constexpr std::uint32_t w = 9, h = 3;
    Kernel::TextureHandle* target = Kernel::Graphics::CreateRenderTarget(w, h, Kernel::FormatFlag::Rgba8);
    ASSERT_NE(target, nullptr);
    ScreenCapture::Picture known = KnownPicture(w, h);
    for (std::uint32_t y = 0; y < h; ++y)
        known.pixels[std::size_t(y) * w + w - 1] = 0xFF00FFFFu; // the odd column: yellow
    ScreenCapture::Write(target, known, 0, w);
    const ScreenCapture::Picture read = ScreenCapture::Read(target);
    ASSERT_EQ(read.width, w);
    EXPECT_EQ(read.pixels, known.pixels);

    // Both halves black first, then the capture.
    const ScreenCapture::Picture black{1280, 720, std::vector<std::uint32_t>(1280 * 720, 0)};
    Game::CoBattleIn::CreateTargets();
    ScreenCapture::Write(Game::CoBattleIn::LeftHalf(), black, 0, 1280);
    ScreenCapture::Write(Game::CoBattleIn::RightHalf(), black, 0, 1280);
    Game::CoBattleIn::CaptureHalves(target);
    const ScreenCapture::Picture l = ScreenCapture::Read(Game::CoBattleIn::LeftHalf());
    const ScreenCapture::Picture r = ScreenCapture::Read(Game::CoBattleIn::RightHalf());
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w / 2; ++x) {
            EXPECT_EQ(l.At(x, y), known.At(x, y) | 0xFF000000u) << x << "," << y;
            EXPECT_EQ(r.At(x, y), known.At(x + w / 2, y) | 0xFF000000u) << x << "," << y;
        }
        EXPECT_EQ(l.At(w / 2, y), 0u) << "the left half ends at width / 2";
        EXPECT_EQ(r.At(w / 2, y), 0u) << "the last column is in neither half";
    }
    Kernel::Graphics::ReleaseRenderTargetLater(target);
}

} // namespace BattleEntryTestLocal
