/*
 * Draws one untextured quad straight through the Draw functions and checks on the screen's pixels
 * that it fills exactly its rectangle. The graphics device is made once for the suite, and SetUp
 * puts targets, viewport, projection and render states back before each test.
 */
#include "graphics/Draw.h"
#include "kernel/CGraphics.h"
#include "kernel/CMatrix.h"
#include "support/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Test::PixelAt;
using Test::Vertex;

class DrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_device = std::make_unique<::Test::GraphicsDevice>(); }
    static void TearDownTestSuite() { s_device.reset(); }

    // The device outlives each test, so a state that is not set here would carry over from the
    // test before.
    void SetUp() override {
        using namespace Kernel::Graphics;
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
        Clear(ClearColor | ClearDepth, 0xFF000000u, 1.0f, 0);
    }

    // A quad of kind-0 vertices covering the pixel rectangle, as a triangle strip.
    static Kernel::BufferHandle* Quad(float x, float y, float w, float h, std::uint32_t color, float z = 0.0f) {
        Kernel::BufferHandle* b = Kernel::Graphics::CreateBuffer(0, 4);
        auto* v = static_cast<Vertex*>(Kernel::Graphics::LockBufferAddress(b));
        // The strip order is top left, bottom left, top right, bottom right; another order would
        // leave part of the rectangle empty.
        v[0] = {x, y, z, 0, 0, 0, color, 0, 0};
        v[1] = {x, y + h, z, 0, 0, 0, color, 0, 1};
        v[2] = {x + w, y, z, 0, 0, 0, color, 1, 0};
        v[3] = {x + w, y + h, z, 0, 0, 0, color, 1, 1};
        Kernel::Graphics::UnlockBufferAddress(b);
        return b;
    }

    static std::vector<std::uint8_t> Screen() {
        return Kernel::Graphics::ReadPixels(Kernel::Graphics::GetScreenRenderTarget());
    }

    static std::unique_ptr<::Test::GraphicsDevice> s_device;
};

std::unique_ptr<::Test::GraphicsDevice> DrawTest::s_device;

TEST_F(DrawTest, UntexturedQuadFillsItsPixelsOnly) {
    Kernel::BufferHandle* quad = Quad(100, 50, 200, 100, 0xFF0000FFu);
    Draw::SetShader(0);
    Draw::DrawPrimitives(3, quad, 4, nullptr, 0, 0);
    const auto pixels = Screen();
    EXPECT_EQ(PixelAt(pixels, 1280, 100, 50), 0xFF0000FFu);
    // 100 + 200 and 50 + 100 are the first column and row outside, so (299, 149) is the last pixel
    // filled.
    EXPECT_EQ(PixelAt(pixels, 1280, 299, 149), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, 1280, 99, 50), 0xFF000000u);
    EXPECT_EQ(PixelAt(pixels, 1280, 100, 150), 0xFF000000u);
    Kernel::Graphics::ReleaseBufferLater(quad);
}

} // namespace
