// Sword Dancer's field of view for distance drawn on the renderer: held in the battle with the
// dancer standing still, the narrowed view and the view put back at the distance the scene saved
// give two frames that are drawn (not the clear colour) and differ.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectSteps.h"
#include "battle/effects/EffectTables.h"
#include "battle/effects/Sword.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleSpeed.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "graphics/3d/Camera.h"
#include "kernel/graphics/Graphics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace SwordRenderTestLocal {

struct Frame {
    std::vector<std::uint8_t> pixels;
    Kernel::Graphics::Size size{};
};

// The capture request is for the next present, so one frame has to run after it before the buffer
// holds a picture. Each call therefore also moves the game on by a frame.
Frame Capture() {
    Frame frame;
    Kernel::Graphics::CaptureNextPresent(&frame.pixels, &frame.size);
    GameHarness::Frame();
    return frame;
}

// Counts pixels with a nonzero colour byte, four bytes to a pixel. The fourth byte is ignored: 0,
// 0, 0, 255 adds nothing, while 0, 0, 1, 255 adds one. An empty frame gives 0.
std::size_t Covered(const Frame& frame) {
    std::size_t covered = 0;
    for (std::size_t i = 0; i + 3 < frame.pixels.size(); i += 4)
        covered += (frame.pixels[i] | frame.pixels[i + 1] | frame.pixels[i + 2]) != 0 ? 1 : 0;
    return covered;
}

TEST(EffectRenderFeatures, SwordDancersFieldOfViewForDistanceChangesTheFrame) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    {
        TestSupport::BoardRecord::Scope record(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        TestSupport::HeldEffectBattle battle;
        auto behaviour = battle.Start([](const auto& scene) { return TestSupport::EnterBoard(scene, 0); });
        ASSERT_TRUE(behaviour);
        behaviour->AddFrameCallback(&Battle::BtMagic::UpdateAll);
        Battle::SetBattleSpeed(0x103);
        const Battle::EffectEntry& row = Battle::MagicEffectTable[35];
        row.loadResource();
        Battle::MGC_CNTRL* control =
            Battle::BtMagic::Instance().StartControl(behaviour, 1, 0, 100, 35, row.init, row.update, row.script);
        // Ends at state 7 or after 1000 frames, whichever comes first; the assertion below tells
        // the two apart.
        for (int f = 0; f < 1000 && control->state != 7; ++f)
            GameHarness::Frame();
        ASSERT_EQ(control->state, 7);
        // The scene stands still in state 7 while its dancer, the camera and the flash come to rest.
        behaviour->RemoveFrameCallback(&Battle::BtMagic::UpdateAll);
        // With UpdateAll taken off the frame callbacks, these 60 frames run without it stepping
        // the control record.
        for (int f = 0; f < 60; ++f)
            GameHarness::Frame();
        QX3D::Camera& camera = *Battle::GetBattleCamera().camera;
        // Kept so that the third capture can use exactly the same value as the first.
        const float narrowed = camera.fieldOfView;
        const Frame withFeature = Capture();
        camera.SetFovForDistance(Battle::Sword::GetInstance().savedDistance);
        EXPECT_NE(camera.fieldOfView, narrowed);
        const Frame without = Capture();
        camera.fieldOfView = narrowed;
        // The field was written directly here, not through SetFovForDistance, so the request to
        // rebuild the projection is set by hand.
        camera.flags |= QX3D::Camera::RebuildProjection;
        const Frame again = Capture();

        ASSERT_FALSE(withFeature.pixels.empty());
        // With equal sizes, the inequality checked below must come from the pixel values and not
        // from the buffer lengths.
        ASSERT_EQ(withFeature.pixels.size(), without.pixels.size());
        EXPECT_GT(Covered(withFeature), 0u) << "the frame is drawn, not the clear colour";
        // Byte for byte, with no allowance for motion: this is what lets the difference in the
        // middle frame be put down to the field of view alone.
        EXPECT_EQ(again.pixels, withFeature.pixels) << "the scene stands still";
        EXPECT_NE(without.pixels, withFeature.pixels) << "the field of view changes the picture";

        // Puts back the callback removed for the captures, then ends the effect by hand: the
        // record is made inactive, its script is called once more and the effects are reset, all
        // while behaviour is still held.
        behaviour->AddFrameCallback(&Battle::BtMagic::UpdateAll);
        control->active = 0;
        control->script(behaviour, control);
        Battle::BtMagic::Instance().ResetEffects(behaviour);
        GameHarness::beforeFrame = nullptr;
        if (Game::GameMain::Current()) {
            BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
            Game::LeaveGame(1);
            TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                                  "the board mode to end");
        }
    }
    // Comes after the inner block, so the battle, the behaviour pointer and the board record's
    // scope are destroyed before the game is stopped.
    TestSupport::StopGame();
}

} // namespace SwordRenderTestLocal
