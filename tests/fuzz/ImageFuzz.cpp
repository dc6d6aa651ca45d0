// Image descriptors (.tex files and the texture chunks of other files): a damaged image is refused
// with a reason; an accepted one is a texture of the declared size whose pixels are the bytes its
// size says (for raw pixels, the very bytes of the file).
#include "FuzzSupport.h"

#include "kernel/graphics/CGraphics.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/file/LZ77.h"
#include "kernel/graphics/PixelFormat.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SeedFiles(".tex", 64 * 1024, 4);
    // Small descriptors of each body: raw RGBA, raw 8-bit, LZ77.
    const auto descriptor = [](std::uint64_t flags, std::uint16_t w, std::uint16_t h, std::vector<std::uint8_t> body) {
        // The 16-byte head: flags at 0, body size at 8, width at 12, height at 14; the body starts
        // at 16.
        std::vector<std::uint8_t> out(16);
        const std::uint32_t bodySize = static_cast<std::uint32_t>(body.size());
        std::memcpy(out.data(), &flags, 8);
        std::memcpy(out.data() + 8, &bodySize, 4);
        std::memcpy(out.data() + 12, &w, 2);
        std::memcpy(out.data() + 14, &h, 2);
        out.insert(out.end(), body.begin(), body.end());
        return out;
    };
    // 64 bytes, enough for 4 x 4 pixels of four bytes; the 8 x 2 seed of one byte per pixel takes
    // the first 16.
    std::vector<std::uint8_t> pixels(4 * 4 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    Fuzz::SeedBytes("rgba.tex", descriptor(Kernel::FormatFlag::Rgba8, 4, 4, pixels));
    Fuzz::SeedBytes("r8.tex", descriptor(Kernel::FormatFlag::R8, 8, 2, std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 16)));
    // Here the head's body size is that of the compressed block, not the 64 bytes it expands to.
    auto [block, size] = Kernel::Utility::CompressLZ77ToBuffer(pixels.data(), pixels.size());
    const auto* b = static_cast<const std::uint8_t*>(block.get());
    Fuzz::SeedBytes("lz77.tex", descriptor(Kernel::FormatFlag::Rgba8, 4, 4, std::vector<std::uint8_t>(b, b + size)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseGraphics();
    std::string why;
    Kernel::TextureHandle* t = Kernel::Graphics::CreateTextureFromImage(data, size, &why);
    if (t == nullptr) {
        Fuzz::Check(!why.empty(), "a refused image says why");
        return 0;
    }
    std::uint64_t flags = 0;
    std::uint16_t width = 0, height = 0;
    // Read only after the image is accepted: these copies and size - 16 below need the whole
    // 16-byte head.
    std::memcpy(&flags, data, 8);
    std::memcpy(&width, data + 12, 2);
    std::memcpy(&height, data + 14, 2);
    const Kernel::PixelFormat format = Kernel::FormatFromFlags(flags);
    Fuzz::Check(t->width == width && t->height == height && t->format == format,
                "an accepted image has its declared size and format");
    Fuzz::Check(t->sizeCode == Kernel::FormatSizeCode(format), "the pixels are laid out by the format");
    // Block-compressed and depth-stencil textures are not read back; their check ends at size and
    // format.
    if (!Kernel::IsBlockCompressed(format) && format != Kernel::PixelFormat::D24_UNORM_S8_UINT) {
        const std::vector<std::uint8_t> pixels = Kernel::Graphics::ReadPixels(t);
        // Only level 0 is compared. For 4 x 4 RGBA8 that is 64 bytes.
        const std::uint64_t level0 = Kernel::MipLevelBytes(t->sizeCode, width, height, 0);
        Fuzz::Check(pixels.size() == level0, "the texture holds the bytes its size says");
        // A PNG or LZ77 body is decoded first, so its file bytes can't be compared with the
        // pixels.
        const bool raw = (flags & Kernel::FormatFlag::Png) == 0 && !Kernel::Utility::IsLZ77(data + 16, size - 16);
        // The formats left out here get only the size check. That check has already passed, so
        // level0 bytes of pixels are there to compare.
        if (raw && !Kernel::IsIntegerFormat(format) && t->sizeCode <= 8 &&
            format != Kernel::PixelFormat::R32_FLOAT && format != Kernel::PixelFormat::R16G16_FLOAT &&
            format != Kernel::PixelFormat::R10G10B10A2_UNORM)
            Fuzz::Check(std::memcmp(pixels.data(), data + 16, level0) == 0, "raw pixels are the file's bytes");
    }
    // The release is only queued; the frame ends below carry it out, so textures do not pile up
    // from one input to the next.
    Kernel::Graphics::ReleaseTextureLater(t);
    Fuzz::EndFrames();
    return 0;
}
