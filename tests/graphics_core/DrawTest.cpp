/*
 * Draws small scenes through the Draw layer and the Kernel::Graphics calls under it, then reads
 * the targets back and compares single pixels with values worked out by hand. The fixture tests
 * share one device, so SetUp binds the targets and sets the basic states anew before each, and a
 * test that changes other lasting state, such as the palette row or the sprite colour, puts it
 * back itself. The tests at the end open a device of their own, because they also run on the null
 * device. Colours are packed with red in the lowest byte and alpha in the highest.
 */
#include "graphics_core/2d/ScreenCapture.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/CMatrix.h"
#include "support/DrawDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace DrawTestLocal {

using TestSupport::PixelAt;
using TestSupport::Vertex;

// Fixture with one device for the whole suite; it is created before the first test and released
// after the last, so buffers, textures and states left by one test are still there in the next.
class DrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_device = std::make_unique<TestSupport::DrawDevice>(); }
    static void TearDownTestSuite() { s_device.reset(); }

    // Brings the shared device to a known start: the screen as the only colour target, an
    // orthographic projection, and blending, depth test and culling off.
    void SetUp() override {
        using namespace Kernel::Graphics;
        // For target 0 a null pointer selects the screen target, whereas None() leaves a slot
        // without any target.
        SetRenderTarget(0, nullptr);
        SetRenderTarget(1, None());
        SetRenderTarget(2, None());
        SetDepthBuffer(nullptr);
        Draw::ResetViewport();
        Kernel::CMatrix projection;
        Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
        Draw::SetProjection(projection);
        SetRenderState(0, 0, 0, 0, -1);
        SetRenderState(5, 0, 0);
        SetRenderState(10, 0);
        // The clear comes after the bindings because it acts on the targets bound at that moment.
        Clear(ClearColor | ClearDepth, 0xFF000000u, 1.0f, 0);
    }

    // A quad of kind-0 vertices covering the pixel rectangle, as a triangle strip.
    static Kernel::BufferHandle* Quad(float x, float y, float w, float h, std::uint32_t color,
                                      float z = 0.0f) {
        // The vertices run left-top, left-bottom, right-top, right-bottom, so a strip of four
        // gives two triangles and the first three alone give the upper-left one. The caller owns
        // the buffer and hands it to ReleaseBufferLater after its last draw.
        Kernel::BufferHandle* b = Kernel::Graphics::CreateBuffer(0, 4);
        auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(b));
        v[0] = {x, y, z, 0, 0, 0, color, 0, 0};
        v[1] = {x, y + h, z, 0, 0, 0, color, 0, 1};
        v[2] = {x + w, y, z, 0, 0, 0, color, 1, 0};
        v[3] = {x + w, y + h, z, 0, 0, 0, color, 1, 1};
        Kernel::Graphics::UnlockBufferAddress(b);
        return b;
    }

    // Copies the whole 1280 x 720 target, so a test that looks at several pixels of one picture
    // keeps the result instead of calling this again.
    static std::vector<std::uint8_t> Screen() {
        return Kernel::Graphics::ReadPixels(Kernel::Graphics::GetScreenRenderTarget());
    }

    static std::unique_ptr<TestSupport::DrawDevice> s_device;
};

std::unique_ptr<TestSupport::DrawDevice> DrawTest::s_device;

TEST_F(DrawTest, UntexturedQuadFillsItsPixelsOnly) {
    Kernel::BufferHandle* quad = Quad(100, 50, 200, 100, 0xFF0000FFu);
    Draw::SetShader(0);
    // Type 3 is a triangle strip: four vertices make two triangles.
    Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    const auto pixels = Screen();
    EXPECT_EQ(PixelAt(pixels, 1280, 100, 50), 0xFF0000FFu);
    // The rectangle covers x from 100 to 299 and y from 50 to 149; its right and bottom edges
    // belong to the neighbouring pixels, so (299, 149) is the last one filled.
    EXPECT_EQ(PixelAt(pixels, 1280, 299, 149), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, 1280, 99, 50), 0xFF000000u);
    EXPECT_EQ(PixelAt(pixels, 1280, 100, 150), 0xFF000000u);
    Kernel::Graphics::ReleaseBufferLater(quad);
}

TEST_F(DrawTest, TexturedQuadSamplesItsTexture) {
    // 2 x 2 texels: red, green / blue, white.
    const std::uint32_t texels[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
    Kernel::TextureHandle* t = Kernel::Graphics::CreateTexture(2, 2, texels, Kernel::FormatFlag::Rgba8);
    Kernel::BufferHandle* quad = Quad(0, 0, 100, 100, 0xFFFFFFFFu);
    Kernel::Graphics::SetTexture(0, t, 2, 0, 4, 2);
    Draw::SetShader(1);
    Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    const auto pixels = Screen();
    // Each texel covers 50 x 50 pixels, and the points at 25 and 75 lie in the middle of these
    // areas, away from the borders between texels.
    EXPECT_EQ(PixelAt(pixels, 1280, 25, 25), texels[0]);
    EXPECT_EQ(PixelAt(pixels, 1280, 75, 25), texels[1]);
    EXPECT_EQ(PixelAt(pixels, 1280, 25, 75), texels[2]);
    EXPECT_EQ(PixelAt(pixels, 1280, 75, 75), texels[3]);

    // The vertex colour modulates the texel.
    Kernel::BufferHandle* dim = Quad(0, 0, 100, 100, 0xFF808080u);
    // The texture and shader set for the first quad are still in force here; only the vertices are
    // new.
    Draw::DrawPrimitives(3, dim, 4, nullptr, 0, 0);
    // This point shows the white texel, so the result is the vertex value itself: 255 x 128 / 255
    // = 128.
    EXPECT_NEAR(static_cast<int>(PixelAt(Screen(), 1280, 75, 75) & 0xFF), 128, 1);
    Kernel::Graphics::ReleaseBufferLater(quad);
    Kernel::Graphics::ReleaseBufferLater(dim);
    Kernel::Graphics::ReleaseTextureLater(t);
}

TEST_F(DrawTest, EachBlendModeCombinesSourceAndTarget) {
    // The same two colours as the packed constants below, split into red, green, blue and alpha;
    // both forms have to be changed together.
    const float dst[4] = {200, 100, 50, 255};
    const float src[4] = {192, 128, 64, 128};
    const std::uint32_t background = 0xFF3264C8u;
    const std::uint32_t colour = 0x804080C0u;
    const auto clampByte = [](float v) { return std::min(255.0f, std::max(0.0f, v)); };
    struct Case {
        std::int32_t kind;
        float expected[4];
    };
    // The source alpha of 128 gives a factor of about 0.502. For red this makes 96.4 + 99.6 = 196
    // with alpha blending, 296 cut to 255 when adding, and 200 - 96.4 = 103.6 when subtracting.
    const float a = src[3] / 255.0f;
    std::vector<Case> cases;
    Case alpha{-1, {}}, half{0, {}}, add{1, {}}, sub{2, {}}, factor{3, {}};
    for (int i = 0; i < 4; ++i) {
        const float s = src[i], d = dst[i];
        alpha.expected[i] = clampByte(s * a + d * (1 - a));
        // Kinds -1 and 0 are expected to blend alike.
        half.expected[i] = alpha.expected[i];
        add.expected[i] = clampByte(s * a + d);
        sub.expected[i] = clampByte(d - s * a);
        // Kind 3 takes a fixed factor of 64 / 255 instead of the source alpha: red becomes 48.2 +
        // 200 = 248.2.
        factor.expected[i] = clampByte(s * (64.0f / 255.0f) + d);
    }
    cases = {alpha, half, add, sub, factor};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Every case needs the plain background again, or it would blend over the result of the
        // case before.
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, background, 1.0f, 0);
        Kernel::BufferHandle* quad = Quad(0, 0, 10, 10, colour);
        Draw::SetShader(0);
        Draw::SetBlendMode(c.kind);
        Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
        const std::uint32_t p = PixelAt(Screen(), 1280, 5, 5);
        // Alpha goes through the same formula as the colours, so all four channels are compared;
        // the tolerance leaves room for rounding to whole bytes.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(static_cast<float>((p >> (8 * i)) & 0xFF), c.expected[i], 1.5f) << i;
        Kernel::Graphics::ReleaseBufferLater(quad);
    }
    Kernel::Graphics::SetRenderState(0, 0, 0, 0, -1);
}

TEST_F(DrawTest, PaletteShaderLooksIndexesUp) {
    // Palette: 0 clear, 1 red, 2 (10, 20, 30) with the special alpha 254, 3 black with alpha 254.
    const std::uint32_t palette[4] = {0x00000000u, 0xFF0000FFu, 0xFE1E140Au, 0xFE000000u};
    Kernel::TextureHandle* colours =
        Kernel::Graphics::CreateTexture(4, 1, palette, Kernel::FormatFlag::Palette);
    // The two indexes of an image fill the left and right half of the quad, so the pixels at x =
    // 50 and x = 150 each show one palette lookup.
    const std::uint8_t indexes12[2] = {1, 2};
    const std::uint8_t indexes30[2] = {3, 0};
    Kernel::TextureHandle* image12 = Kernel::Graphics::CreateTexture(2, 1, indexes12, Kernel::FormatFlag::R8);
    Kernel::TextureHandle* image30 = Kernel::Graphics::CreateTexture(2, 1, indexes30, Kernel::FormatFlag::R8);
    Kernel::BufferHandle* quad = Quad(0, 0, 200, 100, 0xFFFFFFFFu);
    struct Case {
        const char* name;
        Kernel::TextureHandle* image;
        std::uint32_t row;
        bool halfTransparent;
        std::uint32_t left, right;
    };
    // The alpha of 254 never reaches the target: it comes out as 255, or as 128 with half
    // transparency on. In the row 1 case the expected colours are those one palette entry further
    // on: index 1 shows entry 2, and index 2 shows entry 3, the black that is see-through.
    const Case cases[] = {
        {"plain", image12, 0, false, 0xFF0000FFu, 0xFF1E140Au},
        {"half transparency on", image12, 0, true, 0xFF0000FFu, 0x801E140Au},
        {"palette row 1", image12, 1, false, 0xFF1E140Au, 0x00000000u},
        {"black 254 is see-through", image30, 0, false, 0x00000000u, 0x00000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Blending is off, so the shader's output lands in the target unchanged. The grey
        // background makes an expected zero meaningful: it has to be written by the draw and
        // cannot be left over from the clear.
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, 0xFF777777u, 1.0f, 0);
        Kernel::Graphics::SetTexture(0, c.image, 2, 0, 4, 2);
        Kernel::Graphics::SetTexture(1, colours, 2, 0, 4, 2);
        Draw::SetPaletteRow(c.row);
        Draw::SetMaterialSwitch(c.halfTransparent);
        Draw::SetShader(3);
        Kernel::BufferHandle* q = Quad(0, 0, 200, 100, 0xFFFFFFFFu);
        Draw::DrawPrimitives(3, q, 4, nullptr, 0, 0);
        const auto pixels = Screen();
        EXPECT_EQ(PixelAt(pixels, 1280, 50, 50), c.left);
        EXPECT_EQ(PixelAt(pixels, 1280, 150, 50), c.right);
        Kernel::Graphics::ReleaseBufferLater(q);
    }
    // SetUp resets neither the palette row nor the material switch, so later tests would inherit
    // them.
    Draw::SetPaletteRow(0);
    Draw::SetMaterialSwitch(false);
    Kernel::Graphics::ReleaseBufferLater(quad);
    for (Kernel::TextureHandle* t : {colours, image12, image30})
        Kernel::Graphics::ReleaseTextureLater(t);
}

TEST_F(DrawTest, PixelShaderComputations) {
    using namespace Kernel::Graphics;
    // With textures of one texel the whole quad has one colour, and a single pixel is enough to
    // check a shader.
    const std::uint32_t opaqueTexel = 0xFF3264C8u, clearTexel = 0x003264C8u; // (200, 100, 50)
    Kernel::TextureHandle* opaque = CreateTexture(1, 1, &opaqueTexel, Kernel::FormatFlag::Rgba8);
    Kernel::TextureHandle* clear = CreateTexture(1, 1, &clearTexel, Kernel::FormatFlag::Rgba8);
    const std::uint32_t palette[2] = {0x00000000u, 0xFF0000FFu};
    const std::uint8_t index = 1;
    Kernel::TextureHandle* colours = CreateTexture(2, 1, palette, Kernel::FormatFlag::Palette);
    Kernel::TextureHandle* indexes = CreateTexture(1, 1, &index, Kernel::FormatFlag::R8);
    struct Case {
        const char* name;
        std::int32_t shader;
        Kernel::TextureHandle* texture;
        std::uint32_t vertexColour;
        bool halfTransparent;
        float spriteRed;
        std::uint32_t expected;
    };
    // Worked through for red: the sprite colour adds 0.2 x 255 = 51, so 200 becomes 251 (0xFB) and
    // 128 becomes 179 (0xB3). The text shader gives 2 x 0.5 x 255 - 200 = 55 (0x37). Doubling a
    // vertex value of 128 reaches full red, while its alpha stays at 128.
    const Case cases[] = {
        {"colour", 0, nullptr, 0x80402010u, false, 0, 0x80402010u},
        {"direct", 14, opaque, 0xFFFFFFFFu, false, 0, 0xFF3264C8u},
        {"direct, half transparent", 14, opaque, 0xFFFFFFFFu, true, 0, 0x803264C8u},
        {"direct plus sprite colour", 15, opaque, 0xFFFFFFFFu, false, 0.2f, 0xFF3264FBu},
        {"direct, zero alpha becomes half", 17, clear, 0xFFFFFFFFu, false, 0, 0x803264C8u},
        {"text: 2 x text colour - texel", 2, opaque, 0xFFFFFFFFu, false, 0, 0xFFCD9B37u},
        {"palette, vertex colour doubled", 4, indexes, 0x80808080u, false, 0, 0x800000FFu},
        {"palette plus sprite colour", 5, indexes, 0xFF808080u, false, 0.2f, 0xFF0000B3u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear(ClearColor, 0xFF000000u, 1.0f, 0);
        SetTexture(0, c.texture ? c.texture : None(), 2, 0, 4, 2);
        SetTexture(1, colours, 2, 0, 4, 2);
        // All shader inputs are set again for each case, so that none carries over from the case
        // before.
        Draw::SetMaterialSwitch(c.halfTransparent);
        Draw::SetSpriteColor(c.spriteRed, 0, 0, 0);
        Draw::SetTextColor(0.5f, 0.5f, 0.5f);
        Draw::SetShader(c.shader);
        Kernel::BufferHandle* quad = Quad(0, 0, 10, 10, c.vertexColour);
        Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
        const std::uint32_t p = PixelAt(Screen(), 1280, 5, 5);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(static_cast<int>((p >> (8 * i)) & 0xFF),
                        static_cast<int>((c.expected >> (8 * i)) & 0xFF), 1)
                << "channel " << i;
        ReleaseBufferLater(quad);
    }
    Draw::SetMaterialSwitch(false);
    Draw::SetSpriteColor(0, 0, 0, 0);
    for (Kernel::TextureHandle* t : {opaque, clear, colours, indexes})
        ReleaseTextureLater(t);
}

TEST_F(DrawTest, MovieConversionPassesRunAtTheFrameEnd) {
    using namespace Kernel::Graphics;
    using Kernel::TextureHandle;
    // Video levels: luma runs from 16 for black to 235 for white, and chroma of 128 adds no
    // colour.
    const std::uint8_t whiteY[4] = {235, 235, 235, 235}, blackY[4] = {16, 16, 16, 16};
    const std::uint8_t neutral[4] = {128, 128, 128, 128};
    TextureHandle* luma = CreateTexture(2, 2, whiteY, Kernel::FormatFlag::R8);
    TextureHandle* dark = CreateTexture(2, 2, blackY, Kernel::FormatFlag::R8);
    TextureHandle* chroma = CreateTexture(2, 2, neutral, Kernel::FormatFlag::R8);
    TextureHandle* target = CreateRenderTarget(2, 2, Kernel::FormatFlag::Rgba8);
    TextureHandle* keyed = CreateRenderTarget(2, 2, Kernel::FormatFlag::Rgba8);
    TextureHandle* const whitePlanes[3] = {luma, chroma, chroma};
    TextureHandle* const blackPlanes[3] = {dark, chroma, chroma};
    // The queue keeps the addresses of these counters, so they have to live until EndFrame has run
    // the passes.
    std::uint32_t counter = 0, keyedCounter = 0;
    QueueConversion(target, whitePlanes, 2, 2, &counter);
    // The table is chosen when a conversion is queued. It is back at 0 before EndFrame, and the
    // keyed target still comes out transparent.
    SelectTable(1); // black becomes transparent
    QueueConversion(keyed, blackPlanes, 2, 2, &keyedCounter);
    SelectTable(0);
    std::uint32_t cancelled = 0;
    QueueConversion(target, blackPlanes, 2, 2, &cancelled);
    // The queue now holds two conversions into the same target. The planes tell them apart: the
    // black one is dropped, its counter stays 0, and the white one still runs.
    CancelConversion(target, blackPlanes);
    EndFrame();
    EXPECT_EQ(counter, 1u);
    EXPECT_EQ(keyedCounter, 1u);
    EXPECT_EQ(cancelled, 0u);
    EXPECT_EQ(PixelAt(ReadPixels(target), 2, 1, 1), 0xFFFFFFFFu);
    const std::uint32_t black = PixelAt(ReadPixels(keyed), 2, 1, 1);
    EXPECT_EQ(black >> 24, 0u); // black is see-through
    // Conversion and rounding may leave a trace of colour in black, hence a bound and not an exact
    // value.
    EXPECT_LE(black & 0xFF, 2u);
    EXPECT_EQ(GetRenderTarget(0), GetScreenRenderTarget()); // the passes restore target 0
    for (TextureHandle* t : {luma, dark, chroma})
        ReleaseTextureLater(t);
    ReleaseRenderTargetLater(target);
    ReleaseRenderTargetLater(keyed);
}

TEST_F(DrawTest, DrawsConsumeTheirVertexBuffers) {
    Kernel::BufferHandle* quad = Quad(0, 0, 10, 10, 0xFFFFFFFFu);
    Draw::SetShader(0);
    Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    // A draw unbinds its vertex buffer but does not release it; the same quad is bound and drawn
    // again further down.
    EXPECT_EQ(Kernel::Graphics::GetBuffer(0), nullptr);
    EXPECT_EQ(PixelAt(Screen(), 1280, 5, 5), 0xFFFFFFFFu);

    // Without binding it again the next draw has no vertices and draws nothing.
    Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, 0xFF000000u, 1.0f, 0);
    // This goes past Draw::DrawPrimitives, which would bind a vertex buffer first.
    Kernel::Graphics::DrawPrimitive(3, 2, 0, 0, 0);
    EXPECT_EQ(PixelAt(Screen(), 1280, 5, 5), 0xFF000000u);

    // An index buffer serves one draw; the next one uses the sequential indices again.
    Kernel::BufferHandle* indices = Kernel::Graphics::CreateBuffer(4, 3);
    auto* i = static_cast<std::uint16_t*>(Kernel::Graphics::LockBufferAddress(indices));
    i[0] = 3, i[1] = 2, i[2] = 1; // the lower-right triangle only
    Kernel::Graphics::UnlockBufferAddress(indices);
    // Type 2 is a list of separate triangles. The diagonal runs where x + y = 10, so (8, 8) lies
    // inside this triangle and (1, 1) outside it.
    Draw::DrawPrimitives(2, quad, 4, indices, 3, 0);
    EXPECT_EQ(Kernel::Graphics::GetBuffer(4), nullptr);
    auto pixels = Screen();
    EXPECT_EQ(PixelAt(pixels, 1280, 8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(pixels, 1280, 1, 1), 0xFF000000u);
    // There is no clear in between: (1, 1) was black a moment ago, so turning white shows that the
    // old indices are no longer used.
    Draw::DrawPrimitives(2, quad, 4, nullptr, 0, 0); // vertices 0, 1, 2: the upper-left triangle
    EXPECT_EQ(PixelAt(Screen(), 1280, 1, 1), 0xFFFFFFFFu);
    Kernel::Graphics::ReleaseBufferLater(quad);
    Kernel::Graphics::ReleaseBufferLater(indices);
}

TEST_F(DrawTest, FrontFacesAreCounterClockwiseOnScreen) {
    // Left-top, left-bottom, right-top: counter-clockwise as seen on the screen.
    for (const auto& [cull, drawn] : {std::pair{0, true}, std::pair{2, true}, std::pair{1, false}}) {
        Kernel::Graphics::Clear(Kernel::Graphics::ClearColor, 0xFF000000u, 1.0f, 0);
        Kernel::Graphics::SetRenderState(10, cull);
        Kernel::BufferHandle* quad = Quad(0, 0, 10, 10, 0xFFFFFFFFu);
        Draw::SetShader(0);
        Draw::DrawPrimitives(2, quad, 3, nullptr, 0, 0);
        // The triangle is a front face. Mode 0 culls nothing and mode 2 culls back faces, so both
        // show it; mode 1 culls front faces and removes it.
        EXPECT_EQ(PixelAt(Screen(), 1280, 2, 2), drawn ? 0xFFFFFFFFu : 0xFF000000u) << "cull mode " << cull;
        Kernel::Graphics::ReleaseBufferLater(quad);
    }
    Kernel::Graphics::SetRenderState(10, 0);
}

// Render states, targets and texture stages outside their ranges are ignored: the same scene drawn
// before and after a volley of them gives the same picture, and the bound targets stay.
TEST_F(DrawTest, RenderStatesOutsideTheirRangesChangeNothing) {
    using namespace Kernel::Graphics;
    const std::uint32_t texels[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
    Kernel::TextureHandle* texture = CreateTexture(2, 2, texels, Kernel::FormatFlag::Rgba8);
    Kernel::TextureHandle* other = CreateTexture(2, 2, nullptr, Kernel::FormatFlag::Rgba8);
    // A back-facing untextured quad under a blended one, then a textured quad sampled at its edge.
    const auto scene = [&] {
        // The scene is built so that a stray state would show: culling would remove the first
        // quad, changed blending would alter the second, and changed sampling the third.
        Clear(ClearColor, 0xFF102030u, 1.0f, 0);
        Kernel::BufferHandle* back = Kernel::Graphics::CreateBuffer(0, 4);
        auto* v = static_cast<Vertex*>(LockBufferAddress(back));
        // Left-top, right-top, left-bottom: the second and third vertices are swapped compared
        // with Quad, which turns the face away from the viewer.
        v[0] = {0, 0, 0, 0, 0, 0, 0xFF00FFFFu, 0, 0};
        v[1] = {40, 0, 0, 0, 0, 0, 0xFF00FFFFu, 1, 0};
        v[2] = {0, 40, 0, 0, 0, 0, 0xFF00FFFFu, 0, 1};
        v[3] = {40, 40, 0, 0, 0, 0, 0xFF00FFFFu, 1, 1};
        UnlockBufferAddress(back);
        Kernel::BufferHandle* blended = Quad(20, 20, 40, 40, 0x80FF0000u);
        Kernel::BufferHandle* textured = Quad(100, 0, 40, 40, 0xFFFFFFFFu);
        Draw::SetShader(0);
        Draw::DrawPrimitives(3, back, 4, nullptr, 0, 0);
        // Blending stays on when the scene ends, so the second run draws the first quad blended
        // too. Its alpha of 255 replaces the background completely, and the picture stays the
        // same.
        Draw::SetBlendMode(-1);
        Draw::DrawPrimitives(3, blended, 4, nullptr, 0, 0);
        SetTexture(0, texture, 2, 0, 4, 2);
        Draw::SetShader(1);
        Draw::DrawPrimitives(3, textured, 4, nullptr, 0, 0);
        for (Kernel::BufferHandle* b : {back, blended, textured})
            ReleaseBufferLater(b);
        return Screen();
    };
    // The reference picture has to be taken before the calls below.
    const auto before = scene();
    EXPECT_EQ(PixelAt(before, 1280, 5, 5), 0xFF00FFFFu) << "the back face is drawn without culling";

    SetRenderState(10, 3); // no such cull mode
    SetRenderState(10, -1);
    SetRenderState(4, 0, -2); // write mask of no target
    SetRenderState(4, 0, 8);
    SetRenderState(0, 1, 4, 4, 9); // blend of no target
    SetRenderState(1, 2, 2, 2, 2, -3);
    SetRenderState(11, 1, 1, 4); // addressing of no sampler
    SetRenderState(11, 1, 1, -1);
    SetRenderState(12, 0, 0, 7);       // filters of no sampler
    SetRenderState(13, 0x12345678, 4); // border colour of no sampler
    SetRenderState(14, 1, 2, 3, 4, 5); // no such state
    SetRenderState(0xFFFFFFFFu, 1, 2, 3, 4, 5);
    // The bindings are noted first, so that a write to slot 3 or -1 that landed in one of the
    // three real slots would be noticed.
    Kernel::TextureHandle* targets[3] = {GetRenderTarget(0), GetRenderTarget(1), GetRenderTarget(2)};
    SetRenderTarget(3, other);
    SetRenderTarget(-1, other);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetRenderTarget(i), targets[i]) << i;
    EXPECT_EQ(GetRenderTarget(3), nullptr);
    SetTexture(7, other, 0, 0, 0, 0);
    SetTexture(0xFFFFFFFFu, other, 0, 0, 0, 0);
    // A depth clear with no depth buffer bound does nothing.
    Kernel::TextureHandle* depth = GetDepthBuffer();
    // The bound depth buffer is remembered and put back, since the second scene has to run with
    // the same bindings as the first.
    SetDepthBuffer(None());
    Clear(ClearDepth, 0, 1.0f, 0);
    SetDepthBuffer(depth);

    // Compares every byte of the two screens, not just sample points.
    EXPECT_EQ(scene(), before);
    Draw::SetBlendMode(-1);
    ReleaseTextureLater(texture);
    ReleaseTextureLater(other);
}

TEST_F(DrawTest, PrimitiveCountsByType) {
    struct Case {
        std::uint32_t type, count, primitives;
    };
    // Strips give count - 2 triangles and lists count / 3, so 7 vertices make 2 with one left
    // over. Types 0 and 1 give count / 2 and count - 1, and an unknown type gives 0. A strip of
    // one vertex must give 0 as well, where an unsigned 1 - 2 would wrap to a huge number.
    const Case cases[] = {{3, 4, 2}, {2, 7, 2}, {0, 6, 3}, {1, 5, 4}, {4, 9, 0}, {3, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Draw::PrimitiveCount(c.type, c.count), c.primitives) << c.type;
}

TEST_F(DrawTest, ThePoolGrowsPastFourThousandDrawsAFrame) {
    // The count belongs to the frame and not to the test, so draws made earlier on the shared
    // device are cleared away first.
    Draw::ResetFrameState();
    Draw::SetShader(0);
    Kernel::BufferHandle* quad = Quad(0, 0, 2, 2, 0xFF00FF00u);
    for (int n = 0; n < 4100; ++n)
        Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    EXPECT_EQ(Draw::DrawsThisFrame(), 4100u);
    EXPECT_EQ(PixelAt(Screen(), 1280, 1, 1), 0xFF00FF00u);
    Draw::ResetFrameState();
    EXPECT_EQ(Draw::DrawsThisFrame(), 0u);
    // The reset also forgets the shader, so the first draw of a new frame has to choose one.
    EXPECT_EQ(Draw::GetShader(), Draw::kNoShader);
    Kernel::Graphics::ReleaseBufferLater(quad);
}

TEST_F(DrawTest, WorldSlotsUploadOnlyInThe3DPass) {
    Kernel::CMatrix m = Kernel::CMatrix::Identity();
    m.m[3][0] = 5.0f;
    Draw::SetWorld(5, m);
    Draw::SetShader(0);
    Kernel::BufferHandle* quad = Quad(0, 0, 2, 2, 0xFFFFFFFFu);
    Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    // World slot 5 is kept in matrix record 7. A draw without world matrices leaves the record
    // dirty, so the upload is still owed to the next draw that enables them.
    EXPECT_TRUE(Draw::IsMatrixRecordDirty(7));
    Draw::EnableWorldMatrices(true);
    Kernel::BufferHandle* again = Quad(0, 0, 2, 2, 0xFFFFFFFFu);
    Draw::DrawPrimitives(3, again, 4, nullptr, 0, 0);
    // SetUp does not touch this switch, so it has to be turned off here.
    Draw::EnableWorldMatrices(false);
    EXPECT_FALSE(Draw::IsMatrixRecordDirty(7));

    // World slot 2 holds the light directions.
    Kernel::CMatrix lights{};
    lights.m[0][0] = 0.25f, lights.m[0][1] = 0.5f, lights.m[0][2] = 0.75f;
    // Light directions outlast the test, and the shaded triangle further down sets none of its
    // own; direction 0 is therefore saved here and restored below.
    const std::array<float, 4> before = Draw::GetLightDirection(0);
    Draw::SetWorld(2, lights);
    // Row 0 of the matrix supplies direction 0; its fourth component reads back as 0.
    const std::array<float, 4> after = Draw::GetLightDirection(0);
    EXPECT_FLOAT_EQ(after[1], 0.5f);
    EXPECT_FLOAT_EQ(after[3], 0.0f);
    Draw::SetLightDirection(0, before[0], before[1], before[2]);
    Kernel::Graphics::ReleaseBufferLater(quad);
    Kernel::Graphics::ReleaseBufferLater(again);
}

TEST_F(DrawTest, DepthTestedTriangleWritesAllThreeTargets) {
    using namespace Kernel::Graphics;
    using Kernel::BufferHandle;
    using Kernel::TextureHandle;
    // Target 1 receives the depth and target 2 the normal, both at the size of the screen target
    // they are drawn with.
    TextureHandle* depthTarget = CreateRenderTarget(1280, 720, Kernel::FormatFlag::Rgba8);
    TextureHandle* normalTarget = CreateRenderTarget(1280, 720, Kernel::FormatFlag::Rgba8);
    SetRenderTarget(1, depthTarget);
    SetRenderTarget(2, normalTarget);
    // SetUp cleared before these two targets were bound, so all three are cleared again together.
    Clear(ClearColor | ClearDepth, 0xFF000000u, 1.0f, 0);
    // With view and world at identity the vertices go straight to the projection, whose depth
    // range of 0 to 1000 turns z = 100 into 0.1.
    Draw::SetView(Kernel::CMatrix::Identity());
    Draw::SetWorld(0, Kernel::CMatrix::Identity());
    Draw::SetWorld(1, Kernel::CMatrix::Identity());
    Draw::EnableWorldMatrices(true);
    Draw::SetShader(27);
    SetRenderState(5, 1, 4); // depth test, LESS
    SetRenderState(6, 1);
    // Triangles facing the viewer (normal 0, 0, -1; u = 1 marks the edge normal): far green, then
    // near red over it, then a farther blue that the depth test hides.
    const auto triangle = [](float z, std::uint32_t colour) {
        BufferHandle* b = CreateBuffer(0, 3);
        auto* v = static_cast<Vertex*>(LockBufferAddress(b));
        v[0] = {100, 100, z, 0, 0, -1, colour, 1, 0};
        v[1] = {100, 300, z, 0, 0, -1, colour, 1, 0};
        v[2] = {300, 100, z, 0, 0, -1, colour, 1, 0};
        UnlockBufferAddress(b);
        return b;
    };
    BufferHandle* far = triangle(800, 0xFF008000u);
    BufferHandle* nearer = triangle(100, 0xFF000080u);
    BufferHandle* farther = triangle(900, 0xFF800000u);
    // The order matters: the near triangle has to replace the far one already drawn, and the last
    // one, at 0.9, has to fail against the stored 0.1. Without the depth test blue would end up on
    // top.
    for (BufferHandle* b : {far, nearer, farther})
        Draw::DrawPrimitives(2, b, 3, nullptr, 0, 0);
    SetRenderState(5, 0, 0);
    Draw::EnableWorldMatrices(false);

    // Toon light: light 0 faces the normal (term 0.77), lights 1 and 2 are dark, ambient 0.3.
    const float lit = 0.77f + 0.3f;
    const std::uint32_t colour = PixelAt(Screen(), 1280, 150, 150);
    // 128 x 1.07 is about 137. That green and blue are zero shows that neither of the other two
    // triangles remains at this point.
    EXPECT_NEAR(static_cast<float>(colour & 0xFF), std::min(255.0f, 128.0f * lit), 2.0f);
    EXPECT_EQ((colour >> 8) & 0xFF, 0u);
    EXPECT_EQ((colour >> 16) & 0xFF, 0u);
    const std::uint32_t depth = PixelAt(ReadPixels(depthTarget), 1280, 150, 150);
    // A depth of 0.1 is stored as 25.5; the far triangle would give 204.
    EXPECT_NEAR(static_cast<float>(depth & 0xFF), 0.1f * 255.0f, 1.5f); // z / w of the near triangle
    EXPECT_EQ(depth >> 24, 255u);
    const std::uint32_t normal = PixelAt(ReadPixels(normalTarget), 1280, 150, 150);
    // The normal's x of 0 is stored as 0 x 0.5 + 0.5, the middle of the byte range.
    EXPECT_NEAR(static_cast<float>(normal & 0xFF), 127.5f, 1.0f);
    EXPECT_NEAR(static_cast<float>((normal >> 16) & 0xFF), 0.0f, 1.0f); // z of (0, 0, -1) x 0.5 + 0.5
    // Outside the triangle every target keeps its clear.
    EXPECT_EQ(PixelAt(Screen(), 1280, 50, 50), 0xFF000000u);

    // The extra targets are unbound before they are released.
    SetRenderTarget(1, None());
    SetRenderTarget(2, None());
    for (BufferHandle* b : {far, nearer, farther})
        ReleaseBufferLater(b);
    ReleaseRenderTargetLater(depthTarget);
    ReleaseRenderTargetLater(normalTarget);
}

// Returns the texture row by row as packed pixels, so that a whole picture can be compared with a
// list of values.
std::vector<std::uint32_t> CapturedTexels(Kernel::TextureHandle* t) {
    const std::vector<std::uint8_t> bytes = Kernel::Graphics::ReadPixels(t);
    std::vector<std::uint32_t> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// A write over the whole texture replaces every pixel; a write over part of it keeps the others, on
// both devices.
TEST(ScreenCapture, AWriteReplacesTheColumnsItCoversAndKeepsTheRest) {
    struct Row {
        const char* what;
        std::uint32_t left, columns;
        std::vector<std::uint32_t> expected;
    };
    // The pixels are numbered 1 to 4 in the upper row and 5 to 8 in the lower, so each value found
    // in the texture tells which picture column it came from.
    const Draw::ScreenCapture::Picture picture{4, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    // The kept value shares no bit with the mask, so a kept pixel that was wrongly masked would
    // show up.
    constexpr std::uint32_t k = 0x10000000u, o = 0x0F000000u; // kept pixel, OR mask
    // The left value counts columns of the picture; the texture is filled from its own column 0.
    // With left 1 and two columns, 2 and 3 land in columns 0 and 1. With left 3 and four columns
    // only picture column 3 exists, so 4 and 8 are written and the rest stays.
    const std::vector<Row> rows = {
        {"whole texture", 0, 4, {1 | o, 2 | o, 3 | o, 4 | o, 5 | o, 6 | o, 7 | o, 8 | o}},
        {"two middle columns", 1, 2, {2 | o, 3 | o, k, k, 6 | o, 7 | o, k, k}},
        {"past the picture's edge", 3, 4, {4 | o, k, k, k, 8 | o, k, k, k}},
    };
    for (const TestSupport::Device device : {TestSupport::Device::Real, TestSupport::Device::Null}) {
        // The device lives for one pass of the loop, so each texture has to be created and
        // released inside it.
        TestSupport::DrawDevice scope(device);
        SCOPED_TRACE(device == TestSupport::Device::Null ? "null device" : "renderer");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            const std::vector<std::uint32_t> before(8, k);
            // Each row starts from a fresh texture, so pixels written by the row before cannot
            // pass for kept ones.
            Kernel::TextureHandle* t = Kernel::Graphics::CreateTexture(4, 2, before.data(), Kernel::FormatFlag::Rgba8);
            Draw::ScreenCapture::Write(t, picture, row.left, row.columns, o);
            EXPECT_EQ(CapturedTexels(t), row.expected);
            Kernel::Graphics::ReleaseTextureLater(t);
        }
    }
}

// The null device copies no constants, but a draw there still takes its record of the frame and
// leaves the matrices it would have uploaded marked clean, as on the renderer.
TEST(DrawOnTheNullDevice, DrawsCountAndCleanTheirMatricesWithoutCopyingThem) {
    TestSupport::DrawDevice scope(TestSupport::Device::Null);
    // The vertices are never read on this device.
    const auto quad = [] { return Kernel::Graphics::CreateBuffer(0, 4); };
    Draw::ResetFrameState();
    Draw::SetShader(0);
    Kernel::CMatrix m = Kernel::CMatrix::Identity();
    Draw::SetWorld(5, m);
    Draw::SetView(m);
    Kernel::BufferHandle* first = quad();
    Draw::DrawPrimitives(3, first, 4, nullptr, 0, 0);
    EXPECT_EQ(Draw::DrawsThisFrame(), 1u);
    // Record 1 belongs to the view matrix, which this draw cleans; record 7, of world slot 5,
    // waits until world matrices are enabled.
    EXPECT_FALSE(Draw::IsMatrixRecordDirty(1));
    EXPECT_TRUE(Draw::IsMatrixRecordDirty(7));
    Draw::EnableWorldMatrices(true);
    Kernel::BufferHandle* again = quad();
    Draw::DrawPrimitives(3, again, 4, nullptr, 0, 0);
    Draw::EnableWorldMatrices(false);
    EXPECT_FALSE(Draw::IsMatrixRecordDirty(7));
    EXPECT_EQ(Draw::DrawsThisFrame(), 2u);
    Kernel::Graphics::ReleaseBufferLater(first);
    Kernel::Graphics::ReleaseBufferLater(again);
}

} // namespace DrawTestLocal
