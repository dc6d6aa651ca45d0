// Three draw features that Mirror Image, Troll Toll and Swap first use in battle, on the renderer in
// a held battle: the copy-offset second draw of a fighter's model (Mirror Image's copy), the blend
// kind 2 of an object (Troll Toll's coins) and the point light that Swap's orb casts on the fighters. With the scene held still, a frame with the feature is drawn
// (not the clear colour) and differs from the same frame without it by more than two frames without
// it differ from each other.
#include "battle/magic/HeldEffectGame.h"

#include "battle/effects/Denomi.h"
#include "battle/effects/Enechg.h"
#include "battle/effects/EffectTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/magic/BtMagic.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleLight.h"
#include "battle/present/BattleModels.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/state/ScreenFlash.h"
#include "kernel/graphics/Graphics.h"
#include "graphics/3d/S3DObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace StrikeTollRenderTestLocal {

using Battle::MGC_CNTRL;

class HeldOnRenderer : public TestSupport::HeldEffectGame {
public:
    HeldOnRenderer() : HeldEffectGame(TestSupport::Device::Real) {}

    // Starts magic row `row` of slot 0 at slot 1 in control record 1 and steps frames until done
    // says so (at most limit frames).
    MGC_CNTRL* PlayUntil(int row, int limit, const std::function<bool(MGC_CNTRL*)>& done) {
        const Battle::EffectEntry& entry = *Battle::MagicEffectRow(row);
        Battle::SetBattleSpeed(Battle::kEffectSpeed);
        entry.loadResource();
        MGC_CNTRL* control =
            Battle::BtMagic::Instance().StartControl(behaviour, 1, 0, 100, row, entry.init, entry.update, entry.script);
        for (int frame = 0; frame < limit && !done(control); ++frame)
            GameHarness::Frame();
        return control;
    }

    // Holds the scene still: the effect record is not stepped, the camera is placed (camera) and
    // every model in the scene stands still; then waits for the screen's tint to settle.
    void HoldStill(MGC_CNTRL* control, const std::function<void()>& camera) {
        control->active = 0;
        camera();
        Battle::BattleCamera& battleCamera = Battle::GetBattleCamera();
        battleCamera.shakeActive = false;
        battleCamera.shake = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 120 && Battle::IsScreenFlashBusy(behaviour); ++i)
            GameHarness::Frame();
        for (const auto& order : behaviour->GetMain()->GetObjects3D())
            if (auto object = std::dynamic_pointer_cast<QXFramework::S3DObject>(order->object))
                object->SetAnimeMode(object->GetAnimeMode() | QXFramework::S3DObject::kPaused);
        GameHarness::Frame();
        // The camera stays where it was placed: it no longer follows a fighter.
        battleCamera.mode = Battle::kCameraStill;
        GameHarness::Frame();
    }

    std::vector<std::uint8_t> Capture() {
        std::vector<std::uint8_t> frame;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&frame, &size);
        GameHarness::Frame();
        return frame;
    }

};

std::size_t Covered(const std::vector<std::uint8_t>& frame) {
    std::size_t covered = 0;
    for (std::size_t i = 0; i + 3 < frame.size(); i += 4)
        covered += (frame[i] | frame[i + 1] | frame[i + 2]) != 0 ? 1 : 0;
    return covered;
}

std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

// Frames with the feature on, then off twice: drawn, and the feature changes the picture more than
// the still scene changes by itself.
void ExpectFeatureDrawn(HeldOnRenderer& held, const std::function<void(bool)>& feature) {
    feature(true);
    const std::vector<std::uint8_t> with = held.Capture();
    feature(false);
    const std::vector<std::uint8_t> without = held.Capture();
    const std::vector<std::uint8_t> again = held.Capture();
    ASSERT_FALSE(with.empty());
    // The held battle shows the fighters and the scene's objects over the clear colour.
    EXPECT_GT(Covered(with), 2000u) << "the picture is drawn, not the clear colour";
    const std::size_t changed = Differing(with, without), noise = Differing(without, again);
    EXPECT_GT(changed, 2 * noise + 200) << "changed " << changed << ", still scene " << noise;
}

// Mirror Image's copy: the caster's model drawn a second time, 300 deep.
TEST(EffectRenderFeatures, MirrorImagesCopyOffsetSecondDrawShows) {
    HeldOnRenderer held;
    ASSERT_TRUE(held.behaviour);
    MGC_CNTRL* control = held.PlayUntil(21, 400, [](MGC_CNTRL* c) { return c->state == -1; });
    ASSERT_EQ(control->state, -1);
    held.HoldStill(control, [] { Battle::SetCameraBetweenSlots(2, 360, 2000.0f, 0, 1); });
    const auto caster = Battle::SlotModelObject(0);
    ASSERT_TRUE(caster);
    ASSERT_EQ(caster->copyOffset[2], 300.0f);
    ExpectFeatureDrawn(held, [&](bool on) {
        caster->SetAttr(on ? caster->GetAttr() | QXFramework::S3DObject::kCopy
                           : caster->GetAttr() & ~QXFramework::S3DObject::kCopy);
    });
    control->script(held.behaviour, control);
}

// Troll Toll's coins: the inner object of a pair drawn with blend kind 2.
TEST(EffectRenderFeatures, TrollTollsCoinsDrawWithBlendKindTwo) {
    HeldOnRenderer held;
    ASSERT_TRUE(held.behaviour);
    MGC_CNTRL* control = held.PlayUntil(30, 200, [](MGC_CNTRL*) {
        if (!Battle::Denomi::GetInstancePointer()) return false;
        for (const auto& drop : Battle::Denomi::GetInstance().drops)
            if (drop.inner) return true;
        return false;
    });
    std::vector<std::shared_ptr<QXFramework::S3DObject>> coins;
    for (const auto& drop : Battle::Denomi::GetInstance().drops)
        if (drop.inner) coins.push_back(drop.inner);
    ASSERT_FALSE(coins.empty());
    held.HoldStill(control, [] { Battle::MoveCameraToSlot(1, 1, 350, 3000.0f, -1); });
    ExpectFeatureDrawn(held, [&](bool on) {
        for (const auto& coin : coins)
            coin->blend = on ? 2 : -1;
    });
    control->script(held.behaviour, control);
}

// Swap's orb: its reddish point light, risen to its full colour, on the fighters that the scene marked
// for the battle's point lights.
TEST(EffectRenderFeatures, SwapsOrbLightsTheFighters) {
    HeldOnRenderer held;
    ASSERT_TRUE(held.behaviour);
    const auto risen = [] {
        const Battle::SfWork* light =
            Battle::Enechg::GetInstancePointer() ? Battle::Enechg::GetInstance().energy.light : nullptr;
        return light && light->current == light->target &&
               light->target[0] + light->target[1] + light->target[2] > 0;
    };
    MGC_CNTRL* control = held.PlayUntil(18, 400, [&](MGC_CNTRL*) { return risen(); });
    ASSERT_TRUE(risen());
    Battle::SfWork& light = *Battle::Enechg::GetInstance().energy.light;
    for (int slot = 0; slot < 2; ++slot)
        ASSERT_NE(Battle::SlotModelObject(slot)->GetAttr() & QXFramework::S3DObject::kBattleLights, 0u);
    held.HoldStill(control, [] { Battle::SetCameraBetweenSlots(2, 360, 2000.0f, 0, 1); });
    const Battle::Int3 colour = light.target;
    ExpectFeatureDrawn(held, [&](bool on) {
        light.current = light.target = on ? colour : Battle::Int3{0, 0, 0};
    });
    light.current = light.target = colour;
    control->script(held.behaviour, control);
}

} // namespace StrikeTollRenderTestLocal
