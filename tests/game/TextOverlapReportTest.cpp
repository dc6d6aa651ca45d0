// The text layout report's overlaps, drawn by hand in one frame of the whole program on the null
// devices: texts drawn over each other, texts covered by a window frame or a shape drawn after
// them, and what is left out (a text drawn twice, covers drawn before, faint or full-screen covers,
// drawing into an off-screen picture), and texts the screen's edge cuts.
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowFrameBase.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/G42D.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"
#include "shell/GameMain.h"
#include "support/BoardGame.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TextOverlapReportTestLocal {

using String::TextLayoutReport;
using Overlap = TextLayoutReport::Overlap;

class TextOverlapReport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(TestSupport::StartGame());
        // The fonts and the window parts come with the start-up's loading.
        ASSERT_TRUE(TestSupport::WaitForLoader());
        for (int i = 0; i < 60 && !(String::CurrentMainFont() && Window::GetFrameParts()); ++i)
            GameHarness::Frame();
        ASSERT_TRUE(String::CurrentMainFont() && Window::GetFrameParts());
    }
    static void TearDownTestSuite() { TestSupport::StopGame(); }

    std::unique_ptr<String::CStringBase> Text(const char* s) {
        auto text = std::make_unique<String::CStringBase>(s, 0, 0, String::CurrentMainFont(),
                                                          String::CurrentSubFont());
        text->SetDelay(0.0f);
        for (int guard = 0; guard < 256 && text->Update(); ++guard) {
        }
        return text;
    }
    static void DrawText(String::CStringBase& text, float x, float y) {
        text.Draw(x, y, 0, 0, -1, -1.0f, {});
    }
    static void Shape(float x, float y, float w, float h, std::uint32_t colour = 0xFF000000u) {
        QX2D::G42D shape;
        shape.Draw({{{x, y}, {x, y + h}, {x + w, y}, {x + w, y + h}}}, {colour, colour, colour, colour}, 0);
    }
    static void Frame(float x, float y, float w, float h, int style = 0) {
        Window::CWindowFrameBase frame(style, unsigned(w), unsigned(h));
        frame.DrawFrame(x, y);
    }
    // The overlaps of one frame drawn by draw.
    static std::vector<Overlap> Drawn(const std::function<void()>& draw) {
        TextLayoutReport::BeginFrame();
        draw();
        return TextLayoutReport::Overlaps();
    }
};

TEST_F(TextOverlapReport, TextsDrawnOverEachOtherAreNamedBeneathFirst) {
    const auto lower = Text("Savings: 999G"), upper = Text("Deposit: 10G"), apart = Text("Apart");
    const std::vector<Overlap> found = Drawn([&] {
        DrawText(*lower, 200, 200);
        DrawText(*upper, 230, 205);
        DrawText(*apart, 200, 400);
    });
    ASSERT_EQ(found.size(), 1u) << TextLayoutReport::DescribeOverlaps(found);
    EXPECT_EQ(found[0].kind, Overlap::Kind::Texts);
    EXPECT_EQ(found[0].text, "Savings: 999G");
    EXPECT_EQ(found[0].other, "Deposit: 10G");
    EXPECT_EQ(found[0].owner, "screen");
    EXPECT_GT(found[0].count, 3);
    EXPECT_GE(found[0].glyph.x, 230.0f - found[0].glyph.width);

    // One text drawn twice over itself, and two lines that stand one under the other, are not faults.
    const auto first = Text("First line"), second = Text("Second line");
    EXPECT_TRUE(Drawn([&] {
                    DrawText(*lower, 200, 200);
                    DrawText(*lower, 202, 200);
                    DrawText(*first, 600, 400);
                    DrawText(*second, 600, 400 + first->GetFontMetrics(0)[1]);
                }).empty())
        << TextLayoutReport::DescribeOverlaps();
}

TEST_F(TextOverlapReport, AWindowOrAShapeDrawnAfterATextCoversIt) {
    const auto under = Text("Highlands (Spring)"), inside = Text("1,810G");
    std::vector<Overlap> found = Drawn([&] {
        DrawText(*under, 100, 100);
        Frame(150, 80, 320, 130);
        DrawText(*inside, 170, 150);
    });
    // The window covers the caption; its own text, drawn after it, is its content.
    ASSERT_EQ(found.size(), 1u) << TextLayoutReport::DescribeOverlaps(found);
    EXPECT_EQ(found[0].kind, Overlap::Kind::Covered);
    EXPECT_EQ(found[0].text, "Highlands (Spring)");
    EXPECT_EQ(found[0].otherOwner, "window");
    EXPECT_EQ(found[0].other, "1,810G");
    EXPECT_EQ(found[0].over.x, 150.0f);
    EXPECT_EQ(found[0].Pair(), "\"Highlands (Spring)\" (screen) under the window \"1,810G\"");

    found = Drawn([&] {
        DrawText(*under, 100, 100);
        Shape(120, 100, 40, 30);
    });
    ASSERT_EQ(found.size(), 1u) << TextLayoutReport::DescribeOverlaps(found);
    EXPECT_EQ(found[0].otherOwner, "sprite");
    EXPECT_EQ(found[0].Pair(), "\"Highlands (Spring)\" (screen) under a sprite");
}

// A sprite covers with what of its picture shows, not with its clear margins: a 64 x 64 picture
// with an opaque 32 x 32 block at (32, 8), drawn at (100, 100).
TEST_F(TextOverlapReport, ASpriteCoversWithWhatOfItsPictureShows) {
    std::vector<std::uint32_t> pixels(64 * 64, 0x00FFFFFFu);
    for (int y = 8; y < 40; ++y)
        for (int x = 32; x < 64; ++x)
            pixels[std::size_t(y * 64 + x)] = 0xFFFFFFFFu;
    Kernel::TextureHandle* picture =
        Kernel::Graphics::CreateTexture(64, 64, pixels.data(), Kernel::FormatFlag::Rgba8);
    ASSERT_NE(picture, nullptr);
    const auto sprite = [picture](float x, float y) {
        Utility::CSprite::SetDrawState(1, true);
        Utility::CSprite::Sprite_s s;
        s.texture = picture;
        s.x = x;
        s.y = y;
        Utility::CSprite::DrawQuad(s);
    };
    const auto text = Text("Wide");
    // The block stands on the text's glyphs; then the same picture with only its clear part on them.
    std::vector<Overlap> found = Drawn([&] { DrawText(*text, 100, 100), sprite(100, 100); });
    ASSERT_EQ(found.size(), 1u) << TextLayoutReport::DescribeOverlaps(found);
    EXPECT_EQ(found[0].over.x, 132.0f);
    EXPECT_EQ(found[0].over.width, 32.0f);
    EXPECT_TRUE(Drawn([&] { DrawText(*text, 100, 100), sprite(100, 60); }).empty())
        << TextLayoutReport::DescribeOverlaps();
    Kernel::Graphics::ReleaseTextureLater(picture);

    // A cursor's frame round a glyph (a 2-texel rim of a 64 x 64 picture) and a translucent
    // highlight over it hide little of its letters.
    std::vector<std::uint32_t> rim(64 * 64, 0x00FFFFFFu), glow(64 * 64, 0x60FFFFFFu);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 2 || y < 2 || x >= 62 || y >= 62) rim[std::size_t(y * 64 + x)] = 0xFFFFFFFFu;
    for (const auto* pixels : {&rim, &glow}) {
        Kernel::TextureHandle* cursor =
            Kernel::Graphics::CreateTexture(64, 64, pixels->data(), Kernel::FormatFlag::Rgba8);
        ASSERT_NE(cursor, nullptr);
        const auto letter = Text("A");
        EXPECT_TRUE(Drawn([&] {
                        DrawText(*letter, 108, 108);
                        Utility::CSprite::SetDrawState(1, true);
                        Utility::CSprite::Sprite_s s;
                        s.texture = cursor;
                        s.x = s.y = 100;
                        Utility::CSprite::DrawQuad(s);
                    }).empty())
            << (pixels == &rim ? "rim: " : "glow: ") << TextLayoutReport::DescribeOverlaps();
        Kernel::Graphics::ReleaseTextureLater(cursor);
    }
}

TEST_F(TextOverlapReport, CoversBeforeTheTextFaintOrOverTheWholeScreenAreNoFaults) {
    const auto text = Text("The Heavens");
    const struct {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"window before", [&] { Frame(80, 80, 400, 96), DrawText(*text, 100, 100); }},
        {"hidden whole by a window", [&] { DrawText(*text, 100, 100), Frame(60, 60, 700, 140); }},
        {"drawn again over the window",
         [&] { DrawText(*text, 100, 100), Frame(80, 80, 400, 96), DrawText(*text, 100, 100); }},
        // Style 17 is a window without a frame: its parts are clear.
        {"frameless window", [&] { DrawText(*text, 100, 100), Frame(80, 80, 400, 96, 17); }},
        {"faint shape", [&] { DrawText(*text, 100, 100), Shape(90, 90, 200, 40, 0x30FFFFFFu); }},
        {"dimming the screen", [&] { DrawText(*text, 100, 100), Shape(0, 0, 1280, 720, 0x80000000u); }},
        {"shape beside", [&] { DrawText(*text, 100, 100), Shape(100, 140, 200, 40); }},
        // A text whose cell reaches past the bottom edge, and a window sliding in below it.
        {"window beyond the edge", [&] { DrawText(*text, 100, 690), Frame(80, 720, 400, 96); }},
        {"quiet",
         [&] {
             DrawText(*text, 100, 100);
             const Draw::CoverRecord::Quiet quiet;
             Shape(90, 90, 200, 40);
         }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Drawn(c.draw).empty()) << c.name << ": " << TextLayoutReport::DescribeOverlaps();
}

TEST_F(TextOverlapReport, AnOffScreenPictureIsTakenWhereItGoes) {
    const auto screen = Text("On the screen"), drawn = Text("In the picture");
    // Without a place, nothing drawn into the picture counts.
    EXPECT_TRUE(Drawn([&] {
                    DrawText(*screen, 100, 100);
                    const Draw::CoverRecord::Offscreen picture;
                    DrawText(*drawn, 100, 100);
                    Shape(90, 90, 300, 40);
                }).empty())
        << TextLayoutReport::DescribeOverlaps();
    // With one, the picture's texts and covers stand where it goes.
    const std::vector<Overlap> found = Drawn([&] {
        DrawText(*screen, 300, 100);
        const Draw::CoverRecord::Offscreen picture(200, 0);
        DrawText(*drawn, 100, 100);
    });
    ASSERT_EQ(found.size(), 1u) << TextLayoutReport::DescribeOverlaps(found);
    EXPECT_EQ(found[0].text, "On the screen");
    EXPECT_EQ(found[0].other, "In the picture");
    // A picture shown at half size: what it holds lands at half its place and size, here over the
    // screen's text (drawn at full size it would stand below and right of it).
    const std::vector<Overlap> halved = Drawn([&] {
        DrawText(*screen, 300, 100);
        const Draw::CoverRecord::Offscreen picture(200, 0, 0.5f);
        Shape(180, 180, 400, 80);
    });
    ASSERT_EQ(halved.size(), 1u) << TextLayoutReport::DescribeOverlaps(halved);
    EXPECT_EQ(halved[0].text, "On the screen");
    ASSERT_FALSE(Draw::CoverRecord::Covers().empty());
    const Draw::CoverRecord::Cover& shape = Draw::CoverRecord::Covers().back();
    const std::array<float, 4> box{shape.left, shape.top, shape.right, shape.bottom};
    EXPECT_EQ(box, (std::array<float, 4>{290, 90, 490, 130}));
}

// The screen's edge cuts a text whatever window holds it; a text wholly past the edge is seen by
// nobody, and one in a picture drawn off the screen is judged where the picture goes.
TEST_F(TextOverlapReport, AGlyphTheScreensEdgeCutsIsOutOfPlaceWhateverWindowHoldsIt) {
    const auto text = Text("Reaper");
    struct Case {
        const char* what;
        float x, y;
        bool cut;
    };
    const Case cases[] = {{"inside", 900, 300, false},
                          {"past the right edge", 1250, 300, true},
                          {"past the left edge", -20, 300, true},
                          {"past the bottom", 600, 700, true},
                          {"wholly off the screen", 1300, 300, false}};
    // A window at rest reaching past the screen's right and bottom edges, and the left one.
    const TextLayoutReport::Holder window("effect window", {-100, 200, 2000, 600});
    for (const Case& c : cases) {
        TextLayoutReport::BeginFrame();
        DrawText(*text, c.x, c.y);
        EXPECT_EQ(TextLayoutReport::Faults().size(), c.cut ? 1u : 0u)
            << c.what << TextLayoutReport::Describe();
    }
    TextLayoutReport::BeginFrame();
    {
        const Draw::CoverRecord::Offscreen picture(-200, 0);
        DrawText(*text, 1000, 300);
    }
    EXPECT_TRUE(TextLayoutReport::Faults().empty()) << TextLayoutReport::Describe();
    TextLayoutReport::BeginFrame();
    {
        const Draw::CoverRecord::Offscreen picture(200, 0);
        DrawText(*text, 1000, 300);
    }
    EXPECT_EQ(TextLayoutReport::Faults().size(), 1u) << TextLayoutReport::Describe();
}

} // namespace TextOverlapReportTestLocal
