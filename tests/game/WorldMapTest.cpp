// The world map screen on the real loop, opened by the board's world-map action and played with the
// keyboard: the near view's scroll and its limits with the edge arrows, the 10-frame zoom to the far
// view and back, the markers, the final boss's sprite, and the board's update back as draw hook 1
// when it closes; a world-map file that cannot be read is reported and the screen still closes.
#include "game/BoardModeFixture.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "game/atlas/Atlas.h"
#include "game/map/BoardMap.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/Fighters.h"
#include "game/script/CoMakers.h"
#include "game/turn/TurnSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace WorldMapTestLocal {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr int kKeyboard = 4;
constexpr std::uint32_t kUp = 0x1, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20;

using Update = void (*)(const QXFramework::Behaviour::Ptr&);
bool BoardUpdateIsHook1() {
    const auto hook = QXFramework::Behaviour::GetDrawHook1();
    return hook.target<Update>() && *hook.target<Update>() == &Game::FieldFrameUpdate;
}

class WorldMap : public BoardModeTest {
protected:
    // Opens the world map from a board scene whose draw hook 1 is the board's update, and runs
    // until the screen takes input.
    void Open() {
        scene = BoardScene::Steps({
            [](BoardScene& s) {
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                Game::SelectActingPad();
            },
            [](BoardScene& s) { s.Atlas(); },
        });
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
            [this] { return atlas && atlas->GetObject(Game::Atlas::kArrowUp) != nullptr; }, 300,
            "the world map"));
        Frames(2);
    }
    // Holds buttons for that many frames, pressed anew in the first; then lets go for one frame.
    void Press(std::uint32_t buttons, int frames) {
        int frame = 0;
        GameHarness::beforeFrame = [buttons, &frame] {
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            words.hold = words.repeat = buttons;
            words.trigger = frame++ == 0 ? buttons : 0;
        };
        Frames(frames);
        GameHarness::beforeFrame = nullptr;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            GameHarness::Frame();
    }
    bool Visible(int id) const {
        const auto object = atlas->GetObject(id);
        return object && object->GetVisible() != 0;
    }
    std::shared_ptr<QXFramework::Object> Map() const { return atlas->GetBGObject(0); }
    int MapX() const { return dynamic_cast<QXFramework::Position&>(*Map()).GetX(); }
    float MapScale() const { return dynamic_cast<QXFramework::Object2DBase&>(*Map()).GetScaleX(); }
    int MarkerX(int i) const {
        const auto mark = atlas->GetObject(Game::Atlas::kFirstMarker + i);
        return mark ? dynamic_cast<QXFramework::Position&>(*mark).GetX() : -9999;
    }

    std::shared_ptr<BoardScene> scene;
    std::shared_ptr<Game::Atlas> atlas;
    Game::Maker<std::shared_ptr<Game::Atlas>()>::Scope made{Game::Makers::atlas, [this] {
                                                                atlas = Game::Atlas::Create();
                                                                return atlas;
                                                            }};
};

TEST_F(WorldMap, TheNearViewScrollsToItsLimitsAndHidesTheArrowOfAnEdgeItIsPushedAgainst) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    Open();
    EXPECT_FALSE(BoardUpdateIsHook1()) << "the screen's own hook runs";
    EXPECT_EQ(atlas->CursorX(), Game::Atlas::kStartX);
    EXPECT_EQ(MapX(), Game::Atlas::kStartX);
    const int marker = MarkerX(0);
    ASSERT_NE(marker, -9999);
    // 17 frames of left reach x 89.
    Press(kLeft, 17);
    EXPECT_EQ(atlas->CursorX(), 89);
    EXPECT_EQ(MapX(), 89);
    EXPECT_EQ(MarkerX(0), marker + 68) << "the markers move against the scroll";
    // Pushed further, nothing moves and the left arrow hides while it is pushed.
    int frame = 0;
    bool hiddenWhilePushed = true;
    GameHarness::beforeFrame = [&frame] {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.repeat = kLeft;
        words.trigger = frame++ == 0 ? kLeft : 0;
    };
    for (int i = 0; i < 5; ++i) {
        GameHarness::Frame();
        hiddenWhilePushed = hiddenWhilePushed && !Visible(Game::Atlas::kArrowLeft);
    }
    GameHarness::beforeFrame = nullptr;
    EXPECT_TRUE(hiddenWhilePushed);
    EXPECT_TRUE(Visible(Game::Atlas::kArrowRight));
    EXPECT_EQ(atlas->CursorX(), 89);
    EXPECT_EQ(MapX(), 89);
    Frames(1);
    EXPECT_TRUE(Visible(Game::Atlas::kArrowLeft)) << "back once left is let go";
    // Up and right to their limits: y 76 and x 245.
    Press(kUp | kRight, 60);
    EXPECT_EQ(atlas->CursorY(), 76);
    EXPECT_EQ(atlas->CursorX(), 245);
}

TEST_F(WorldMap, DecideZoomsOutOverTenFramesFromTheCentreAndBack) {
    UseRecord(BoardRecord().Human(kKeyboard));
    Open();
    Press(kRight, 5);
    ASSERT_EQ(atlas->CursorX(), Game::Atlas::kStartX + 20);
    Press(kDecide, 1);
    EXPECT_EQ(atlas->View(), Game::kAtlasFarView);
    EXPECT_EQ(atlas->CursorX(), Game::Atlas::kStartX) << "the far view starts from the centre";
    EXPECT_EQ(MapX(), Game::Atlas::kStartX);
    EXPECT_FALSE(QXFramework::Behaviour::GetDrawHook1()) << "no hook while the map zooms";
    Frames(10);
    EXPECT_FLOAT_EQ(MapScale(), 1.0f - 1952.0f / 4096.0f);
    Frames(3);
    EXPECT_TRUE(QXFramework::Behaviour::GetDrawHook1()) << "the markers' rotation again";
    EXPECT_FALSE(Visible(Game::Atlas::kArrowUp));
    // The help window changes to the far view's text before the screen takes input again; the far
    // view does not scroll.
    Frames(150);
    Press(kLeft, 5);
    EXPECT_EQ(atlas->CursorX(), Game::Atlas::kStartX);
    Press(kDecide, 1);
    EXPECT_EQ(atlas->View(), Game::kAtlasNearView);
    Frames(16);
    EXPECT_FLOAT_EQ(MapScale(), 1.0f);
    EXPECT_TRUE(Visible(Game::Atlas::kArrowUp));
}

TEST_F(WorldMap, CancelClosesTheScreenAndGivesTheBoardItsUpdateBack) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    // The final boss shows as its sprite at rank 3 and moves with the scroll.
    GameWork::GetEnemy(58 - 4).rank = 3;
    Game::FighterParam(58).map = 1;
    Open();
    const auto boss = atlas->GetObject(Game::Atlas::kBossSprite);
    ASSERT_NE(boss, nullptr);
    const int bossX = dynamic_cast<QXFramework::Position&>(*boss).GetX();
    Press(kRight, 3);
    EXPECT_EQ(dynamic_cast<QXFramework::Position&>(*boss).GetX(), bossX - 12);
    EXPECT_EQ(atlas->GetObject(Game::Atlas::kFirstMarker + 2)->GetVisible() != 0, true);
    Press(kCancel, 1);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([this] { return scene->Finished(); }, 300,
                                                      "the world map to close"));
    EXPECT_TRUE(BoardUpdateIsHook1());
    EXPECT_EQ(QXFramework::Behaviour::DrawHook1.owner, scene);
    for (int id : {Game::Atlas::kArrowUp, Game::Atlas::kArrowRight, Game::Atlas::kFirstMarker,
                   Game::Atlas::kFirstMarker + 2})
        EXPECT_EQ(atlas->GetObject(id), nullptr) << id;
    EXPECT_EQ(std::count(scene->GetMain()->GetBehaviours().begin(), scene->GetMain()->GetBehaviours().end(),
                         std::static_pointer_cast<QXFramework::Behaviour>(atlas)),
              0);
}

TEST_F(WorldMap, AMissingMapFileIsReportedAndTheScreenStillCloses) {
    UseRecord(BoardRecord().Human(kKeyboard));
    Game::Atlas::ReleaseResource();
    testing::internal::CaptureStderr();
    {
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope missing(
            Game::Makers::atlasFile, [real = Game::Makers::atlasFile.Get()](const std::string& path) {
                return path.find("CHIZU1_00.mpd") != std::string::npos ? QX2D::ResourceBytes{} : real(path);
            });
        Open();
        EXPECT_EQ(Map(), nullptr) << "no map to show";
        Press(kDecide, 1);
        Frames(20);
        Press(kCancel, 1);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([this] { return scene->Finished(); }, 300,
                                                          "the world map to close"));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Game::Atlas: the world map's /Field/Chizu/"), std::string::npos) << log;
    EXPECT_NE(log.find("CHIZU1_00.mpd could not be read"), std::string::npos) << log;
    EXPECT_TRUE(BoardUpdateIsHook1());
    // The next opening reads the file again.
    Game::Atlas::ReleaseResource();
    Game::Atlas::LoadResource();
    EXPECT_NE(Game::Atlas::Create()->GetBGs().at(0), nullptr);
}

} // namespace WorldMapTestLocal
