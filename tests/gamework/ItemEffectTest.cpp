// What the item sequences share, in the running game: the effect paint of draw hook 0 (the shake,
// the piece's after-images, the trail timers, the rising objects and the flying sprites with their
// straight-line mover), the effect-set loader with its loader thread, and the game-flag bit 0x20
// that the item sequences hold cleared while they live.
#include "game/BoardModeFixture.h"

#include "battle/load/LoaderHold.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/MarkObject.h"
#include "framework/display/Object2D.h"
#include "framework/object/FieldMapBase.h"
#include "framework/object/FlashObject.h"
#include "framework/script/Main.h"
#include "game/effects/ObjMoveStep.h"
#include "game/mode/GameFlags.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "gamework/item/Item.h"
#include "gamework/item/ItemSequences.h"
#include "gamework/item/ItemSprite.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/thread/CThread.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace ItemEffectTestLocal {

using GameWork::CoLoadEffectSets;
using GameWork::Item;
using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// A piece that records how it is drawn: position, colour word, colour mode and scale.
class DrawProbe : public QXFramework::Object2D<QXFramework::ConvertSpritePosition> {
public:
    struct Drawn {
        int x, y;
        std::uint32_t colour;
        int mode;
        float scaleX, scaleY;
        bool operator==(const Drawn&) const = default;
    };
    bool Draw() override {
        draws.push_back({GetX(), GetY(), GetColor(), GetShaderKind(), GetScaleX(), GetScaleY()});
        return true;
    }
    std::vector<Drawn> draws;
};

// Puts the effect state and the effect globals back when the test ends.
class EffectStateScope {
public:
    EffectStateScope() : m_saved(Save()) {}
    ~EffectStateScope() {
        Item& item = Item::GetInstance();
        item.effectMode = m_saved.effectMode;
        item.shakePower = m_saved.shakePower;
        item.shakeCount = m_saved.shakeCount;
        item.trailTimer = m_saved.trailTimer;
        item.flyStep = m_saved.flyStep;
        item.pieceImage = m_saved.pieceImage;
        GameWork::EffectSpriteSet = m_saved.effectSpriteSet;
    }
    EffectStateScope(const EffectStateScope&) = delete;
    EffectStateScope& operator=(const EffectStateScope&) = delete;

private:
    struct Saved {
        int effectMode, shakePower, shakeCount;
        decltype(Item::trailTimer) trailTimer;
        Item::FlySteps flyStep;
        decltype(Item::pieceImage) pieceImage;
        int effectSpriteSet;
    };
    static Saved Save() {
        const Item& item = Item::GetInstance();
        return {item.effectMode, item.shakePower, item.shakeCount,          item.trailTimer,
                item.flyStep,    item.pieceImage, GameWork::EffectSpriteSet};
    }
    Saved m_saved;
};

bool Flag20Set() {
    return (Game::GameFlags & Game::Flag::kWaitingForInput) != 0;
}

class ItemEffectTest : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(4).Computer());
        Item& item = Item::GetInstance();
        item.effectMode = 0;
        item.shakePower = 0;
        item.shakeCount = 0;
        item.trailTimer.fill(0);
        item.flyStep.state.fill(-1);
    }

    // The board with the item effects painted by draw hook 0, as the item dispatch installs them.
    std::shared_ptr<BoardScene> EnterBoardWithEffects() {
        auto scene = BoardScene::Steps({[](BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks([](Behaviour::Ptr owner) { Item::GetInstance().DrawEffect(std::move(owner)); },
                           nullptr, nullptr);
        }});
        EXPECT_NE(Enter(scene), nullptr);
        return scene;
    }

    // A scene that starts each loader in turn (after reading the board map) and then stays.
    std::shared_ptr<BoardScene> EnterLoading(std::vector<std::shared_ptr<CoLoadEffectSets>> loaders,
                                             Behaviour::SpriteAnimeList* before) {
        std::vector<BoardScene::Step> steps;
        steps.push_back([before](BoardScene& s) {
            s.ReadMap(0);
            *before = s.GetSpriteAnimes();
        });
        for (const auto& loader : loaders)
            steps.push_back([loader](BoardScene& s) { s.StartCo(loader); });
        auto scene = BoardScene::Steps(std::move(steps));
        EXPECT_NE(Enter(scene), nullptr);
        return scene;
    }

    // Frames until the scene has run all its steps; the loader thread reads at the file thread's
    // pace, while unpaced frames take microseconds: each frame waits for it, and the frame bound
    // only ends a wait that hangs.
    static bool RunUntilFinished(const BoardScene& scene) {
        for (int frame = 0; !scene.Finished() && frame < TestSupport::kLoaderFrames; ++frame) {
            GameHarness::Frame();
            TestSupport::WaitForWorkers();
        }
        return scene.Finished();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            GameHarness::Frame();
    }

    EffectStateScope effectState;
};

// Mode 5: the board shakes by strength / 8 across and strength / 16 down in cycles of six frames
// that add up to nothing; the strength falls by 1 at the end of every cycle, and the frame that
// finds it at 0 ends the mode.
TEST_F(ItemEffectTest, TheShakeWeakensEverySixFramesAndEndsItsModeAtStrengthZero) {
    auto scene = EnterBoardWithEffects();
    QXFramework::Main* main = scene->GetMain();
    ASSERT_TRUE(main && main->GetFieldMap());
    const auto& map = *main->GetFieldMap();
    const int x0 = map.GetX(), y0 = map.GetY();
    Item& item = Item::GetInstance();
    item.shakePower = 16;
    item.effectMode = 5;

    const int cycle[6][2] = {{-2, -1}, {-2, 1}, {0, 0}, {2, -1}, {2, 1}, {0, 0}};
    for (const auto& at : cycle) {
        GameHarness::Frame();
        EXPECT_EQ(map.GetX() - x0, at[0]);
        EXPECT_EQ(map.GetY() - y0, at[1]);
    }
    EXPECT_EQ(item.shakePower, 15);
    Frames(90);
    EXPECT_EQ(item.shakePower, 0);
    EXPECT_EQ(item.effectMode, 5);
    GameHarness::Frame();
    EXPECT_EQ(item.effectMode, 0);
    EXPECT_EQ(map.GetX(), x0);
    EXPECT_EQ(map.GetY(), y0);
}

// Mode 8: the acting player's piece is hidden and drawn through one-frame sprites, picture 0 and
// each after-image whose timer runs, with its own position, tint (colour mode 2) and scale; the
// piece is put back after each draw. An after-image loses 6 of red and green a frame (never below
// 0 on the screen) until its timer runs out.
TEST_F(ItemEffectTest, PieceImagesDrawTheHiddenPieceTintedAndTheirAfterImagesFadeUntilTheirTimersRunOut) {
    auto scene = EnterBoardWithEffects();
    QXFramework::Main* main = scene->GetMain();
    ASSERT_NE(main, nullptr);
    auto piece = QXFramework::CreateObject<DrawProbe>();
    piece->SetPosition(5, 6);
    main->AddMainObject(piece, GameWork::World().currentPlayer, 3);
    Item& item = Item::GetInstance();
    item.pieceImage[0] = {10, 20, 128, 128, 128, 0, 4096, 4096};
    item.pieceImage[1] = {30, 40, 128, 4, 200, 0, 8192, 2048};
    item.trailTimer[1] = 2;
    item.effectMode = 8;
    GameHarness::Frame();
    piece->draws.clear();

    using D = DrawProbe::Drawn;
    GameHarness::Frame();
    std::sort(piece->draws.begin(), piece->draws.end(), [](const D& a, const D& b) { return a.x < b.x; });
    EXPECT_EQ(piece->draws,
              (std::vector<D>{{10, 20, 0xFF808080u, 2, 1.0f, 1.0f}, {30, 40, 0xFFC8007Au, 2, 2.0f, 0.5f}}))
        << "the second frame: the after-image faded once, its green below 0 is drawn as 0";
    EXPECT_EQ(item.trailTimer[1], 0);
    EXPECT_EQ(item.pieceImage[1].red, 116);
    EXPECT_EQ(item.pieceImage[1].green, -8);
    EXPECT_EQ(item.pieceImage[1].blue, 200);
    EXPECT_EQ(piece->GetVisible(), 0);
    EXPECT_EQ((D{piece->GetX(), piece->GetY(), piece->GetColor(), piece->GetShaderKind(), piece->GetScaleX(),
                 piece->GetScaleY()}),
              (D{5, 6, 0xFFFFFFFFu, 0, 1.0f, 1.0f}))
        << "the piece is put back after each sprite";

    piece->draws.clear();
    GameHarness::Frame();
    EXPECT_EQ(piece->draws.size(), 1u) << "the after-image's timer has run out";
    EXPECT_EQ(item.pieceImage[1].red, 116);
    for (const auto& order : main->GetObjects2D())
        EXPECT_EQ(dynamic_cast<Item::Sprite*>(order->object.get()), nullptr) << "a sprite lasts one frame";
}

// Mode 4 counts the trail timers down and hides the object of a timer that has run out; mode 10
// lifts objects 350-354 by 2 a frame and hides one that has risen above -130.
TEST_F(ItemEffectTest, TrailObjectsHideWhenTheirTimersRunOutAndRisingObjectsAboveTheTop) {
    auto scene = EnterBoardWithEffects();
    Item& item = Item::GetInstance();
    const auto trail0 = scene->CreateMarkObject(351, 0, 0, 0, 1);
    const auto trail1 = scene->CreateMarkObject(352, 0, 0, 0, 1);
    item.trailTimer[0] = 2;
    item.effectMode = 4;
    std::vector<std::vector<int>> shown;
    for (int frame = 0; frame < 3; ++frame) {
        GameHarness::Frame();
        shown.push_back({trail0->GetVisible(), trail1->GetVisible(), item.trailTimer[0]});
    }
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{1, 0, 1}, {1, 0, 0}, {0, 0, 0}}));

    const auto rising = scene->CreateMarkObject(350, 0, 7, -126, 1);
    const auto other = scene->CreateMarkObject(355, 0, 7, 0, 1);
    item.effectMode = 10;
    std::vector<std::vector<int>> rose;
    for (int frame = 0; frame < 3; ++frame) {
        GameHarness::Frame();
        rose.push_back({rising->GetY(), rising->GetVisible()});
    }
    EXPECT_EQ(rose, (std::vector<std::vector<int>>{{-128, 1}, {-130, 1}, {-132, 0}}));
    EXPECT_EQ(other->GetY(), 0);
    EXPECT_EQ(other->GetVisible(), 1);
}

// Mode 7 sends sprite 360 + i to its target with the straight-line mover: from (0, -8) to
// (234, 50) with step 6 the first frame moves to (6, -7), and the sprite arrives in the 39th frame,
// when its state becomes -1. The mover leaves a missing sprite and one at its target alone.
TEST_F(ItemEffectTest, FlyingSpritesReachTheirTargetsOnTheStraightLineMover) {
    auto scene = EnterBoardWithEffects();
    Item& item = Item::GetInstance();
    const auto sprite = scene->CreateMarkObject(360, 0, 0, -8, 1);
    item.flyStep.x[0] = 234;
    item.flyStep.y[0] = 50;
    item.flyStep.step[0] = 6;
    item.flyStep.state[0] = 0;
    item.effectMode = 7;
    GameHarness::Frame();
    EXPECT_EQ(sprite->GetX(), 6);
    EXPECT_EQ(sprite->GetY(), -7);
    Frames(37);
    EXPECT_EQ(item.flyStep.state[0], 0) << "still on its way after 38 frames";
    GameHarness::Frame();
    EXPECT_EQ(item.flyStep.state[0], -1);
    EXPECT_EQ(sprite->GetX(), 234);
    EXPECT_EQ(sprite->GetY(), 50);

    EXPECT_EQ(Game::ObjMoveStep(360, 234, 50, 6, *scene), -1) << "already at the target";
    EXPECT_EQ(sprite->GetX(), 234);
    EXPECT_EQ(Game::ObjMoveStep(361, 0, 0, 6, *scene), -1) << "no sprite 361";
}

// The loader reads the files on its own thread while the board runs on and darkens; the sprite-set
// list is not touched until the thread has ended, and then the sets come after the ones the list
// had, in the order of the names. At the end the effect erases every set it loaded.
TEST_F(ItemEffectTest, TheLoaderAppendsItsSetsAfterItsThreadHasEndedAndErasesThemAll) {
    ASSERT_NE(Kernel::g_Thread, nullptr) << "the loader would read on the game thread";
    auto readerThread = std::make_shared<std::atomic<std::uint64_t>>(0);
    Battle::LoaderHold held({GameWork::kEffectSetLoadHold});
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope reader(
        GameWork::readEffectFile, [readerThread](const std::string& path) {
            *readerThread = Kernel::CThread::GetCurrentId();
            return QX2D::ReadResource(path);
        });
    auto loader = CoLoadEffectSets::Create("Read F_EF_22", {"EFFECT02_00.spranm", "EFFECT22_00.spranm"});
    Behaviour::SpriteAnimeList before;
    auto scene = EnterLoading({loader}, &before);
    ASSERT_FALSE(before.empty());

    Frames(10);
    EXPECT_EQ(scene->GetSpriteAnimes(), before) << "the list is untouched while the thread reads";
    EXPECT_EQ(loader->First(), -1);
    EXPECT_NE(scene->GetMain()->GetFlashObject()->GetSubFade().GetCurrent(), 0u)
        << "the field darkens meanwhile";
    held.Release();
    ASSERT_TRUE(RunUntilFinished(*scene)) << "the effect sets did not load";

    const auto& list = scene->GetSpriteAnimes();
    ASSERT_EQ(list.size(), before.size() + 2);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), list.begin()));
    EXPECT_EQ(loader->First(), int(before.size()));
    EXPECT_EQ(GameWork::EffectSpriteSet, loader->First());
    ASSERT_TRUE(list[before.size()] && list[before.size() + 1]);
    EXPECT_TRUE(list[before.size()]->HasSequence(5) && !list[before.size()]->HasSequence(15))
        << "EFFECT02 first";
    EXPECT_TRUE(list[before.size() + 1]->HasSequence(15)) << "EFFECT22 second";
    EXPECT_NE(readerThread->load(), 0u);
    EXPECT_NE(readerThread->load(), Kernel::CThread::GetCurrentId()) << "read on the loader thread";

    loader->EraseSets(*scene);
    EXPECT_EQ(scene->GetSpriteAnimes(), before);
}

// The loader prepares each set's picture on its thread: the sets it appends show the same textures
// (size and pixels) as sets made from their files on the game thread. A set with uncompressed pixels
// holds them by a share of its file's bytes, which stay while the texture does and go with it; a
// PNG set holds its decode, and its file goes when the load ends.
TEST_F(ItemEffectTest, SetsPreparedOnTheLoaderThreadShowTheTexturesOfTheirFiles) {
    struct Case {
        const char* name;
        bool keepsFile;
    };
    const std::vector<Case> cases{{"EFFECT08_00.spranm", true}, {"EFFECT20_00.spranm", false}};
    auto files = std::make_shared<std::vector<std::pair<std::string, std::weak_ptr<void>>>>();
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope reader(
        GameWork::readEffectFile, [files](const std::string& path) {
            QX2D::ResourceBytes bytes = QX2D::ReadResource(path);
            files->emplace_back(path, bytes.owner);
            return bytes;
        });
    std::vector<std::string> names;
    for (const Case& c : cases)
        names.emplace_back(c.name);
    auto loader = CoLoadEffectSets::Create("Read F_EF_08", names);
    Behaviour::SpriteAnimeList before;
    auto scene = EnterLoading({loader}, &before);
    ASSERT_TRUE(RunUntilFinished(*scene)) << "the effect sets did not load";
    ASSERT_EQ(scene->GetSpriteAnimes().size(), before.size() + cases.size());
    ASSERT_EQ(files->size(), cases.size());
    Frames(2);

    const auto picture = [](const QX2D::SpriteAnime& set) {
        Kernel::Graphics::Size size{};
        Kernel::Graphics::GetTextureSize(&size, set.texture->texture);
        return std::tuple(size.width, size.height, Kernel::Graphics::ReadPixels(set.texture->texture));
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& set = scene->GetSpriteAnimes()[before.size() + i];
        const auto made = QX2D::SpriteAnime::Create(Item::EffectPath(cases[i].name).c_str());
        ASSERT_TRUE(set && set->texture && made && made->texture);
        EXPECT_EQ(picture(*set), picture(*made));
        EXPECT_GT(std::get<0>(picture(*set)), 0u);
        EXPECT_EQ((*files)[i].first, Item::EffectPath(cases[i].name).c_str());
        EXPECT_EQ(!(*files)[i].second.expired(), cases[i].keepsFile) << "the file's bytes held";
    }

    loader->EraseSets(*scene);
    LeaveBoard();
    for (const auto& [path, bytes] : *files)
        EXPECT_TRUE(bytes.expired()) << path << " outlived its texture";
}

// On the null devices the game thread waits for the reader's end, so a load takes the same frames
// however long the file system takes: a reader slowed down as on a busy machine changes nothing.
TEST_F(ItemEffectTest, ALoadTakesTheSameFramesHoweverSlowTheReaderIs) {
    ASSERT_NE(Kernel::g_Thread, nullptr) << "the loader would read on the game thread";
    const auto framesWith = [this](std::chrono::milliseconds delay) {
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope slow(
            GameWork::readEffectFile, [delay](const std::string& path) {
                std::this_thread::sleep_for(delay);
                return QX2D::ReadResource(path);
            });
        auto loader = CoLoadEffectSets::Create("Read F_EF_22", {"EFFECT02_00.spranm", "EFFECT22_00.spranm"});
        Behaviour::SpriteAnimeList before;
        auto scene = EnterLoading({loader}, &before);
        int frames = 0;
        for (; scene && !scene->Finished() && frames < TestSupport::kLoaderFrames; ++frames)
            GameHarness::Frame();
        EXPECT_TRUE(scene && scene->Finished()) << "the effect sets did not load";
        EXPECT_EQ(loader->First(), int(before.size()));
        LeaveBoard();
        return frames;
    };
    const int quick = framesWith(std::chrono::milliseconds(0));
    EXPECT_EQ(framesWith(std::chrono::milliseconds(40)), quick);
}

// A file that is missing is reported with its path and leaves its entry empty, so that the other
// sets keep their places; the load still ends.
TEST_F(ItemEffectTest, AMissingEffectFileIsReportedAndLeavesAnEmptyEntry) {
    EXPECT_EQ(std::string(Item::EffectPath("EFFECT22_00.spranm").c_str()),
              "/Field/Effect/EFFECT22_00.spranm");
    auto loader =
        CoLoadEffectSets::Create("Read F_EF_99", {"EFFECT99_00.spranm", "EFFECT22_00.spranm"}, false);
    Behaviour::SpriteAnimeList before;
    testing::internal::CaptureStderr();
    auto scene = EnterLoading({loader}, &before);
    const bool finished = RunUntilFinished(*scene);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(finished) << "the effect sets did not load";

    EXPECT_NE(errors.find("effect set /Field/Effect/EFFECT99_00.spranm is not loaded"), std::string::npos)
        << errors;
    EXPECT_EQ(loader->Missing(), std::vector<std::string>{"EFFECT99_00.spranm"});
    const auto& list = scene->GetSpriteAnimes();
    ASSERT_EQ(list.size(), before.size() + 2);
    EXPECT_EQ(list[before.size()], nullptr);
    EXPECT_NE(list[before.size() + 1], nullptr);
    loader->EraseSets(*scene);
    EXPECT_EQ(scene->GetSpriteAnimes(), before);
}

// Two effects that load one after the other and end in the order they started: each erases its
// own sets, also when the list has changed under it since its load.
TEST_F(ItemEffectTest, EachEffectErasesExactlyItsOwnSets) {
    auto outer = CoLoadEffectSets::Create("Read F_EF_22", {"EFFECT22_00.spranm"}, false);
    auto inner =
        CoLoadEffectSets::Create("Read F_EF_02", {"EFFECT02_00.spranm", "EFFECT22_00.spranm"}, false);
    Behaviour::SpriteAnimeList before;
    auto scene = EnterLoading({outer, inner}, &before);
    ASSERT_TRUE(RunUntilFinished(*scene)) << "the effect sets did not load";
    const Behaviour::SpriteAnimeList loaded = scene->GetSpriteAnimes();
    ASSERT_EQ(loaded.size(), before.size() + 3);

    outer->EraseSets(*scene);
    Behaviour::SpriteAnimeList expected = before;
    expected.insert(expected.end(), loaded.end() - 2, loaded.end());
    EXPECT_EQ(scene->GetSpriteAnimes(), expected);
    inner->EraseSets(*scene);
    EXPECT_EQ(scene->GetSpriteAnimes(), before);
    inner->EraseSets(*scene);
    EXPECT_EQ(scene->GetSpriteAnimes(), before) << "a second erase does nothing";
}

// An item sequence holds bit 0x20 cleared from its start to its end and then puts back what it
// found; the Trap Dodger, the Hungry Homer and the trap status leave the bit and its stack alone.
TEST_F(ItemEffectTest, ItemSequencesClearBit20WhileTheyRunAndPutItBack) {
    bool clearDuring = false, setAfter = false, keptDuring = false, keptAfter = false, markerOnTop = false;
    auto scene = BoardScene::Steps({
        [&](BoardScene& s) {
            Game::SetFlag20(false);
            Item::GetInstance().crystal(3, s.shared_from_this());
            clearDuring = !Flag20Set();
        },
        [&](BoardScene& s) {
            setAfter = Flag20Set();
            // A marker on the stack: the bit was clear before it.
            Game::SetFlag20(true);
            Game::PushFlag20(false);
            Item& item = Item::GetInstance();
            item.TrapStatus(s.shared_from_this());
            item.Yokerunn(s.shared_from_this());
            item.Mogumogu(s.shared_from_this());
            keptDuring = Flag20Set();
        },
        [&](BoardScene&) {
            keptAfter = Flag20Set();
            Game::PopFlag20();
            markerOnTop = !Flag20Set();
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    // The Hungry Homer's own sequence plays for a few hundred frames and ends with a line that the
    // person at the keyboard reads on.
    Hold({{4, 0x10}});
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 1000, "the sequences to end");
    EXPECT_TRUE(clearDuring);
    EXPECT_TRUE(setAfter);
    EXPECT_TRUE(keptDuring);
    EXPECT_TRUE(keptAfter);
    EXPECT_TRUE(markerOnTop) << "the stack is as it was";
}

// Every sequence's coroutine is made with its flag effect; nested ones restore the bit in the
// reverse order of their making, so the bit stays clear until the outer one has gone.
TEST_F(ItemEffectTest, EverySequenceMakesItsFlagEffectAndNestedOnesRestoreInReverseOrder) {
    using GameWork::ItemSequences::Sequence;
    for (int n = int(Sequence::kKaihukuzai); n <= int(Sequence::kEngel); ++n) {
        const auto sequence = Sequence(n);
        const bool keeps = sequence == Sequence::kTrapStatus || sequence == Sequence::kYokerunn ||
                           sequence == Sequence::kMogumogu;
        Game::SetFlag20(false);
        auto co = GameWork::ItemSequences::make(sequence, 0, 0);
        EXPECT_EQ(Flag20Set(), keeps) << "sequence " << n;
        co.reset();
        EXPECT_TRUE(Flag20Set()) << "sequence " << n;
    }

    Game::SetFlag20(false);
    auto outer = GameWork::ItemSequences::make(Sequence::kConcent, 192, 0);
    auto inner = GameWork::ItemSequences::make(Sequence::kTosebon, 0, 0);
    inner.reset();
    EXPECT_FALSE(Flag20Set()) << "the outer effect still runs";
    outer.reset();
    EXPECT_TRUE(Flag20Set());
}

} // namespace ItemEffectTestLocal
