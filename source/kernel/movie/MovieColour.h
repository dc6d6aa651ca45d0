// The colour conversion of movie pictures: limited-range ITU-R BT.709 Y'CbCr to RGB, as the
// graphics device's movie-conversion passes compute it. This is the CPU form of the same formula,
// used where no device converts (tools, tests) and as the reference the device must match.
#pragma once

#include <cstdint>
#include <vector>

namespace Kernel::Utility {

// One pixel as a packed colour (red in bits 0-7, green 8-15, blue 16-23, alpha 24-31). Keyed
// conversion makes a pixel transparent when red, green and blue are all below 0.1.
std::uint32_t MovieYCbCrToColour(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, bool keyed = false);

// Converts the planes of one frame slot (packed rows: Y width x height, Cb and Cr
// chromaWidth x height) into width x height packed colours, sampling the chroma planes at the
// nearest texel as the point-sampled passes do.
std::vector<std::uint32_t> ConvertMoviePlanes(const std::uint8_t* y, const std::uint8_t* cb,
                                              const std::uint8_t* cr, std::uint32_t width,
                                              std::uint32_t height, std::uint32_t chromaWidth,
                                              bool keyed = false);

} // namespace Kernel::Utility
