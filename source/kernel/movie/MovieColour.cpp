/*
 * Turns Y'CbCr planes into packed colours on the CPU. ConvertMoviePlanes picks the chroma sample
 * for each pixel and passes three bytes to MovieYCbCrToColour, which computes float channels and
 * packs them through ToByte. Nothing is kept between calls.
 */
#include "kernel/movie/MovieColour.h"

#include <algorithm>
#include <cmath>

namespace Kernel::Utility {
namespace MovieColourLocal {

std::uint32_t ToByte(float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace MovieColourLocal

std::uint32_t MovieYCbCrToColour(std::uint8_t luma, std::uint8_t cb, std::uint8_t cr, bool keyed) {
    // Luma 235 with both chroma bytes 128 gives red of about 1.004, which ToByte clamps to 255.
    const float y = static_cast<float>(luma) / 255.0f - 0.0625f;
    const float u = static_cast<float>(cb) / 255.0f - 0.5f;
    const float v = static_cast<float>(cr) / 255.0f - 0.5f;
    const float r = 1.1644f * y + 1.7927f * v;
    const float g = 1.1644f * y - 0.2133f * u - 0.5329f * v;
    const float b = 1.1644f * y + 2.1124f * u;
    // Tested before clamping, so negative channels count as dark; only alpha changes, the colour
    // bits stay.
    const bool transparent = keyed && r < 0.1f && g < 0.1f && b < 0.1f;
    return MovieColourLocal::ToByte(r) | MovieColourLocal::ToByte(g) << 8 | MovieColourLocal::ToByte(b) << 16 | (transparent ? 0u : 255u) << 24;
}

std::vector<std::uint32_t> ConvertMoviePlanes(const std::uint8_t* y, const std::uint8_t* cb,
                                              const std::uint8_t* cr, std::uint32_t width,
                                              std::uint32_t height, std::uint32_t chromaWidth, bool keyed) {
    std::vector<std::uint32_t> out(std::size_t{width} * height);
    for (std::uint32_t row = 0; row < height; ++row) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // The texel whose centre is nearest to the pixel centre.
            const std::uint32_t cx = static_cast<std::uint32_t>((std::uint64_t{2} * x + 1) * chromaWidth /
                                                                (2 * std::uint64_t{width}));
            // Chroma has as many rows as luma, so row is not scaled. Width 4 with chromaWidth 2
            // gives cx 0, 0, 1, 1.
            const std::size_t c = std::size_t{row} * chromaWidth + cx;
            out[std::size_t{row} * width + x] =
                MovieYCbCrToColour(y[std::size_t{row} * width + x], cb[c], cr[c], keyed);
        }
    }
    return out;
}

} // namespace Kernel::Utility
