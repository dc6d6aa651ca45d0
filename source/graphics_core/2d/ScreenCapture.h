// Captures of the screen picture for the effects that break up, freeze or flash the board: a
// render target read into CPU pixels, pixels written into a texture the CPU fills, and a texture
// drawn over the whole screen. The pixels are packed r | g << 8 | b << 16 | a << 24, rows top first.
#pragma once

#include <cstdint>
#include <vector>

namespace Kernel {
struct TextureHandle;
}

namespace Draw {

class ScreenCapture {
public:
    struct Picture {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint32_t> pixels;
        // Read from a target that lacks draws a device drawing on demand skipped: what is drawn
        // from the picture lacks them too (Kernel::Graphics::SetDrawOnDemand).
        bool incomplete = false;

        std::uint32_t At(std::uint32_t x, std::uint32_t y) const {
            return pixels[std::size_t(y) * width + x];
        }
    };

    // The pixels of a 32-bit render target or texture; an empty picture for none.
    static Picture Read(Kernel::TextureHandle* target);
    // The same into a picture kept by the caller, whose pixel storage is reused when large enough.
    static void Read(Kernel::TextureHandle* target, Picture& into);
    // A 32-bit RGBA texture of that size whose pixels the CPU writes (zeros at first).
    static Kernel::TextureHandle* CreateWritableTexture(std::uint32_t width, std::uint32_t height);
    // A 32-bit RGBA texture holding the picture; null for an empty picture.
    static Kernel::TextureHandle* CreateTexture(const Picture& picture);
    // Writes `columns` columns of the picture from column left into the texture from its column 0,
    // row by row, each pixel ORed with orMask. What lies past the texture's or the picture's edge is
    // not written; the texture's other pixels keep their values.
    static void Write(Kernel::TextureHandle* texture, const Picture& picture, std::uint32_t left,
                      std::uint32_t columns, std::uint32_t orMask = 0);
    // Whether the device makes pixels that a capture would copy. The null device draws nothing and
    // nothing reads the pictures the board effects capture there, so the effects skip the copies
    // (several screen-sized passes over memory) and pass on only the target's completeness.
    static bool CopiesPixels();
    // Draws the texture over the whole logical screen, untinted, with the sprite shader.
    static void DrawOver(Kernel::TextureHandle* texture);
};

} // namespace Draw
