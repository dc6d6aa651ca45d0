// Swap's point light on the fighters, drawn by the OpenGL renderer (Mesa's llvmpipe under the
// offscreen video driver) in a battle held on the board: while the orb swells beside the caster its
// light, risen to (255, 200, 200), falls on the fighters lit by the battle's point lights. Three
// frames in a row are taken: lit, with the fighters' point lighting switched off, lit again. None is
// the clear colour, and the unlit frame differs from the lit one by far more than the two lit
// frames differ from each other (the scene's own motion).
#include "battle/magic/HeldMagicScene.h"

#include "battle/effects/Enechg.h"
#include "battle/effects/EffectSteps.h"
#include "kernel/graphics/Graphics.h"

#include <cstdint>
#include <vector>

namespace SwapPointLightRenderTestLocal {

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

TEST(EffectRenderFeatures, SwapsPointLightFallsOnTheFighters) {
    TestSupport::HeldMagicScene held(TestSupport::Device::Real);
    ASSERT_TRUE(held.behaviour);
    TestSupport::HeldMagicScene::ResetFighters();
    std::vector<std::uint8_t> lit, unlit, litAgain;
    Kernel::Graphics::Size size{};
    // Well into the orb's growth at the caster, its light risen in full (120 frames).
    const int at = 135;
    int frame = 0;
    held.PlayRow(18, 0, 700, [&](Battle::MGC_CNTRL* control) {
        ++frame;
        if (control->state != 1) return;
        if (frame == at) Kernel::Graphics::CaptureNextPresent(&lit, &size);
        if (frame == at + 1) {
            Battle::SetSlotPointLight(false);
            Kernel::Graphics::CaptureNextPresent(&unlit, &size);
        }
        if (frame == at + 2) {
            Battle::SetSlotPointLight(true);
            Kernel::Graphics::CaptureNextPresent(&litAgain, &size);
        }
    });
    const std::size_t pixels = std::size_t(size.width) * size.height;
    ASSERT_GT(pixels, 0u);
    ASSERT_EQ(lit.size(), pixels * 4);
    ASSERT_EQ(unlit.size(), pixels * 4);
    ASSERT_EQ(litAgain.size(), pixels * 4);
    for (const auto* picture : {&lit, &unlit, &litAgain})
        EXPECT_GE(Covered(*picture), pixels / 4) << "the picture is drawn, not the clear colour";
    const std::size_t light = Different(lit, unlit), motion = Different(lit, litAgain);
    EXPECT_GT(light, 2 * motion + pixels / 1000) << light << " pixels with and without, " << motion << " lit twice";
}

} // namespace SwapPointLightRenderTestLocal
