// The title menu's button guide on the running program with the keyboard as the only controller:
// the three guide buttons are drawn as the key caps of their keys in every frame of the menu, and
// on the real renderer the caps reach the picture.
#include "title/shell/TitleFixture.h"

#include "framework/object/Object.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/graphics/Graphics.h"
#include "support/BoardGame.h"
#include "support/GlyphCountsPrinter.h"

#include <array>
#include <vector>

namespace TitleGlyphsTestLocal {

using Counts = QX2D::UIPad::GlyphCounts;

// The guide's glyph objects and their centres on the screen.
constexpr std::array<int, 3> kGuideGlyphs = {22, 24, 26};
constexpr int kGuideX = 173 * 3 + 640;
constexpr std::array<int, 3> kGuideY = {70 * 3 + 360, 94 * 3 + 360, 46 * 3 + 360};

// Binds a glyph host while it lives and puts the one before back.
class ScopedGlyphHost {
public:
    explicit ScopedGlyphHost(QX2D::UIPad::Host& host) : m_saved(&QX2D::UIPad::GetHost()) {
        QX2D::UIPad::SetHost(&host);
    }
    ~ScopedGlyphHost() { QX2D::UIPad::SetHost(m_saved); }
    ScopedGlyphHost(const ScopedGlyphHost&) = delete;
    ScopedGlyphHost& operator=(const ScopedGlyphHost&) = delete;

private:
    QX2D::UIPad::Host* m_saved;
};

using TitleGlyphs = TitleTest;

TEST_F(TitleGlyphs, TheMenuGuideDrawsTheKeyCapsOfItsThreeButtons) {
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    Frames(2);
    EXPECT_EQ(QX2D::UIPad::Current().GetPadKind(), 77) << "the keyboard is the controller in use";
    EXPECT_EQ(QX2D::UIPad::GetFrameCounts(), (Counts{3, 3, 0, 0, 0}));

    // Without the key configuration's icons the keyboard has no pictures, and the counts say so.
    QX2D::UIPad::Host withoutKeyIcons;
    {
        ScopedGlyphHost bound(withoutKeyIcons);
        Frames(1);
        EXPECT_EQ(QX2D::UIPad::GetFrameCounts(), (Counts{3, 0, 0, 0, 0}));
    }
    Frames(1);
    EXPECT_EQ(QX2D::UIPad::GetFrameCounts(), (Counts{3, 3, 0, 0, 0}));
}

// The real renderer: the placeholder key caps are dark grey (46, 46, 54) with light ink.
class TitleGlyphsOnScreen : public TitleTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    static std::vector<std::uint8_t> NextPicture() {
        std::vector<std::uint8_t> picture;
        Kernel::Graphics::Size size{};
        Kernel::Graphics::CaptureNextPresent(&picture, &size);
        GameHarness::Frame();
        return picture;
    }
    // The pixels of cap colour in the 40 x 40 box about a guide glyph's centre.
    static int CapPixels(const std::vector<std::uint8_t>& picture, int centreY) {
        int count = 0;
        for (int y = centreY - 20; y < centreY + 20; ++y)
            for (int x = kGuideX - 20; x < kGuideX + 20; ++x) {
                const std::uint32_t p = TestSupport::PixelAt(picture, 1280, x, y);
                const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                if (r >= 38 && r <= 54 && g >= 38 && g <= 54 && b >= 46 && b <= 62) ++count;
            }
        return count;
    }
};

TEST_F(TitleGlyphsOnScreen, TheGuidesKeyCapsAreInThePicture) {
    ASSERT_TRUE(TestSupport::WaitForLoader());
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    Frames(2);
    const std::vector<std::uint8_t> with = NextPicture();
    const auto menu = Menu();
    ASSERT_NE(menu, nullptr);
    for (const int id : kGuideGlyphs) {
        const auto glyph = menu->GetObject(id);
        ASSERT_NE(glyph, nullptr) << id;
        glyph->SetVisible(0);
    }
    const std::vector<std::uint8_t> without = NextPicture();
    for (const int id : kGuideGlyphs)
        menu->GetObject(id)->SetVisible(1);
    ASSERT_EQ(with.size(), std::size_t{1280} * 720 * 4);
    ASSERT_EQ(without.size(), with.size());
    for (const int y : kGuideY) {
        EXPECT_GE(CapPixels(with, y), 200) << "the cap about y " << y;
        EXPECT_LT(CapPixels(without, y), 20) << "the background about y " << y;
    }
}

} // namespace TitleGlyphsTestLocal
