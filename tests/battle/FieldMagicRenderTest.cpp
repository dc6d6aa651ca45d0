// The drawing features the field spells first use in battle, each on the renderer (llvmpipe) in a
// scene held on the board: the rain's quads written by the CPU (Rust), the curtain's 480 lines that
// last one frame (Curse), the scrolled water texture (Tidal Wave) and the dust drawn with blend kind
// 2 (Quake). At a frame of the scene the effect is stopped and the camera held; two frames are
// captured with the feature, then two with it switched off. Each frame is drawn (not the clear
// colour), and the feature changes the picture by much more than two frames without it differ.
#include "battle/magic/HeldMagicScene.h"

#include "battle/effects/Dolly.h"
#include "battle/effects/Quake.h"
#include "battle/effects/Sabi.h"
#include "battle/effects/Wave.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "framework/script/Main.h"
#include "graphics/3d/PolyObject.h"
#include "graphics/3d/S3DObject.h"
#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace FieldMagicRenderTestLocal {

using Battle::MGC_CNTRL;

struct Frame {
    std::vector<std::uint8_t> pixels;
    Kernel::Graphics::Size size{};
};

// Pixels whose colour differs by more than a little between two frames of one size.
std::size_t Differing(const Frame& a, const Frame& b) {
    if (a.pixels.size() != b.pixels.size()) return std::size_t(-1);
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c)
            d = std::max(d, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        n += d > 8 ? 1 : 0;
    }
    return n;
}

std::size_t Drawn(const Frame& f) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < f.pixels.size(); i += 4)
        n += (f.pixels[i] | f.pixels[i + 1] | f.pixels[i + 2]) != 0 ? 1 : 0;
    return n;
}

// Two frames with the feature on, then two with it off, captured at the first frame `at` finds.
struct Capture {
    std::vector<Frame> frames = std::vector<Frame>(4);
    bool taken = false;
};

// Plays `row` on the renderer; when `at` is first true the control record is stopped (unless
// `keepRunning`) and the camera held, and the four frames are taken with `feature`(false) between
// the second and the third; then `feature`(true) and the scene plays on to its end.
template <class Class>
Capture Take(TestSupport::HeldMagicScene& held, int row, const std::function<bool(MGC_CNTRL*)>& at,
             const std::function<void(MGC_CNTRL*, bool)>& feature, bool keepRunning = false) {
    Capture capture;
    int step = -1;
    held.PlayRow<Class>(row, 0, 1200, true, [&](MGC_CNTRL* control, int) {
        if (step < 0) {
            if (!at(control)) return;
            step = 0;
            Battle::GetBattleCamera().mode = Battle::kCameraStill;
            if (!keepRunning) control->active = 0;
        }
        // Each capture waits for the present it asked for (a frame need not present).
        if (step > 0 && step <= 4 && capture.frames[std::size_t(step - 1)].pixels.empty()) return;
        if (step < 4) {
            if (step == 2) feature(control, false);
            Frame& f = capture.frames[std::size_t(step)];
            Kernel::Graphics::CaptureNextPresent(&f.pixels, &f.size);
            ++step;
            return;
        }
        if (step == 4) {
            feature(control, true);
            control->active = 1;
            capture.taken = true;
            ++step;
        }
    });
    return capture;
}

void ExpectFeature(const Capture& c, bool motion) {
    ASSERT_TRUE(c.taken);
    for (const Frame& f : c.frames) {
        ASSERT_EQ(f.pixels.size(), std::size_t(f.size.width) * f.size.height * 4);
        ASSERT_FALSE(f.pixels.empty());
        EXPECT_GT(Drawn(f), f.pixels.size() / 4 / 100) << "the frame is drawn, not the clear colour";
    }
    const std::size_t quiet = Differing(c.frames[2], c.frames[3]);
    // A moving feature shows between its own two frames; a standing one between on and off.
    const std::size_t made = motion ? Differing(c.frames[0], c.frames[1]) : Differing(c.frames[1], c.frames[2]);
    EXPECT_GT(made, 2 * quiet + 100) << "with the feature " << made << " pixels change, without it " << quiet;
}

TEST(EffectRenderFeatures, RustRainQuadsWrittenByTheCpuAreDrawn) {
    TestSupport::HeldMagicScene held(TestSupport::Device::Real);
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    std::vector<std::shared_ptr<QXFramework::PolyObject>> taken;
    const Capture c = Take<Battle::Sabi>(
        held, 22, [](MGC_CNTRL* control) { return control->state == 1 && Battle::Sabi::GetInstance().dropRate > 0x18000; },
        [&](MGC_CNTRL*, bool on) {
            QXFramework::Main& main = *held.behaviour->GetMain();
            if (!on) {
                for (const auto& drop : Battle::Sabi::GetInstance().drops)
                    for (const auto& quad : {drop.streak, drop.splash})
                        if (quad && main.RemoveObject3D(quad)) taken.push_back(quad);
                return;
            }
            for (const auto& quad : taken)
                main.AddObject3D(quad, -1, 0x40000);
        });
    EXPECT_GT(taken.size(), 20u) << "the rain was under way";
    ExpectFeature(c, false);
}

TEST(EffectRenderFeatures, CurseCurtainOf480LinesLastsOneFrame) {
    TestSupport::HeldMagicScene held(TestSupport::Device::Real);
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    int curtainFrames = 0;
    // The Update draws the lines each frame it runs: stopping it leaves the next frames without them.
    const Capture c = Take<Battle::Dolly>(
        held, 12, [&](MGC_CNTRL* control) { return control->state == 2 && ++curtainFrames == 60; },
        [](MGC_CNTRL* control, bool on) { control->active = on ? 1 : 0; }, true);
    ExpectFeature(c, false);
}

TEST(EffectRenderFeatures, TidalWaveWaterTextureScrolls) {
    TestSupport::HeldMagicScene held(TestSupport::Device::Real);
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    int frames = 0;
    std::int32_t speed = 0;
    // Early, while the camera still looks at the wave over the caster.
    const Capture c = Take<Battle::Wave>(
        held, 26,
        [&](MGC_CNTRL* control) {
            if (control->state != 0 || ++frames != 3) return false;
            // The wave's own motion stands still, so that only its water moves.
            const auto& wave = Battle::Wave::GetInstance().wave;
            if (wave) wave->SetAnimeMode(wave->GetAnimeMode() | QXFramework::S3DObject::kPaused);
            return true;
        },
        [&](MGC_CNTRL*, bool on) {
            Battle::TsWork* work = Battle::Wave::GetInstance().waterScroll;
            ASSERT_NE(work, nullptr);
            if (!on) speed = work->speed;
            work->speed = on ? speed : 0;
        });
    EXPECT_NE(speed, 0);
    ExpectFeature(c, true);
}

TEST(EffectRenderFeatures, QuakeDustDrawnWithBlendKindTwo) {
    TestSupport::HeldMagicScene held(TestSupport::Device::Real);
    ASSERT_TRUE(held.behaviour);
    Battle::SetBattleSpeed(Battle::kEffectSpeed);
    int frames = 0, dusts = 0;
    const Capture c = Take<Battle::Quake>(
        held, 27, [&](MGC_CNTRL*) { return ++frames == 60; },
        [&](MGC_CNTRL*, bool on) {
            for (const auto& rock : Battle::Quake::GetInstance().rocks)
                if (rock.dust) {
                    EXPECT_EQ(rock.dust->blend, on ? -1 : 2);
                    rock.dust->blend = on ? 2 : -1;
                    dusts += on ? 0 : 1;
                }
        });
    EXPECT_GT(dusts, 0);
    ExpectFeature(c, false);
}

} // namespace FieldMagicRenderTestLocal
