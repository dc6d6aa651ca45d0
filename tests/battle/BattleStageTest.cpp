// The 49 battle stages built from the generated data on the null graphics device, in a real Main:
// their classes, backgrounds, models, sprites and snow; the panorama, the sprite anchors, the
// rolling sea, the bubbles and the snow stepped frame by frame; files that are missing or damaged;
// and the stage and music that the board's battle entry chooses in the running game.
#include "game/BoardModeFixture.h"

#include "battle/flow/BattleScene.h"
#include "battle/rules/state/BattleGlobals.h"
#include "battle/rules/state/BattleState.h"
#include "battle/stage/BattleMap.h"
#include "battle/stage/BattleMapSnow.h"
#include "battle/stage/BattleMapSnowObject.h"
#include "battle/stage/BattleMap_BGANIME.h"
#include "battle/stage/BattleMap_SEA.h"
#include "battle/stage/BattleMap_SUBMARINE.h"
#include "battle/stage/SubmarineBubble.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWords.h"
#include "game/mode/GameFlags.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Model.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "graphics_core/draw/ModelVertex.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/app/Application.h"
#include "kernel/graphics/Graphics.h"
#include "support/GameRun.h"
#include "support/ScopedValue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BattleStageTestLocal {

using Battle::BattleMap;

enum class Kind { Plain, Anime, Submarine, Sea };

Kind KindOf(int stage) {
    const std::set<int> anime{2, 7, 26, 27, 28, 44}, sea{20, 43, 46, 47, 48};
    if (anime.count(stage)) return Kind::Anime;
    if (stage == 17) return Kind::Submarine;
    return sea.count(stage) ? Kind::Sea : Kind::Plain;
}

bool Snowy(int stage) {
    return std::set<int>{6, 21, 24, 25, 28, 31, 34, 48}.count(stage) != 0;
}

class BattleStage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }

    void TearDown() override {
        main.ClearStage();
        main.ClearObjects3D();
    }

    QX3D::Camera& Camera() { return *Draw::SceneDrawLayer::CameraOf(main.GetCamera()); }
    // Main's camera at the eye, looking toward yaw degrees about the vertical axis (0 along +z).
    void Look(float yawDegrees, std::array<float, 4> eye = {0, 0, 0, 1}) {
        const float yaw = yawDegrees * 3.14159265f / 180.0f;
        QX3D::Camera& c = Camera();
        c.eye = eye;
        c.target = {eye[0] + 1000.0f * std::sin(yaw), eye[1], eye[2] + 1000.0f * std::cos(yaw), 1};
        c.flags |= QX3D::Camera::RebuildView;
        c.Update();
    }
    std::shared_ptr<BattleMap> Install(int stage) {
        std::shared_ptr<BattleMap> map = BattleMap::Create(stage);
        if (map) main.SetStage(map);
        return map;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            main.Draw();
    }
    template <class T> int Count3D() const {
        int n = 0;
        for (const auto& order : main.GetObjects3D())
            n += dynamic_cast<T*>(order->object.get()) ? 1 : 0;
        return n;
    }

    QXFramework::Main main;
};

TEST_F(BattleStage, EveryStageIsBuiltFromTheGeneratedDataAsItsStageCallsFor) {
    testing::internal::CaptureStderr();
    const std::shared_ptr<BattleMap> zero = BattleMap::Create(0);
    for (int stage = 0; stage < 49; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        const std::shared_ptr<BattleMap> map = BattleMap::Create(stage);
        ASSERT_NE(map, nullptr);
        const int built = stage == 45 ? 0 : stage;
        EXPECT_EQ(map->Stage(), built);
        EXPECT_EQ(map->drawFlags, 3);
        ASSERT_NE(map->Background(), nullptr);
        EXPECT_EQ(map->Background()->GetPixelSize().first, 3072u) << "one turn of the camera";
        ASSERT_NE(map->Model(), nullptr);
        EXPECT_EQ(map->Model()->data->id, built + 206);
        EXPECT_EQ(map->Snow() != nullptr, Snowy(built));
        if (map->Snow()) {
            EXPECT_NE(map->Snow()->Dictionary(), nullptr);
        }
        switch (KindOf(built)) {
        case Kind::Anime: {
            auto* anime = dynamic_cast<Battle::BattleMap_BGANIME*>(map.get());
            ASSERT_NE(anime, nullptr);
            ASSERT_NE(anime->Player(), nullptr);
            EXPECT_TRUE(anime->Player()->playing && anime->Player()->loop);
            EXPECT_GT(anime->HalfSpriteWidth(), 0);
            break;
        }
        case Kind::Submarine: {
            auto* sub = dynamic_cast<Battle::BattleMap_SUBMARINE*>(map.get());
            ASSERT_NE(sub, nullptr);
            EXPECT_NE(sub->BubbleAnime(), nullptr);
            EXPECT_EQ(sub->Countdown(), 1);
            break;
        }
        case Kind::Sea:
            EXPECT_NE(dynamic_cast<Battle::BattleMap_SEA*>(map.get()), nullptr);
            break;
        case Kind::Plain: {
            const BattleMap& plain = *map;
            EXPECT_EQ(typeid(plain), typeid(BattleMap));
            break;
        }
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(BattleMap::Create(45)->Background()->CellCount(), zero->Background()->CellCount());
    EXPECT_EQ(Battle::BattleMap_BGANIME::AnchorsOf(28).size(), 1u);
}

TEST_F(BattleStage, EveryStageStepsItsFramesInAMain) {
    for (int stage = 0; stage < 49; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        const std::shared_ptr<BattleMap> map = Install(stage);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetStageMain(), &main);
        Look(float(stage * 7));
        Frames(3);
        main.ClearStage();
        main.ClearObjects3D();
    }
}

TEST_F(BattleStage, ThePanoramaFollowsTheCameraAndTheSpriteStaysOnItsAnchor) {
    auto map = std::dynamic_pointer_cast<Battle::BattleMap_BGANIME>(Install(28));
    ASSERT_NE(map, nullptr);
    Look(0);
    const int h = map->HalfSpriteWidth();
    const std::uint32_t frameBefore = map->Player()->frame;
    const std::int32_t timeBefore = map->Player()->time;
    const Battle::StageScrollPosition s = map->DrawBackground(Camera());
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 768);
    ASSERT_EQ(map->LastPlaced().size(), 1u);
    EXPECT_EQ(map->LastPlaced()[0].x, 1200);
    EXPECT_EQ(map->LastPlaced()[0].y, 1056 - 768);
    EXPECT_TRUE(map->Player()->frame != frameBefore || map->Player()->time != timeBefore) << "stepped";

    // Turned a quarter: the anchor scrolls 768 pixels to the left.
    Look(90);
    EXPECT_EQ(map->DrawBackground(Camera()).x, 768);
    ASSERT_EQ(map->LastPlaced().size(), 1u);
    EXPECT_EQ(map->LastPlaced()[0].x, 1200 - 768);
    // Turned so far that the anchor is off the screen on both sides.
    Look(270);
    EXPECT_EQ(map->DrawBackground(Camera()).x, 2304);
    EXPECT_TRUE(map->LastPlaced().empty()) << "1200 - 2304 + 3072 - " << h << " reaches past the screen";
    // Half a sprite across the left edge it is still drawn; a whole sprite out it is not.
    Look((float(1200 + h - 1) + 0.5f) * 360.0f / 3072.0f);
    EXPECT_EQ(map->DrawBackground(Camera()).x, 1200 + h - 1);
    EXPECT_EQ(map->LastPlaced().size(), 1u);
    Look((float(1200 + h + 1) + 0.5f) * 360.0f / 3072.0f);
    EXPECT_EQ(map->DrawBackground(Camera()).x, 1200 + h + 1);
    EXPECT_TRUE(map->LastPlaced().empty());
}

TEST_F(BattleStage, AnAnchorJustLeftOfTheScreenIsDrawnAgainOnePanoramaToTheRight) {
    auto map = std::dynamic_pointer_cast<Battle::BattleMap_BGANIME>(Install(2));
    ASSERT_NE(map, nullptr);
    const int h = map->HalfSpriteWidth();
    // Scrolled to 2972: the anchor at 192 lies 2780 left of the screen; its copy at 292 is on it.
    // The anchor at 2496 (476 left of the screen) is neither on the screen nor is its copy (2596).
    Look(2972.5f * 360.0f / 3072.0f);
    const Battle::StageScrollPosition s = map->DrawBackground(Camera());
    ASSERT_EQ(s.x, 2972);
    std::vector<int> xs;
    for (const auto& a : map->LastPlaced())
        xs.push_back(a.x);
    EXPECT_EQ(xs, std::vector<int>({192 - 2972 + 3072, 768 - 2972 + 3072}));
    for (const auto& a : map->LastPlaced())
        EXPECT_EQ(a.y, 912 - 768);
    EXPECT_LT(768 - 2972 + 3072 - h, 1280) << "the second copy reaches into the screen";
}

// The battle's cameras stand within 5000 units of the stage's middle, from 3000 units above the
// floor to 700 below it (shots from under the fighters), and the fighters stand and move between
// their home places. No object of a stage's model may come between such a camera and a fighter: a
// stage box in front of the fighters filled half the screen. The floor is the one object a camera
// below it would look through, so it must be a single face seen from above only (culled from below).
TEST_F(BattleStage, NoStageObjectStandsBetweenABattleCameraAndTheFighters) {
    struct Box {
        std::array<float, 3> low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    };
    // Whether the segment from a to b passes through the box (slab test).
    const auto crosses = [](const std::array<float, 3>& a, const std::array<float, 3>& b, const Box& box) {
        float t0 = 0.0f, t1 = 1.0f;
        for (std::size_t k = 0; k < 3; ++k) {
            const float d = b[k] - a[k];
            if (std::fabs(d) < 1e-6f) {
                if (a[k] < box.low[k] || a[k] > box.high[k]) return false;
                continue;
            }
            float lo = (box.low[k] - a[k]) / d, hi = (box.high[k] - a[k]) / d;
            if (lo > hi) std::swap(lo, hi);
            t0 = std::max(t0, lo);
            t1 = std::min(t1, hi);
            if (t0 > t1) return false;
        }
        return true;
    };
    std::vector<std::array<float, 3>> fighters;
    for (const auto& [x, z] :
         std::vector<std::pair<float, float>>{{-600, 0}, {600, 0}, {-1000, 300}, {1000, 300}, {0, 0}})
        for (float y : {-10.0f, -350.0f, -700.0f})
            fighters.push_back({x, y, z});
    std::vector<std::array<float, 3>> eyes;
    for (float r = 0.0f; r <= 5000.0f; r += 500.0f)
        for (int a = 0; a < 24; ++a)
            for (float y : {-3000.0f, -1000.0f, -200.0f, 700.0f})
                eyes.push_back({r * std::sin(float(a) * 0.2617994f), y, r * std::cos(float(a) * 0.2617994f)});

    for (int stage = 0; stage < 49; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        const std::shared_ptr<BattleMap> map = BattleMap::Create(stage);
        ASSERT_TRUE(map && map->Model());
        std::vector<Box> objects(map->Model()->data->objects.size());
        std::vector<bool> seenFromAboveOnly(objects.size(), true);
        map->Model()->data->ForEachPrimitive([&](QX3D::ModelData::Primitive& batch, std::size_t object) {
            const Kernel::CMatrix& matrix = map->Model()->data->objects[object].matrix;
            const auto* v =
                static_cast<const QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(batch.buffer));
            if (!v) return;
            seenFromAboveOnly[object] = seenFromAboveOnly[object] && batch.culling != 0;
            Box& box = objects[object];
            for (std::uint32_t i = 0; i < batch.vertexCount; ++i) {
                const std::array<float, 3> p{v[i].x + matrix.m[3][0], v[i].y + matrix.m[3][1],
                                             v[i].z + matrix.m[3][2]};
                seenFromAboveOnly[object] = seenFromAboveOnly[object] && v[i].ny < 0.0f;
                for (std::size_t k = 0; k < 3; ++k)
                    box.low[k] = std::min(box.low[k], p[k]), box.high[k] = std::max(box.high[k], p[k]);
            }
            Kernel::Graphics::UnlockBufferAddress(batch.buffer);
        });
        int floors = 0;
        std::vector<Box> boxes;
        for (std::size_t object = 0; object < objects.size(); ++object) {
            const Box& box = objects[object];
            if (box.low[1] == 0.0f && box.high[1] == 0.0f) {
                ++floors;
                EXPECT_TRUE(seenFromAboveOnly[object]) << "the floor is seen from below";
            } else {
                EXPECT_LE(box.high[1], 0.0f) << "object " << object << " reaches under the floor";
                boxes.push_back(box);
            }
        }
        EXPECT_EQ(floors, 1);
        int blocked = 0;
        for (const auto& eye : eyes)
            for (const auto& fighter : fighters)
                for (const Box& box : boxes)
                    blocked += crosses(eye, fighter, box) ? 1 : 0;
        EXPECT_EQ(blocked, 0) << "camera places that look at a fighter through a stage object";
    }
}

TEST_F(BattleStage, TheSeaRollsOnceEvery360FramesAndTheDrawFlagsHideTheStage) {
    auto map = std::dynamic_pointer_cast<Battle::BattleMap_SEA>(Install(48));
    ASSERT_NE(map, nullptr);
    Frames(90);
    EXPECT_EQ(map->Angle(), 90.0f);
    EXPECT_FLOAT_EQ(map->Model()->coordinate[0].rotation[2], 1.0f);
    Frames(360 + 30);
    EXPECT_EQ(map->Angle(), 120.0f);
    EXPECT_FLOAT_EQ(map->Model()->coordinate[0].rotation[2], std::sin(120.0f * 3.14159265f / 180.0f));
    EXPECT_EQ(map->Model()->coordinate[0].rotation[0], 0.0f);

    // Hidden by a battle effect: the roll starts again, and neither the model nor the snow moves.
    map->drawFlags = 0;
    map->Model()->lastMode = -1;
    const int vertices = map->Snow()->VertexCount();
    const float y = map->Snow()->Clusters()[0]->y;
    Frames(5);
    EXPECT_EQ(map->Angle(), 0.0f);
    EXPECT_EQ(map->Model()->lastMode, -1) << "the model was drawn";
    EXPECT_EQ(map->Snow()->Clusters()[0]->y, y);
    EXPECT_EQ(map->Snow()->VertexCount(), vertices);
    map->drawFlags = 3;
    Frames(1);
    EXPECT_EQ(map->Angle(), 1.0f);
    EXPECT_NE(map->Model()->lastMode, -1);
}

TEST_F(BattleStage, TheFirstBubbleRisesOnTheFirstFrameAndOneEverySixtyAfter) {
    std::srand(3);
    auto map = std::dynamic_pointer_cast<Battle::BattleMap_SUBMARINE>(Install(17));
    ASSERT_NE(map, nullptr);
    using Bubble = Battle::BattleMap_SUBMARINE::Bubble;
    Frames(1);
    ASSERT_EQ(Count3D<Bubble>(), 1);
    std::weak_ptr<QXFramework::Object> first = main.GetObjects3D().front()->object;
    const auto* bubble = dynamic_cast<const Bubble*>(first.lock().get());
    ASSERT_NE(bubble, nullptr);
    for (float c : {bubble->Position()[0], bubble->Position()[2]}) {
        EXPECT_GE(c, -1024.0f);
        EXPECT_LE(c, 1023.0f);
    }
    EXPECT_EQ(bubble->Position()[1], 0.0f);
    Frames(59);
    EXPECT_EQ(Count3D<Bubble>(), 1);
    EXPECT_EQ(bubble->Phase(), 1) << "appeared, now rising";
    EXPECT_LT(bubble->Position()[1], 0.0f);
    Frames(1);
    EXPECT_EQ(Count3D<Bubble>(), 2);
    // It rises 10 units a frame and ends at 1000 up.
    Frames(120);
    EXPECT_TRUE(first.expired());
    EXPECT_LE(Count3D<Bubble>(), 3);
    EXPECT_GE(Count3D<Bubble>(), 2);
    // A stage without a Main makes none.
    main.ClearStage();
    main.ClearObjects3D();
    for (int i = 0; i < 70; ++i)
        map->DrawModel(Camera());
    EXPECT_EQ(Count3D<Bubble>(), 0);
}

TEST_F(BattleStage, SnowFallsDriftsWithTheWindAndStartsAgainUpwind) {
    std::srand(5);
    std::shared_ptr<BattleMap> map = Install(6);
    ASSERT_NE(map, nullptr);
    Battle::BattleMapSnow& snow = *map->Snow();
    ASSERT_EQ(snow.Clusters().size(), 16u);
    for (const auto& c : snow.Clusters()) {
        EXPECT_EQ(c->y, -1000.0f);
        EXPECT_GE(c->x, -2048.0f);
        EXPECT_LE(c->x, -1025.0f);
        EXPECT_GE(c->fallSpeed, 2.0f);
        EXPECT_LE(c->fallSpeed, 5.0f);
    }
    Look(0);
    Frames(1);
    ASSERT_EQ(Count3D<Battle::BattleMapSnow::SnowObject>(), 1);
    EXPECT_EQ(snow.DrawnInto(), &main);
    EXPECT_EQ(snow.VertexCount(), 382);
    // The flakes are in view space; the camera at the origin looking along +z leaves x unchanged
    // up to the view's handedness. Each flake is a 12-unit square; the joining vertices repeat the
    // last corner of one flake and the first of the next.
    const auto& v = snow.Vertices();
    EXPECT_FLOAT_EQ(std::fabs(v[2].x - v[0].x), 12.0f);
    EXPECT_FLOAT_EQ(std::fabs(v[1].y - v[0].y), 12.0f);
    for (int i = 6; i + 4 < 382; i += 6) {
        EXPECT_EQ(v[std::size_t(i - 2)].x, v[std::size_t(i - 3)].x);
        EXPECT_EQ(v[std::size_t(i - 1)].z, v[std::size_t(i)].z);
    }

    // One cluster falls below the floor, one leaves the box in the wind: both start again at the
    // top, upwind, and write nothing that frame.
    snow.SetWind(7.0f, 0.0f, 7.0f, 0.0f);
    snow.Clusters()[0]->y = -1.0f;
    snow.Clusters()[1]->x = 2999.0f;
    Frames(1);
    EXPECT_EQ(snow.VertexCount(), 382 - 2 * 24);
    for (int k : {0, 1}) {
        EXPECT_EQ(snow.Clusters()[std::size_t(k)]->y, -1000.0f);
        EXPECT_LE(snow.Clusters()[std::size_t(k)]->x, -1025.0f - 1024.0f);
    }
    Frames(1);
    EXPECT_EQ(snow.VertexCount(), 382);
    // The wind grows toward a larger target by a sixtieth of it a frame, and never falls back.
    snow.SetWind(1.0f, 0.0f, 3.0f, -6.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(snow.Wind()[0], 1.05f);
    EXPECT_FLOAT_EQ(snow.Wind()[2], -0.1f);
    EXPECT_EQ(snow.Wind()[1], 0.0f);
    snow.SetWind(2.0f, 0.0f, 1.0f, 0.0f);
    Frames(1);
    EXPECT_EQ(snow.Wind()[0], 2.0f);
    // A fast-forward pass moves the clusters without writing them.
    const float y = snow.Clusters()[2]->y;
    Game::MorePassesFollow = 1;
    Frames(1);
    Game::MorePassesFollow = 0;
    EXPECT_GT(snow.Clusters()[2]->y, y);

    // Once the stage has gone, its snow object ends at the Main's next draw.
    std::weak_ptr<BattleMap> weak = map;
    map.reset();
    main.SetStage(BattleMap::Create(0));
    EXPECT_TRUE(weak.expired());
    Frames(1);
    EXPECT_EQ(Count3D<Battle::BattleMapSnow::SnowObject>(), 0);
}

class BattleStageFiles : public BattleStage {
protected:
    void SetUp() override {
        m_before = Kernel::GetProgramFolder();
        Kernel::SetProgramFolder(m_dir.Folder());
        std::filesystem::create_directories(m_dir.Path() / "GameData/app/Battle/Map");
        std::filesystem::create_directories(m_dir.Path() / "GameData/app/Battle/Etc");
    }
    void TearDown() override {
        Kernel::SetProgramFolder(m_before);
        BattleStage::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(m_dir.Path() / ("GameData/app" + name), std::ios::binary) << bytes;
    }

private:
    TestSupport::TempDir m_dir;
    std::string m_before;
};

TEST_F(BattleStageFiles, AMissingOrDamagedFileLeavesItsPartOutAndNamesTheFile) {
    Write("/Battle/Map/B_06.mpd", "not a background");
    Write("/Battle/Map/B_02.mdl", std::string(40, '\x7f'));
    testing::internal::CaptureStderr();
    const std::shared_ptr<BattleMap> snowy = Install(6);
    const std::string six = testing::internal::GetCapturedStderr();
    ASSERT_NE(snowy, nullptr);
    EXPECT_EQ(snowy->Background(), nullptr);
    EXPECT_EQ(snowy->Model(), nullptr);
    ASSERT_NE(snowy->Snow(), nullptr);
    EXPECT_EQ(snowy->Snow()->Dictionary(), nullptr);
    EXPECT_NE(six.find("B_06.mpd"), std::string::npos) << six;
    EXPECT_NE(six.find("B_06.mdl"), std::string::npos) << six;
    EXPECT_NE(six.find("BM_GR_01.txd"), std::string::npos) << six;
    Frames(3);
    EXPECT_EQ(snowy->Snow()->VertexCount(), 382) << "the snow still falls";
    EXPECT_EQ(snowy->DrawBackground(Camera()).y, 0) << "no background, no scroll";

    testing::internal::CaptureStderr();
    auto anime = std::dynamic_pointer_cast<Battle::BattleMap_BGANIME>(Install(2));
    auto sub = std::dynamic_pointer_cast<Battle::BattleMap_SUBMARINE>(BattleMap::Create(17));
    const std::string two = testing::internal::GetCapturedStderr();
    ASSERT_NE(anime, nullptr);
    EXPECT_EQ(anime->Player(), nullptr);
    EXPECT_EQ(anime->Model(), nullptr);
    EXPECT_NE(two.find("B_02.spranm"), std::string::npos) << two;
    EXPECT_NE(two.find("B_02.mdl"), std::string::npos) << two;
    EXPECT_NE(two.find("B_17.spranm"), std::string::npos) << two;
    Frames(2);
    ASSERT_NE(sub, nullptr);
    main.SetStage(sub);
    Frames(2);
    EXPECT_EQ(Count3D<Battle::BattleMap_SUBMARINE::Bubble>(), 0);
}

// The stage and music of the board's battle entry in the running game.
class BattleStageChoice : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        const int at[2] = {5, 5};
        GameWork::EnemyParam::InitFromMonster(12, &GameWork::World().enemies[0].m_param, 0, at);
    }
    // Enters the board with a scene that runs `before`, then starts the battle entry for player 0
    // and monster 0.
    std::function<void()> before;
    void Entry() {
        auto scene = TestSupport::BoardScene::Steps({[this](TestSupport::BoardScene& s) {
            if (before) before();
            Game::BattleEntry = {0, 4};
            s.BattleIn(0);
        }});
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 400, "the battle entry");
    }

private:
    // The square kind and the battle entry that the cases set by hand (an event battle's square
    // arranges a later battle's fighters otherwise) are given back when the test ends.
    TestSupport::ScopedValue<std::int32_t> m_square{Game::CurrentSquareKind, Game::CurrentSquareKind};
    TestSupport::ScopedValue<std::vector<int>> m_entry{Game::BattleEntry, Game::BattleEntry};
};

TEST_F(BattleStageChoice, TheBattleEntryChoosesTheStageAndTheMusicOfTheSquare) {
    struct Case {
        int square, season, level, rank;
        unsigned option;
        int stage, music;
    } cases[] = {
        {13, 3, 0, 0, 2, 48, 42},  // sea in winter, music of the options
        {33, 1, 0, 1, 0, 11, 28},  // a fixed stage, a rank-1 monster
        {164, 0, 2, 0, 5, 32, 45}, // a village square of level 2
        {51, 2, 0, 0, 0, 10, 37},  // the event battles' stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "square " << c.square);
        before = [&c] {
            GameWork::World().currentPlayer = 0;
            GameWork::GetPlayerParam(0).battle = 0;
            GameWork::GetPlayerParam(0).zako_battle_bgm = 9;
            GameWork::World().turn.season = c.season;
            GameWork::World().villages[c.square >= 120 ? c.square - 120 : 0].lv = unsigned(c.level);
            GameWork::World().enemies[0].m_param.rank = c.rank;
            GameWork::EstInstance().SetBattleBgm(c.option);
            Game::CurrentSquareKind = c.square;
        };
        Entry();
        EXPECT_EQ(Battle::LastPreload.stage, c.stage);
        EXPECT_EQ(Battle::LastPreload.music, c.music);
        EXPECT_EQ(Battle::BattleBgm, c.music);
        EXPECT_EQ(GameWork::GetPlayerParam(0).zako_battle_bgm, c.option) << "remembered";
        LeaveBoard();
    }
}

} // namespace BattleStageTestLocal
