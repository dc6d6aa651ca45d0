// Drawing on demand on the renderer: frames not asked for rasterise nothing but count their draws;
// a frame asked for (or captured) is drawn; and every target that lacks a skipped draw is known as
// incomplete, with whatever is drawn, copied or read back from it, so that no capture hands over a
// picture that drawing every frame would not have made.
#include "graphics_core/2d/ScreenCapture.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/CMatrix.h"
#include "support/DrawDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace DrawOnDemandTestLocal {

using namespace Kernel::Graphics;
using Kernel::TextureHandle;
using TestSupport::PixelAt;
using TestSupport::Vertex;

constexpr std::uint32_t kBlack = 0xFF000000u, kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u;

class DrawOnDemandTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_device = std::make_unique<TestSupport::DrawDevice>();
        Kernel::CMatrix projection;
        Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
        Draw::SetProjection(projection);
        SetRenderState(0, 0, 0, 0, -1);
        SetRenderState(5, 0, 0);
        SetRenderState(10, 0);
        Screen(kBlack);
        EndFrame();
    }
    void TearDown() override {
        SetDrawOnDemand(false);
        m_device.reset();
    }

    // Binds the screen target (or `target`) and clears it.
    static void Screen(std::uint32_t colour, TextureHandle* target = nullptr) {
        SetRenderTarget(0, target);
        SetDepthBuffer(None());
        Draw::ResetViewport();
        Clear(ClearColor, colour, 1.0f, 0);
    }

    // A quad of the colour over the pixel rectangle, untextured or sampling `texture` (white
    // vertices then).
    static void Quad(float x, float y, float w, float h, std::uint32_t colour,
                     TextureHandle* texture = nullptr) {
        Kernel::BufferHandle* b = CreateBuffer(0, 4);
        auto* v = static_cast<Vertex*>(LockBufferAddress(b));
        v[0] = {x, y, 0, 0, 0, 0, colour, 0, 0};
        v[1] = {x, y + h, 0, 0, 0, 0, colour, 0, 1};
        v[2] = {x + w, y, 0, 0, 0, 0, colour, 1, 0};
        v[3] = {x + w, y + h, 0, 0, 0, 0, colour, 1, 1};
        UnlockBufferAddress(b);
        if (texture) SetTexture(0, texture, 2, 0, 4, 2);
        Draw::SetShader(texture ? 1 : 0);
        Draw::DrawPrimitives(3, b, 4, nullptr, 0, 0);
        ReleaseBufferLater(b);
    }

    // A pixel of the screen target as the device holds it, complete or not.
    static std::uint32_t ScreenPixel(std::uint32_t x, std::uint32_t y) {
        std::vector<std::uint8_t> pixels(1280u * 720u * 4u);
        EXPECT_TRUE(ReadPixelsInto(GetScreenRenderTarget(), pixels.data(), pixels.size()));
        return PixelAt(pixels, 1280, x, y);
    }

    std::unique_ptr<TestSupport::DrawDevice> m_device;
};

// Frames not asked for count their clears and the draws into what they cleared and change no pixel
// there; a picture kept from frame to frame (a target the frame does not clear) is drawn all the
// same. A frame asked for, or one whose picture is captured, is drawn in full; without the mode
// every frame is.
TEST_F(DrawOnDemandTest, OnlyTheFramesAskedForOrCapturedAreRasterised) {
    TextureHandle* kept = CreateRenderTarget(16, 16, Kernel::FormatFlag::Rgba8);
    Screen(kBlack, kept);
    SetDrawOnDemand(true);
    const DeviceCounters before = GetCounters();
    Screen(kGreen);
    Quad(0, 0, 10, 10, kRed);
    EXPECT_EQ(ScreenPixel(5, 5), kBlack) << "a frame not asked for draws nothing";
    EXPECT_EQ(GetCounters().draws - before.draws, 1u);
    EXPECT_EQ(GetCounters().clears - before.clears, 1u);
    EXPECT_EQ(GetCounters().skippedDraws - before.skippedDraws, 2u);
    EXPECT_TRUE(IsIncomplete(GetScreenRenderTarget()));
    SetRenderTarget(0, kept);
    Draw::ResetViewport();
    Quad(0, 0, 1280, 720, kRed); // the logical screen over the target's viewport
    EXPECT_EQ(PixelAt(ReadPixels(kept), 16, 4, 4), kRed) << "a kept picture is drawn";
    EXPECT_FALSE(IsIncomplete(kept));
    EXPECT_EQ(GetCounters().skippedDraws - before.skippedDraws, 2u);
    EndFrame();

    DrawNextFrame();
    Screen(kGreen);
    Quad(0, 0, 10, 10, kRed);
    EXPECT_EQ(ScreenPixel(5, 5), kRed);
    EXPECT_EQ(ScreenPixel(50, 50), kGreen);
    EXPECT_FALSE(IsIncomplete(GetScreenRenderTarget())) << "a clear fills the target again";
    EndFrame();

    Screen(kBlack);
    EndFrame();
    std::vector<std::uint8_t> capture;
    Size size{};
    CaptureNextPresent(&capture, &size);
    Screen(kGreen);
    Quad(0, 0, 10, 10, kRed);
    EndFrame();
    ASSERT_EQ(capture.size(), 1280u * 720u * 4u);
    EXPECT_EQ(PixelAt(capture, 1280, 5, 5), kRed);
    EXPECT_EQ(PixelAt(capture, 1280, 50, 50), kGreen);

    SetDrawOnDemand(false);
    Screen(kBlack);
    Quad(0, 0, 10, 10, kGreen);
    EXPECT_EQ(ScreenPixel(5, 5), kGreen);
    EXPECT_EQ(GetCounters().skippedDraws - before.skippedDraws, 3u)
        << "the first frame's and the black one's";
    EndFrame();
    ReleaseRenderTargetLater(kept);
}

// What lacks a skipped draw stays incomplete through sampling, copies and the screen capture's
// read-backs until a clear or an announced whole-target draw from complete pixels fills it; a
// capture or a test's read-back of such a picture is refused and counted, and the mode's end does
// not make it complete.
TEST_F(DrawOnDemandTest, IncompletePicturesPassOnTillFilledAndAreNeverCaptured) {
    TextureHandle* offscreen = CreateRenderTarget(64, 64, Kernel::FormatFlag::Rgba8);
    TextureHandle* copy = CreateRenderTarget(64, 64, Kernel::FormatFlag::Rgba8);
    TextureHandle* other = CreateRenderTarget(32, 32, Kernel::FormatFlag::Rgba8);
    SetDrawOnDemand(true);
    // A skipped frame draws into the offscreen target and does not clear it.
    Screen(kBlack, offscreen);
    EndFrame();
    ASSERT_TRUE(IsIncomplete(offscreen));
    const std::uint64_t refused = GetCounters().refusedReads;
    EXPECT_TRUE(ReadPixels(offscreen).empty());
    EXPECT_EQ(GetCounters().refusedReads, refused + 1);

    // A drawn frame samples it: the screen lacks the skipped draw.
    DrawNextFrame();
    Screen(kBlack);
    Quad(0, 0, 64, 64, 0xFFFFFFFFu, offscreen);
    EXPECT_TRUE(IsIncomplete(GetScreenRenderTarget()));
    CopyTexture(copy, offscreen);
    EXPECT_TRUE(IsIncomplete(copy)) << "a copy is as complete as its source";
    CopyTexture(copy, other);
    EXPECT_TRUE(IsIncomplete(copy)) << "a copy between sizes does not happen";
    const Draw::ScreenCapture::Picture picture = Draw::ScreenCapture::Read(offscreen);
    EXPECT_TRUE(picture.incomplete);
    TextureHandle* fromPicture = Draw::ScreenCapture::CreateTexture(picture);
    EXPECT_TRUE(IsIncomplete(fromPicture));
    TextureHandle* written = Draw::ScreenCapture::CreateWritableTexture(64, 64);
    Draw::ScreenCapture::Write(written, picture, 0, 64);
    EXPECT_TRUE(IsIncomplete(written));
    EndFrame();

    SetDrawOnDemand(false);
    std::vector<std::uint8_t> pixels = {1};
    Size size{1, 1};
    CaptureNextPresent(&pixels, &size);
    Screen(kBlack);
    Quad(0, 0, 64, 64, 0xFFFFFFFFu, offscreen);
    EndFrame();
    EXPECT_TRUE(pixels.empty()) << "a picture drawn from an incomplete one is not handed over";
    EXPECT_EQ(size.width, 0u);
    EXPECT_EQ(GetCounters().refusedReads, refused + 2);

    // A clear fills the offscreen target again, a full write of a complete picture the texture,
    // and a draw announced to cover the whole screen target fills it from what it samples.
    Screen(kGreen, offscreen);
    EXPECT_FALSE(IsIncomplete(offscreen));
    Draw::ScreenCapture::Write(written, Draw::ScreenCapture::Read(offscreen), 0, 64);
    EXPECT_FALSE(IsIncomplete(written));
    SetRenderTarget(0, nullptr);
    Draw::ResetViewport();
    Quad(0, 0, 1280, 720, 0xFFFFFFFFu, offscreen);
    EXPECT_TRUE(IsIncomplete(GetScreenRenderTarget())) << "an unannounced draw fills nothing";
    NoteFullCover();
    Quad(0, 0, 1280, 720, 0xFFFFFFFFu, offscreen);
    EXPECT_FALSE(IsIncomplete(GetScreenRenderTarget()));
    CaptureNextPresent(&pixels, &size);
    EndFrame();
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(PixelAt(pixels, 1280, 640, 360), kGreen);

    for (TextureHandle* t : {offscreen, copy, other})
        ReleaseRenderTargetLater(t);
    ReleaseTextureLater(fromPicture);
    ReleaseTextureLater(written);
}

// The null device draws nothing in any frame: the mode does not take on it.
TEST(DrawOnDemandNull, TheNullDeviceStaysAsItIs) {
    TestSupport::DrawDevice scope(TestSupport::Device::Null);
    SetDrawOnDemand(true);
    EXPECT_FALSE(GetDrawOnDemand());
    const DeviceCounters before = GetCounters();
    Clear(ClearColor, kBlack, 1.0f, 0);
    EXPECT_EQ(GetCounters().skippedDraws, before.skippedDraws);
    EXPECT_FALSE(IsIncomplete(GetScreenRenderTarget()));
}

} // namespace DrawOnDemandTestLocal
