/*
 * Checks the 2D primitives first by the vertices that CSprite::MakeQuad computes, then by the
 * pixels that sprites, boxes, polygons and lines leave on the screen. The last test builds chunk
 * files in memory to check how CSpriteParts loads them and what it reports for damaged ones.
 * Textures made through the fixture's helper stay alive until TearDown, after the test body has
 * finished drawing.
 */
#include "TwoDFixture.h"

#include "graphics_core/draw/CPolygonBox.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/CSpriteParts.h"
#include "graphics_core/draw/G42D.h"
#include "graphics_core/draw/Line2D.h"

#include <cstring>
#include <string>

namespace SpritePrimitivesTestLocal {

using namespace TwoD;
using Utility::CSprite;

class SpritePrimitivesTest : public Fixture {
protected:
    // Uploads a one-colour image and records the handle for TearDown, so callers must not release
    // it themselves.
    Kernel::TextureHandle* Texture(std::uint16_t w, std::uint16_t h, std::uint32_t colour = 0xFFFFFFFFu) {
        const Bytes image = SolidImage(w, h, colour);
        Kernel::TextureHandle* t = Kernel::Graphics::CreateTextureFromImage(image.data(), image.size());
        m_textures.push_back(t);
        return t;
    }
    void TearDown() override {
        for (auto* t : m_textures)
            Kernel::Graphics::ReleaseTextureLater(t);
    }
    std::vector<Kernel::TextureHandle*> m_textures;
};

// Corner positions of a quad built from a sprite record.
struct QuadCase {
    const char* name;
    CSprite::Sprite_s sprite;
    // Third argument of MakeQuad. With false the quad is three times as large: the 16 pixel
    // texture below spans 48 pixels, from x 10 to 58.
    bool atScreenScale;
    float expected[4][2]; // left-top, left-bottom, right-top, right-bottom
};

TEST_F(SpritePrimitivesTest, QuadCornersFollowCentringPivotScaleAndAngle) {
    Kernel::TextureHandle* wide = Texture(64, 32);
    Kernel::TextureHandle* small = Texture(16, 16);
    // Sets only what the cases vary; colours and texture coordinates keep the defaults of
    // Sprite_s.
    const auto make = [](Kernel::TextureHandle* t, std::uint32_t flags, float x, float y, float scale,
                         float angle, float px, float py) {
        CSprite::Sprite_s s;
        s.texture = t;
        s.flags = flags;
        s.x = x, s.y = y;
        s.scaleX = s.scaleY = scale;
        s.angle = angle;
        s.pivotX = px, s.pivotY = py;
        return s;
    };
    // Centring moves the 64 by 32 quad back by half its size, so x runs from 100 - 32 = 68 to 132.
    // The pivot is scaled with the sprite: at scale 2 a pivot of (10, 5) puts the left-top corner
    // at (100 - 20, 100 - 10) = (80, 90), and the size doubles to 128 by 64.
    const std::vector<QuadCase> cases = {
        {"centred",
         make(wide, CSprite::kCentre, 100, 100, 1, 0, 0, 0),
         true,
         {{68, 84}, {68, 116}, {132, 84}, {132, 116}}},
        {"pivot scaled",
         make(wide, 0, 100, 100, 2, 0, 10, 5),
         true,
         {{80, 90}, {80, 154}, {208, 90}, {208, 154}}},
        // A quarter turn: the corner offset (-w/2, -h/2) becomes (-h/2, +w/2).
        {"centred 90",
         make(wide, CSprite::kCentre, 100, 100, 1, 90, 0, 0),
         true,
         {{84, 132}, {116, 132}, {84, 68}, {116, 68}}},
        {"one third scale",
         make(small, 0, 10, 20, 1, 0, 0, 0),
         false,
         {{10, 20}, {10, 68}, {58, 20}, {58, 68}}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        QX2D::SpriteVertex v[4] = {};
        CSprite::MakeQuad(v, c.sprite, c.atScreenScale);
        for (int k = 0; k < 4; ++k) {
            // The tolerance allows for the rounding a rotated corner can carry.
            EXPECT_NEAR(v[k].x, c.expected[k][0], 1e-3) << "vertex " << k;
            EXPECT_NEAR(v[k].y, c.expected[k][1], 1e-3) << "vertex " << k;
        }
    }
    // Mirror flags exchange the texture coordinates; corners take their own colours.
    CSprite::Sprite_s s = make(wide, CSprite::kMirrorX | CSprite::kMirrorY, 0, 0, 1, 0, 0, 0);
    // Half of the texture's width is shown, so the quad is 64 * 0.5 = 32 wide. With the mirror
    // flag its left edge takes 0.75 and its right edge 0.25.
    s.uLeft = 0.25f, s.uRight = 0.75f;
    s.colour = {1, 2, 3, 4};
    QX2D::SpriteVertex v[4] = {};
    CSprite::MakeQuad(v, s);
    EXPECT_FLOAT_EQ(v[0].u, 0.75f);
    EXPECT_FLOAT_EQ(v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(v[3].u, 0.25f);
    EXPECT_FLOAT_EQ(v[3].v, 0.0f);
    EXPECT_FLOAT_EQ(v[2].x - v[0].x, 32.0f);
    for (std::uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(v[k].color, k + 1);
    // A sprite that was never given a texture must report width 0.
    EXPECT_FLOAT_EQ(CSprite::GetUvSize(CSprite::Sprite_s{}).width, 0.0f);
}

TEST_F(SpritePrimitivesTest, DrawQuadAndPolygonsFillTheirPixels) {
    CSprite::SetDrawState(1, true);
    CSprite::Sprite_s s;
    s.texture = Texture(16, 8, 0xFF00FF00u);
    s.x = 40, s.y = 50;
    s.scaleX = 2, s.scaleY = 2;
    CSprite::DrawQuad(s);

    Utility::CPolygonBox box;
    // Red sits in the low byte of a colour. The first two colours belong to the left corners and
    // the last two to the right ones, which makes the gradient horizontal.
    box.SetRectColors(200, 50, 40, 20, {0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u});
    box.Draw(true);

    QX2D::G42D shape;
    shape.Draw({QX2D::G42D::Point{300, 50}, {300, 90}, {360, 50}, {360, 90}},
               {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, -1);
    QX2D::Line2D line;
    // A y of 60.5 is the centre of pixel row 60, so the line falls clearly on that row and not on
    // the border between two.
    line.Draw(400, 60.5f, 480, 60.5f, 0xFF00FFFFu, 0xFF00FFFFu, -1);

    const auto px = Screen();
    // The 16 by 8 texture at scale 2 covers 32 by 16 pixels from (40, 50). So (71, 65) is the last
    // pixel inside, while column 72 and row 66 are the first outside.
    EXPECT_EQ(At(px, 40, 50), 0xFF00FF00u);
    EXPECT_EQ(At(px, 71, 65), 0xFF00FF00u);
    EXPECT_EQ(At(px, 72, 50), 0xFF000000u);
    EXPECT_EQ(At(px, 40, 66), 0xFF000000u);
    // A horizontal gradient: red on the left edge, blue on the right.
    EXPECT_GT(At(px, 200, 60) & 0xFF, 0xE0u);
    EXPECT_LT((At(px, 200, 60) >> 16) & 0xFF, 0x20u);
    // Colours are sampled at pixel centres, so the ends are not pure: pixel 238 lies 38.5 / 40 of
    // the way across, which gives a blue of about 245. Hence limits instead of exact values.
    EXPECT_GT((At(px, 238, 60) >> 16) & 0xFF, 0xE0u);
    EXPECT_EQ(At(px, 241, 60), 0xFF000000u);
    // A rectangle given top-left, bottom-left, top-right, bottom-right fills completely.
    for (int x : {300, 330, 359})
        for (int y : {50, 70, 89})
            EXPECT_EQ(At(px, x, y), 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(At(px, 440, 60), 0xFF00FFFFu);
    EXPECT_EQ(At(px, 440, 62), 0xFF000000u);
}

TEST_F(SpritePrimitivesTest, SpritePartsReadPartsOrTakeTheWholeImage) {
    const Bytes image = SolidImage(32, 16, 0xFFFF0000u);
    // With no parts table in the file, the loader must make a single part that covers the whole 32
    // by 16 image.
    DataGen::ChunkList plain;
    plain.Add("Texture", image);
    Bytes bytes = plain.End();
    std::string error;
    auto parts = Utility::CSpriteParts::CreateFromFile(bytes.data(), bytes.size(), "plain.tex", &error);
    ASSERT_TRUE(parts) << error;
    ASSERT_EQ(parts->Count(), 1u);
    EXPECT_FLOAT_EQ(parts->GetWidth(0), 32);
    EXPECT_FLOAT_EQ(parts->GetHeight(0), 16);
    // The file has no animation chunk either, yet one animation with a first entry must be there.
    ASSERT_EQ(parts->anime.size(), 1u);
    EXPECT_EQ(parts->anime[0]->value, 1);
    EXPECT_EQ(parts->anime[0]->entries[0].b, 60u);
    CSprite::SetDrawState(1, true);
    parts->Draw(0, 0, 500, 300, 1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(At(531, 315), 0xFFFF0000u);
    EXPECT_EQ(At(532, 315), 0xFF000000u);
    // Index 7 is beyond the only part; the answer is width 0, not a failure.
    EXPECT_FLOAT_EQ(parts->GetWidth(7), 0);

    // The generated window frame file has every part the frame styles name.
    const Bytes window = [] {
        Bytes b;
        FILE* f = std::fopen(MASU_BUILD_DIR "/GameData/app/Window.tex", "rb");
        // The file comes from the build directory, so it must have been generated before this test
        // runs. If it can't be opened, the bytes stay empty.
        if (!f) return b;
        std::uint8_t buffer[4096];
        // The last block is usually short, so only the n bytes just read are appended; a read of 0
        // ends the loop.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            b.insert(b.end(), buffer, buffer + n);
        std::fclose(f);
        return b;
    }();
    auto frame = Utility::CSpriteParts::CreateFromFile(window.data(), window.size(), "/Window.tex", &error);
    ASSERT_TRUE(frame) << error;
    EXPECT_EQ(frame->Count(), 59u);

    // Damaged tables are refused with their place.
    const struct {
        const char* name;
        Bytes anime;
        const char* expected;
    } damaged[] = {
        {"offset past the chunk",
         [] {
             Bytes a;
             // A count of 1 is followed by the offset 400, far beyond the few bytes this chunk
             // holds.
             DataGen::Append(a, 1u);
             DataGen::Append(a, 400u);
             return a;
         }(),
         "outside the chunk"},
        {"entries past the chunk",
         [] {
             Bytes a;
             // Here the offset 8 is good, as it points just past the first two words. The record
             // found there claims 9 entries, but the data ends right after that count.
             DataGen::Append(a, 1u);
             DataGen::Append(a, 8u);
             DataGen::Append(a, 1);
             DataGen::Append(a, 9u);
             return a;
         }(),
         "past the chunk end"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        DataGen::ChunkList list;
        // A good texture goes in first, so the animation table is the only reason left to refuse
        // the file.
        list.Add("Texture", image).Add("Anime", d.anime);
        const Bytes b = list.End();
        EXPECT_FALSE(Utility::CSpriteParts::CreateFromFile(b.data(), b.size(), "bad.tex", &error));
        // The message must name the file, the chunk and a byte position, besides the reason
        // checked next.
        EXPECT_NE(error.find("bad.tex: \"Anime\" chunk at byte"), std::string::npos) << error;
        EXPECT_NE(error.find(d.expected), std::string::npos) << error;
    }
    // A parts table alone is not enough: without an image the load must fail and say which chunk
    // is absent.
    DataGen::ChunkList noTexture;
    noTexture.Add("Parts", DataGen::PartsPayload({}));
    const Bytes b = noTexture.End();
    EXPECT_FALSE(Utility::CSpriteParts::CreateFromFile(b.data(), b.size(), "bad.tex", &error));
    EXPECT_NE(error.find("no \"Texture\""), std::string::npos);
}

} // namespace SpritePrimitivesTestLocal
