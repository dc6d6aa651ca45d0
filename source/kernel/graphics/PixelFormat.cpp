/*
 * Turns the 64-bit format flags into a PixelFormat and does the size arithmetic for textures.
 * FormatFromFlags reads the low 32 bits and the two integer-variant bits; FormatSizeCode gives a
 * format's pixel size in units of 4 bits, and MipLevelBytes and TextureBytes turn such a size code
 * into bytes. The functions keep no state between calls, so their order does not matter.
 */
#include "kernel/graphics/PixelFormat.h"

namespace Kernel {

PixelFormat FormatFromFlags(std::uint64_t flags) {
    const bool isUnsigned = (flags & FormatFlag::Unsigned) != 0;
    // Unsigned wins when both variant bits are set.
    const bool isSigned = !isUnsigned && (flags & FormatFlag::Signed) != 0;
    // Each row: the format bit and its plain, unsigned-integer and signed-integer formats.
    struct Row {
        std::uint32_t bit;
        PixelFormat plain, asUnsigned, asSigned;
    };
    static constexpr Row rows[] = {
        {0x1, PixelFormat::BC1_UNORM, PixelFormat::BC1_UNORM, PixelFormat::BC1_UNORM},
        {0x2, PixelFormat::BC3_UNORM, PixelFormat::BC3_UNORM, PixelFormat::BC3_UNORM},
        {0x40, PixelFormat::R32_FLOAT, PixelFormat::R32_UINT, PixelFormat::R32_SINT},
        {0x80, PixelFormat::R8_UNORM, PixelFormat::R8_UINT, PixelFormat::R8_SINT},
        {0x100, PixelFormat::R8G8_UNORM, PixelFormat::R8G8_UINT, PixelFormat::R8G8_SINT},
        {0x800, PixelFormat::R16G16B16A16_UNORM, PixelFormat::R16G16B16A16_UINT,
         PixelFormat::R16G16B16A16_SINT},
        {0x1000, PixelFormat::R16G16B16A16_FLOAT, PixelFormat::R16G16B16A16_FLOAT,
         PixelFormat::R16G16B16A16_FLOAT},
        {0x4000, PixelFormat::R8G8B8A8_UNORM, PixelFormat::R8G8B8A8_UINT, PixelFormat::R8G8B8A8_SINT},
        {0x8000000, PixelFormat::R32G32_FLOAT, PixelFormat::R32G32_UINT, PixelFormat::R32G32_SINT},
        {0x10000000, PixelFormat::R10G10B10A2_UNORM, PixelFormat::R10G10B10A2_UINT, PixelFormat::Unknown},
        {0x20000000, PixelFormat::R32G32B32A32_FLOAT, PixelFormat::R32G32B32A32_UINT,
         PixelFormat::R32G32B32A32_SINT},
        {0x40000000, PixelFormat::R16G16_FLOAT, PixelFormat::R16G16_FLOAT, PixelFormat::R16G16_FLOAT},
        {0x80000000, PixelFormat::D24_UNORM_S8_UINT, PixelFormat::D24_UNORM_S8_UINT,
         PixelFormat::D24_UNORM_S8_UINT},
    };
    // The cast drops bits 32 and up, where the variant bits, array size, mip count and size code
    // sit. The test below is for equality, so exactly one known format bit must be set: 0x4000
    // with bit 40 gives R8G8B8A8_UINT, while 0x4080 matches no row and gives Unknown.
    const std::uint32_t bits = static_cast<std::uint32_t>(flags);
    for (const Row& row : rows) {
        if (bits == row.bit) return isUnsigned ? row.asUnsigned : isSigned ? row.asSigned : row.plain;
    }
    return PixelFormat::Unknown;
}

// A format missing from the list counts as non-integer, so a new integer format has to be added
// here by hand. D24_UNORM_S8_UINT is left to the default although its stencil part is an integer.
bool IsIntegerFormat(PixelFormat f) {
    switch (f) {
    case PixelFormat::R32_UINT:
    case PixelFormat::R32_SINT:
    case PixelFormat::R8_UINT:
    case PixelFormat::R8_SINT:
    case PixelFormat::R8G8_UINT:
    case PixelFormat::R8G8_SINT:
    case PixelFormat::R16G16B16A16_UINT:
    case PixelFormat::R16G16B16A16_SINT:
    case PixelFormat::R8G8B8A8_UINT:
    case PixelFormat::R8G8B8A8_SINT:
    case PixelFormat::R32G32_UINT:
    case PixelFormat::R32G32_SINT:
    case PixelFormat::R10G10B10A2_UINT:
    case PixelFormat::R32G32B32A32_UINT:
    case PixelFormat::R32G32B32A32_SINT:
        return true;
    default:
        return false;
    }
}

std::uint32_t FormatSizeCode(PixelFormat f) {
    switch (f) {
    case PixelFormat::Unknown:
        return 0;
    // BC1 stores a 4x4 block in 8 bytes, so 4 bits per pixel; BC3 takes 16 bytes, so 8 bits and
    // code 2.
    case PixelFormat::BC1_UNORM:
        return 1;
    case PixelFormat::BC3_UNORM:
    case PixelFormat::R8_UNORM:
    case PixelFormat::R8_UINT:
    case PixelFormat::R8_SINT:
        return 2;
    case PixelFormat::R8G8_UNORM:
    case PixelFormat::R8G8_UINT:
    case PixelFormat::R8G8_SINT:
        return 4;
    case PixelFormat::R32_FLOAT:
    case PixelFormat::R32_UINT:
    case PixelFormat::R32_SINT:
    case PixelFormat::R8G8B8A8_UNORM:
    case PixelFormat::R8G8B8A8_UINT:
    case PixelFormat::R8G8B8A8_SINT:
    case PixelFormat::R10G10B10A2_UNORM:
    case PixelFormat::R10G10B10A2_UINT:
    case PixelFormat::R16G16_FLOAT:
    case PixelFormat::D24_UNORM_S8_UINT:
        return 8;
    case PixelFormat::R16G16B16A16_UNORM:
    case PixelFormat::R16G16B16A16_UINT:
    case PixelFormat::R16G16B16A16_SINT:
    case PixelFormat::R16G16B16A16_FLOAT:
    case PixelFormat::R32G32_FLOAT:
    case PixelFormat::R32G32_UINT:
    case PixelFormat::R32G32_SINT:
        return 16;
    case PixelFormat::R32G32B32A32_FLOAT:
    case PixelFormat::R32G32B32A32_UINT:
    case PixelFormat::R32G32B32A32_SINT:
        return 32;
    }
    // Reached only by a value that is none of the named formats.
    return 0;
}

std::uint64_t MipLevelBytes(std::uint32_t sizeCode, std::uint32_t width, std::uint32_t height,
                            std::uint32_t level) {
    // 64-bit operands keep the product from wrapping: 32 x 16384 x 16384 is already 2^33.
    std::uint64_t w = width, h = height;
    for (std::uint32_t i = 0; i < level; ++i) {
        w /= 2;
        h /= 2;
    }
    // The size code counts half bytes, hence the division by 2. It comes last because size code 1
    // would otherwise round to 0: 1 x 64 x 64 / 2 = 2048.
    return sizeCode * w * h / 2;
}

// Size code 8 at 4x4 with 3 levels gives 64 + 16 + 4 = 84; 0 levels give 0.
std::uint64_t TextureBytes(std::uint32_t sizeCode, std::uint32_t width, std::uint32_t height,
                           std::uint32_t levels) {
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < levels; ++i)
        total += MipLevelBytes(sizeCode, width, height, i);
    return total;
}

} // namespace Kernel
