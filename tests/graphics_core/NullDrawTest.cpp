/*
 * Runs the draw layer on the null device and checks what callers can still rely on: a 1280 by 720
 * screen target, a depth buffer, and empty or zeroed results wherever pixels would be read back.
 */
#include "kernel/graphics/Graphics.h"
#include "support/DrawDevice.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace NullDrawTestLocal {

namespace Graphics = Kernel::Graphics;

TEST(NullGraphics, RunsTheDrawLayerWithoutWindowVideoOrOpenGL) {
    // SDL's state is shared by the whole process, so the check below only means something if video
    // was off before the device was made.
    const bool videoBefore = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    TestSupport::DrawDevice scope(TestSupport::Device::Null); // the draw layer's shaders and buffers
    EXPECT_EQ(Graphics::GetDeviceKind(), Graphics::DeviceKind::Null);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    if (!videoBefore) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "nothing started SDL's video";
    }
    EXPECT_EQ(Graphics::GetTextureWidth(Graphics::GetScreenRenderTarget()), 1280u);
    EXPECT_EQ(Graphics::GetTextureHeight(Graphics::GetScreenRenderTarget()), 720u);
    EXPECT_NE(Graphics::GetDepthBuffer(), nullptr);
    EXPECT_EQ(Graphics::CreateVertexShader("", 0), nullptr) << "no code, no shader";

    // No picture is made: a capture stays empty, the screen target reads back blank.
    std::vector<std::uint8_t> picture(4, 1);
    // Picture and size both start non-empty, so the checks after EndFrame prove that the capture
    // cleared them.
    Graphics::Size size{1, 1};
    Graphics::CaptureNextPresent(&picture, &size);
    Graphics::EndFrame();
    EXPECT_TRUE(picture.empty());
    EXPECT_EQ(size.width, 0u);
    const auto screen = Graphics::ReadPixels(Graphics::GetScreenRenderTarget());
    EXPECT_EQ(screen, std::vector<std::uint8_t>(1280 * 720 * 4, 0));
}

} // namespace NullDrawTestLocal
