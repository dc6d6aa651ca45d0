// The maker's logo shown by the logo mode: a framed word mark on transparent ground.
#include "ChunkWriter.h"
#include "DataGen.h"

#include <cstdint>

namespace DatagenLogoLocal {

using namespace DataGen;

// A 5 x 7 dot font for the few letters of the placeholder mark.
const char* Glyph(char c) {
    switch (c) {
    case 'M':
        return "10001110111010110001100011000110001";
    case 'A':
        return "01110100011000111111100011000110001";
    case 'S':
        return "01111100001000001110000010000111110";
    case 'U':
        return "10001100011000110001100011000101110";
    default:
        return "00000000000000000000000000000000000";
    }
}

} // namespace DatagenLogoLocal

MASU_DATAGEN(StudioLogo) {
    constexpr std::uint32_t kW = 512, kH = 192;
    DataGen::Bytes pixels(kW * kH * 4, 0);
    auto put = [&](std::uint32_t x, std::uint32_t y, std::uint32_t rgba) {
        if (x >= kW || y >= kH) return;
        for (int i = 0; i < 4; ++i)
            pixels[(y * kW + x) * 4 + i] = static_cast<std::uint8_t>(rgba >> (i * 8));
    };
    // A dark blue frame.
    for (std::uint32_t y = 0; y < kH; ++y)
        for (std::uint32_t x = 0; x < kW; ++x)
            if (x < 8 || y < 8 || x >= kW - 8 || y >= kH - 8) put(x, y, 0xFF803020);
    // The word mark, each dot 14 pixels.
    const char* word = "MASU";
    constexpr std::uint32_t kDot = 14;
    const std::uint32_t left = (kW - (4 * 6 - 1) * kDot) / 2, top = (kH - 7 * kDot) / 2;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const char* g = DatagenLogoLocal::Glyph(word[i]);
        for (std::uint32_t gy = 0; gy < 7; ++gy)
            for (std::uint32_t gx = 0; gx < 5; ++gx)
                if (g[gy * 5 + gx] == '1')
                    for (std::uint32_t dy = 0; dy < kDot; ++dy)
                        for (std::uint32_t dx = 0; dx < kDot; ++dx)
                            put(left + (i * 6 + gx) * kDot + dx, top + gy * kDot + dy, 0xFF402010);
    }
    ctx.Write("/Title/studio_logo.tex", DataGen::ImageDescriptor(DataGen::kRgba8 | DataGen::kPngBit, kW, kH,
                                                                 DataGen::EncodePng(pixels, kW, kH, true)));
}
