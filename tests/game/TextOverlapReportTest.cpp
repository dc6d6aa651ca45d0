// The text layout report's overlaps, drawn by hand in one frame of the whole program on the null
// devices: texts drawn over each other, texts covered by a window frame or a shape drawn after
// them, and what is left out (a text drawn twice, covers drawn before, faint or full-screen covers,
// drawing into an off-screen picture); and 3D draws (a plate in perspective) covering texts where
// their picture shows.
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowFrameBase.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/G42D.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"
#include "shell/GameMain.h"
#include "support/BoardGame.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// The 3D draws of these tests are seen through a camera at (640, 360, 0) looking along +z: a point at
// depth 500 lands on the screen at its own x and y, one at depth 1000 halfway to the screen's middle;
// the far plane stands at 50,000. A 3D draw sets it (the texts drawn before set the screen's own
// projection); the scope puts back the matrices of before.
class Camera3D {
public:
    Camera3D() : m_projection(Draw::GetMatrixRecord(0)), m_view(Draw::GetMatrixRecord(1)) {}
    ~Camera3D() {
        Draw::SetView(m_view);
        Draw::SetProjection(m_projection);
    }
    Camera3D(const Camera3D&) = delete;
    Camera3D& operator=(const Camera3D&) = delete;

    static void Look() {
        Kernel::CMatrix view = Kernel::CMatrix::Identity();
        view.m[3][0] = -640.0f;
        view.m[3][1] = -360.0f;
        Kernel::CMatrix projection{};
        projection.m[0][0] = 1.0f / 640.0f;
        projection.m[1][1] = -1.0f / 360.0f;
        constexpr float kNear = 10.0f, kFar = 50000.0f;
        projection.m[2][2] = kFar / (kFar - kNear) / 500.0f;
        projection.m[3][2] = -kNear * kFar / (kFar - kNear) / 500.0f;
        projection.m[2][3] = 1.0f / 500.0f;
        Draw::SetView(view);
        Draw::SetProjection(projection);
    }

private:
    Kernel::CMatrix m_projection, m_view;
};

// A plate: a textured rectangle in the xy plane at a depth, turned about its corner (x, y) by turn
// degrees in that plane, drawn as a battle's command plate is.
struct Plate {
    Plate(Kernel::TextureHandle* picture, float x, float y, float w, float h,
          std::uint32_t colour = 0xFFFFFFFFu)
        : polygon(3, 4) {
        const std::uint32_t colours[4] = {colour, colour, colour, colour};
        polygon.SetRect({x, y, w, h}, 0.0f, 0.0f, 1.0f, 1.0f, colours, 1.0f);
        polygon.texture = picture;
        polygon.depthTest = false;
    }
    void Draw(float depth, float turn = 0.0f, float x = 0.0f, float y = 0.0f) {
        // Turned about (x, y): moved there, turned, moved back; then taken to its depth.
        const float c = std::cos(turn * 3.14159265f / 180.0f), s = std::sin(turn * 3.14159265f / 180.0f);
        Kernel::CMatrix world = Kernel::CMatrix::Identity();
        world.m[0][0] = c, world.m[0][1] = s, world.m[1][0] = -s, world.m[1][1] = c;
        world.m[3][0] = x - (x * c - y * s);
        world.m[3][1] = y - (x * s + y * c);
        world.m[3][2] = depth;
        Camera3D::Look();
        polygon.Draw(world, Kernel::CMatrix::Identity());
    }
    QX3D::Polygon polygon;
};

// A 3D draw covers a text with what of it shows on the screen, taken there in perspective: a 64 x 64
// picture whose left half is opaque and right half clear, on a 240 x 40 plate.
TEST_F(TextOverlapReport, A3DPlateDrawnAfterATextCoversItWhereItsPictureShows) {
    std::vector<std::uint32_t> pixels(64 * 64, 0x00FFFFFFu);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[std::size_t(y * 64 + x)] = 0xFFFFFFFFu;
    Kernel::TextureHandle* picture =
        Kernel::Graphics::CreateTexture(64, 64, pixels.data(), Kernel::FormatFlag::Rgba8);
    ASSERT_NE(picture, nullptr);
    const Camera3D camera;
    const auto text = Text("The Heavens");
    Plate plate(picture, 80, 90, 240, 40);

    // At depth 500 the plate stands at (80, 90) 240 x 40: its opaque half over the text's start.
    std::vector<Overlap> found = Drawn([&] { DrawText(*text, 100, 100), plate.Draw(500); });
    ASSERT_EQ(found.size(), 1u) << TextLayoutReport::DescribeOverlaps(found);
    EXPECT_EQ(found[0].kind, Overlap::Kind::Covered);
    EXPECT_EQ(found[0].otherOwner, "model");
    EXPECT_EQ(found[0].Pair(), "\"The Heavens\" (screen) under a 3D model");
    EXPECT_NEAR(found[0].over.x, 80.0f, 0.01f);
    EXPECT_NEAR(found[0].over.width, 240.0f, 0.01f);
    EXPECT_LT(found[0].glyph.x, 200.0f) << "only glyphs under the opaque half";
    // A text under its clear half is not covered.
    EXPECT_TRUE(Drawn([&] { DrawText(*text, 206, 100), plate.Draw(500); }).empty())
        << TextLayoutReport::DescribeOverlaps();

    // Twice as far the plate is half its size, halfway to the middle: at (360, 225) 120 x 20.
    found = Drawn([&] { DrawText(*text, 330, 222), plate.Draw(1000); });
    ASSERT_EQ(found.size(), 1u) << TextLayoutReport::DescribeOverlaps(found);
    EXPECT_NEAR(found[0].over.x, 360.0f, 0.01f);
    EXPECT_NEAR(found[0].over.y, 225.0f, 0.01f);
    EXPECT_NEAR(found[0].over.width, 120.0f, 0.01f);
    EXPECT_NEAR(found[0].over.height, 20.0f, 0.01f);

    // Turned by 45 degrees about its top-left corner the plate's opaque half is a slanted band: a
    // text inside the box round it but beside the band is not covered, one on the band is.
    Kernel::TextureHandle* opaque = Kernel::Graphics::CreateTexture(
        64, 64, std::vector<std::uint32_t>(64 * 64, 0xFFFFFFFFu).data(), Kernel::FormatFlag::Rgba8);
    Plate band(opaque, 400, 300, 300, 30);
    const auto letter = Text("Wide");
    EXPECT_TRUE(Drawn([&] { DrawText(*letter, 560, 310), band.Draw(500, 45, 400, 300); }).empty())
        << "beside the band: " << TextLayoutReport::DescribeOverlaps();
    EXPECT_EQ(Drawn([&] { DrawText(*letter, 450, 372), band.Draw(500, 45, 400, 300); }).size(), 1u)
        << "on the band";
    Kernel::Graphics::ReleaseTextureLater(opaque);
    Kernel::Graphics::ReleaseTextureLater(picture);
}

TEST_F(TextOverlapReport, A3DDrawBeforeTheTextFaintAGlowATintOrBehindTheCameraCoversNothing) {
    Kernel::TextureHandle* picture = Kernel::Graphics::CreateTexture(
        64, 64, std::vector<std::uint32_t>(64 * 64, 0xFFFFFFFFu).data(), Kernel::FormatFlag::Rgba8);
    ASSERT_NE(picture, nullptr);
    const Camera3D camera;
    const auto text = Text("The Heavens");
    Plate plate(picture, 80, 90, 240, 40), faint(picture, 80, 90, 240, 40, 0x30FFFFFFu),
        tint(picture, 80, 90, 240, 40, 0xFF303030u);
    Kernel::TextureHandle* dark = Kernel::Graphics::CreateTexture(
        64, 64, std::vector<std::uint32_t>(64 * 64, 0xFF202020u).data(), Kernel::FormatFlag::Rgba8);
    Plate shade(dark, 80, 90, 240, 40);
    tint.polygon.blend = 2;
    shade.polygon.blend = 2;
    const auto blended = [&](std::int32_t blend) {
        plate.polygon.blend = blend;
        plate.Draw(500);
        plate.polygon.blend = -1;
    };
    const struct {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"drawn before", [&] { plate.Draw(500), DrawText(*text, 100, 100); }},
        {"adding the blend factor", [&] { DrawText(*text, 100, 100), blended(3); }},
        {"a faint tint subtracted", [&] { DrawText(*text, 100, 100), tint.Draw(500); }},
        {"a dark picture subtracted", [&] { DrawText(*text, 100, 100), shade.Draw(500); }},
        {"faint", [&] { DrawText(*text, 100, 100), faint.Draw(500); }},
        {"behind the camera", [&] { DrawText(*text, 100, 100), plate.Draw(-500); }},
        {"beyond the far plane", [&] { DrawText(*text, 100, 100), plate.Draw(600000); }},
        {"composed faintly",
         [&] {
             DrawText(*text, 100, 100);
             const Draw::CoverRecord::Composite composite(0, 0x30);
             plate.Draw(500);
         }},
        {"composed additively",
         [&] {
             DrawText(*text, 100, 100);
             const Draw::CoverRecord::Composite composite(1, 0xFF);
             plate.Draw(500);
         }},
        {"into a picture not on the screen",
         [&] {
             DrawText(*text, 100, 100);
             const Draw::CoverRecord::Offscreen picture;
             plate.Draw(500);
         }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Drawn(c.draw).empty()) << c.name << ": " << TextLayoutReport::DescribeOverlaps();
    // Into a picture put on the screen 400 to the right, the plate covers there.
    const std::vector<Overlap> moved = Drawn([&] {
        DrawText(*text, 500, 100);
        const Draw::CoverRecord::Offscreen shown(400, 0);
        plate.Draw(500);
    });
    ASSERT_EQ(moved.size(), 1u) << TextLayoutReport::DescribeOverlaps(moved);
    EXPECT_NEAR(moved[0].over.x, 480.0f, 0.01f);
    // A bright picture added to the scene or subtracted from it hides the text under it.
    for (const std::int32_t blend : {1, 2})
        EXPECT_EQ(Drawn([&] { DrawText(*text, 100, 100), blended(blend); }).size(), 1u)
            << "blend kind " << blend;
    Kernel::Graphics::ReleaseTextureLater(dark);
    Kernel::Graphics::ReleaseTextureLater(picture);
}

} // namespace TextOverlapReportTestLocal
