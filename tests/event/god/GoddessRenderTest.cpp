// The goddess's halo on the real devices: the palette read back from the device after a frame
// holds the alpha the halo wrote.
#include "event/god/GodSceneFixture.h"

#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/Graphics.h"

namespace GoddessRenderTestLocal {

using Event::Event_G2;
using GodTest::ScriptedGod;
using GodTest::WaitPasses;

class GoddessRender : public GodTest::GodScene {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

TEST_F(GoddessRender, ThePaletteReadBackAfterAFrameHoldsTheHaloAlpha) {
    GodTest::SceneFiles files(true);
    std::vector<std::pair<int, int>> written; // (halo colour alpha on the device, untouched colour alpha)
    auto god = ScriptedGod::Make({[](ScriptedGod& g) { g.GodesIN(0, 0); }, WaitPasses(80)});
    Run(god, [&] {
        if (!god->Sprite(Event_G2::kGoddess) || written.size() >= 40) return;
        const auto& sheet = *god->GetSpriteAnimes().at(std::size_t(Event::SpriteAnimeBase));
        Kernel::TextureHandle* palette = sheet.texture->palettes.front();
        const auto* words =
            static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(palette, true, true));
        ASSERT_NE(words, nullptr);
        written.push_back({int(words[29] >> 24), int(words[20] >> 24)});
        Kernel::Graphics::UnlockTextureAddress(palette);
    });
    ASSERT_GE(written.size(), 40u);
    // After the first write the device's halo colours rise by 4 a frame; the others keep 0x80.
    std::size_t first = 0;
    while (first < written.size() && written[first].first != 0)
        ++first;
    ASSERT_LT(first + 20, written.size());
    for (std::size_t k = 0; k < 20; ++k) {
        EXPECT_EQ(written[first + k].first, int(4 * k)) << k;
        EXPECT_EQ(written[first + k].second, 0x80);
    }
}

} // namespace GoddessRenderTestLocal
