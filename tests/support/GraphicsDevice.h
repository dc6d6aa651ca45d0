#pragma once

#include "kernel/graphics/Graphics.h"

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace TestSupport {

// The devices of a test: the real ones (an offscreen window, the OpenGL renderer, the sound output),
// for tests that look at pixels; or the null ones (no window, no OpenGL, no sound output).
enum class Device { Real, Null };

// A hidden SDL window of the given size with the graphics device made on it, or the null device
// without a window; everything is destroyed again with the object. DrawDevice
// (support/DrawDevice.h) adds the draw layer.
class GraphicsDevice {
public:
    explicit GraphicsDevice(int width = 1280, int height = 720);
    explicit GraphicsDevice(Device device);
    virtual ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    SDL_Window* Window() const { return m_window; }

private:
    void OpenWindow(int width, int height);

    SDL_Window* m_window = nullptr;
};

// One vertex of buffer kind 0.
struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t color;
    float u, v;
};

// RGBA8 pixel of a read-back image (rows top first).
inline std::uint32_t PixelAt(const std::vector<std::uint8_t>& pixels, std::uint32_t width, std::uint32_t x,
                             std::uint32_t y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return pixels[i] | (pixels[i + 1] << 8) | (pixels[i + 2] << 16) |
           (static_cast<std::uint32_t>(pixels[i + 3]) << 24);
}

} // namespace TestSupport
