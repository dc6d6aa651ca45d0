// The graphics functions with no device at all: every one does nothing and answers null, zero or
// empty instead of reaching through a null device, and the frame end still runs the shell's frame
// step and wait.
#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/graphics/PixelFormat.h"
#include "kernel/platform/GraphicsShell.h"

#include <gtest/gtest.h>

#include <vector>

namespace NoGraphicsDeviceTestLocal {

using namespace Kernel;

// Only the two hooks installed by the test below touch these counters. They sit at namespace scope
// because those lambdas capture nothing.
int g_frameSteps = 0;
int g_waits = 0;

TEST(NoGraphicsDevice, EveryFunctionAnswersNothingAndTheFrameStillEnds) {
    // Drops a device that an earlier test may have left behind; every answer checked below depends
    // on there being none.
    Graphics::Finalize();
    ASSERT_EQ(Graphics::GetObject(), nullptr);
    namespace Shell = Platform::GraphicsShell;
    // The hooks outlive this test, so they are saved here and put back at the end. Only EXPECT
    // checks follow the swap: a failing ASSERT would return before the restore.
    const auto savedStep = Shell::FrameStep;
    const auto savedWait = Shell::WaitAfterPresent;
    Shell::FrameStep = [] { ++g_frameSteps; };
    Shell::WaitAfterPresent = [] { ++g_waits; };

    const std::uint32_t pixels[4] = {~0u, 0, ~0u, 0};
    EXPECT_EQ(Graphics::CreateTexture(2, 2, pixels, FormatFlag::Rgba8), nullptr);
    EXPECT_EQ(Graphics::CreateTextureFromImage(pixels, sizeof pixels), nullptr);
    EXPECT_EQ(Graphics::CreateBuffer(0, 4), nullptr);
    EXPECT_EQ(Graphics::LockBufferAddress(nullptr), nullptr);
    EXPECT_EQ(Graphics::LockTextureAddress(nullptr, true, true), nullptr);
    EXPECT_EQ(Graphics::GetTextureWidth(nullptr), 0u);
    EXPECT_EQ(Graphics::CreateScreenRenderTarget(FormatFlag::Rgba8), nullptr);
    EXPECT_EQ(Graphics::GetScreenRenderTarget(), nullptr);
    EXPECT_EQ(Graphics::CreateStructuredBuffer(64), nullptr);
    // Unlike the other answers this one is not zero: rounding an offset up to a multiple of 1
    // leaves it as it is, while an alignment of 0 would divide by zero.
    EXPECT_EQ(Graphics::GetStructuredBufferAlignment(), 1u) << "a usable alignment";
    EXPECT_FALSE(Graphics::GetStateFlag());
    EXPECT_TRUE(Graphics::ReadPixels(nullptr).empty());
    // The calls that only set something do nothing.
    Graphics::SetRenderState(10, 2);
    Graphics::SetTexture(0, nullptr, 2, 1, 4, 2);
    Graphics::SetRenderTarget(0, nullptr);
    Graphics::Clear(7, 0, 1.0f, 0);
    Graphics::DrawPrimitive(3, 4);
    Graphics::UnlockBufferAddress(nullptr);
    Graphics::ReleaseBufferLater(nullptr);
    Graphics::ReleaseTextureLater(nullptr);
    // Both outputs start non-empty, so the checks show that the call clears them rather than
    // leaving them alone.
    std::vector<std::uint8_t> picture{1, 2, 3};
    Graphics::Size size{5, 5};
    Graphics::CaptureNextPresent(&picture, &size);
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(size.width, 0u);

    Graphics::EndFrame();
    EXPECT_EQ(g_frameSteps, 1) << "the kernel's per-frame step runs";
    EXPECT_EQ(g_waits, 1) << "the frame waits for its boundary";
    Shell::FrameStep = savedStep;
    Shell::WaitAfterPresent = savedWait;
}

TEST(NoGraphicsDevice, ExchangeTakesTheDeviceAwayAndPutsItBack) {
    ASSERT_TRUE(Graphics::InitializeNull());
    CGraphics* device = Graphics::GetObject();
    ASSERT_NE(device, nullptr);
    // The baseline is read through Graphics, the later counts from the device pointer itself,
    // because Graphics has no device to ask while it is taken away.
    const std::uint64_t draws = Graphics::GetCounters().draws;
    // The exchange hands back the previous device without destroying it, so the pointer stays
    // usable and can be put back.
    EXPECT_EQ(Graphics::ExchangeObject(nullptr), device);
    Graphics::DrawPrimitive(3, 4);
    EXPECT_EQ(device->Counters().draws, draws) << "nothing reached the device taken away";
    EXPECT_EQ(Graphics::ExchangeObject(device), nullptr);
    Graphics::DrawPrimitive(3, 4);
    EXPECT_EQ(device->Counters().draws, draws + 1);
    Graphics::Finalize();
}

} // namespace NoGraphicsDeviceTestLocal
