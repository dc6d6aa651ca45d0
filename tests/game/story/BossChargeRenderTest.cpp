// The storm of the second area on the real devices (Mesa): the texel it lights up in the board map's
// first texture is read back from the device.
#include "game/story/BossChargeFixture.h"

#include "game/map/BoardMap.h"
#include "graphics_core/2d/BG_CellAnime.h"
#include "graphics/board/FieldMap.h"
#include "graphics_core/resource/Texture.h"
#include "kernel/graphics/Graphics.h"

#include <cstdint>

namespace BossChargeRenderTestLocal {

using namespace BossChargeTesting;
using TestSupport::BoardRecord;

// Runs against the real device, because the test reads back texels that the device itself holds.
class BossChargeRender : public BossChargeFixture {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }
};

// Null if the map, its ground layer or that layer's texture is absent, so callers test one
// pointer.
Kernel::TextureHandle* GroundTexture(BoardScene& s) {
    QX2D::FieldMap* map = Game::LoadedFieldMap(s.GetMain());
    QX2D::BG_CellAnime* ground = map ? map->GetGroundBG() : nullptr;
    return ground && ground->GetTexture() ? ground->GetTexture()->texture : nullptr;
}

// Texels 116 and 117 as the device holds them.
std::pair<std::uint32_t, std::uint32_t> ReadBack(BoardScene& s) {
    Kernel::TextureHandle* texture = GroundTexture(s);
    if (!texture) return {};
    const auto* texels =
        static_cast<const std::uint32_t*>(Kernel::Graphics::LockTextureAddress(texture, true, true));
    // A missing texture or a failed lock gives {0, 0}, which the caller cannot tell from two zero
    // texels.
    if (!texels) return {};
    // Copied by value before the unlock, since the locked address must not be read afterwards.
    const std::pair<std::uint32_t, std::uint32_t> read{texels[116], texels[117]};
    Kernel::Graphics::UnlockTextureAddress(texture);
    return read;
}

TEST_F(BossChargeRender, TheStormLeavesItsTexelDarkAndTheRestOfTheTextureAsItWas) {
    UseRecord(BoardRecord().Computer().Computer().Seed(11));
    // Filled by the second callback below, which runs ahead of the storm; the first callback
    // compares against it afterwards.
    std::pair<std::uint32_t, std::uint32_t> before{};
    Run({{2,
          1,
          {},
          {"charge", "msg 3205", kFought},
          2,
          [&before](BoardScene& s) {
              ASSERT_NE(GroundTexture(s), nullptr);
              const auto after = ReadBack(s);
              EXPECT_EQ(after.second, Game::CoBossEvCharge::kDark);
              // The neighbouring texel is the witness that the write did not spill over or repaint
              // the texture.
              EXPECT_EQ(after.first, before.first);
          },
          [&before](BoardScene& s) {
              // Index 117 needs at least 118 texels; a failure here leaves the callback before
              // ReadBack can index past the end.
              ASSERT_GT(Kernel::Graphics::GetTextureWidth(GroundTexture(s)) *
                            Kernel::Graphics::GetTextureHeight(GroundTexture(s)),
                        117u);
              before = ReadBack(s);
              // Were the texel dark beforehand, the later kDark check would pass even if the storm
              // wrote nothing.
              ASSERT_NE(before.second, Game::CoBossEvCharge::kDark) << "the fixture texel is dark already";
          }}});
}

} // namespace BossChargeRenderTestLocal
