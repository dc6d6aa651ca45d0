// Mega Freeze's shard bursts on the OpenGL renderer (Mesa's llvmpipe under the offscreen video
// driver): in a battle held on the board, the scene's block around the target bursts into its six
// bursts of shards. With the fighters and the scene's backdrop hidden and the camera still, the
// frame that draws the shards is not the clear colour and differs from the next one with the
// shards' drawers hidden, which equals the one after it.
#include "game/BoardModeFixture.h"

#include "battle/magic/HeldEffectBattle.h"

#include "battle/effects/EffectSteps.h"
#include "battle/effects/MFreeze.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/ExplosionObject.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/flow/BattleMakers.h"
#include "battle/state/Explosion.h"
#include "battle/state/SlotModels.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace MegaFreezeRenderTestLocal {

std::size_t Covered(const std::vector<std::uint8_t>& rgba) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        n += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0 ? 1 : 0;
    return n;
}

std::size_t Different(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

std::vector<std::uint8_t> NextFrame() {
    std::vector<std::uint8_t> frame;
    Kernel::Graphics::Size size{};
    Kernel::Graphics::CaptureNextPresent(&frame, &size);
    GameHarness::Frame();
    if (frame.empty()) Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    return frame;
}

TEST(EffectRenderFeatures, MegaFreezeShardBurstsAreDrawn) {
    ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real));
    std::vector<std::uint8_t> shards, without, again;
    {
        std::optional<TestSupport::BoardRecord::Scope> record;
        record.emplace(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        Game::Maker<int()>::Scope stage(Battle::Makers::battleStage, [] { return 0; });
        TestSupport::HeldEffectBattle battle;
        auto b = battle.Start([](const auto& scene) { return TestSupport::EnterBoard(scene, 0); });
        ASSERT_TRUE(b);
        // The scene's set-up without its steps: its models, its backdrop (hidden again, with the
        // stage back), a still camera on the target and the fighters hidden, so that nothing but
        // the shards moves between the two frames.
        Battle::MGC_CNTRL* control = Battle::BtMagic::Instance().StartControl(
            b, 1, 0, 100, 32, &Battle::MFreeze::Init, nullptr, &Battle::MFreeze::Script);
        Battle::MFreeze& scene = Battle::MFreeze::GetInstance();
        for (const auto& object : scene.backdrop)
            if (object) object->SetAttr(0);
        Battle::SetStageDrawMode(b, 3);
        Battle::ShowSlotModels(0, false);
        Battle::ShowSlotModels(1, false);
        Battle::MoveCameraToSlot(1, 2, 350, 2000.0f, 0);
        for (int i = 0; i < 90; ++i)
            GameHarness::Frame();
        scene.FormBlock(b, 1);
        ASSERT_TRUE(scene.block) << "the block's model was built";
        scene.Shatter(b);
        Battle::RemoveSceneObject(b, scene.block);
        ASSERT_EQ(scene.shards.size(), 6u);
        shards = NextFrame();
        for (const auto& drawer : scene.shards)
            drawer->SetVisible(0);
        without = NextFrame();
        again = NextFrame();
        control->active = 0;
        control->script(b, control);
        Battle::BtMagic::Instance().ResetEffects(b);
        Battle::ShowSlotModels(0, true);
        Battle::ShowSlotModels(1, true);
        if (Game::GameMain::Current()) {
            BoardTest::FactoryScope title(ModeFactories::title, BoardTest::ProbeFactory());
            Game::LeaveGame(1);
            TestSupport::FrameWatchdog().RunUntil([] { return Game::GameMain::Current() == nullptr; }, 200,
                                                  "the board mode to end");
        }
    }
    TestSupport::StopGame();
    ASSERT_EQ(shards.size(), std::size_t(1280) * 720 * 4);
    ASSERT_EQ(without.size(), shards.size());
    ASSERT_EQ(again.size(), shards.size());
    EXPECT_GT(Covered(shards), 1000u) << "the shards are drawn, not the clear colour";
    EXPECT_GT(Different(shards, without), 1000u) << "the shards show";
    EXPECT_EQ(Different(without, again), 0u) << "nothing else moves";
}

} // namespace MegaFreezeRenderTestLocal
