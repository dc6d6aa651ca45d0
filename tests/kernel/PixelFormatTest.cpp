/*
 * Checks how a 64-bit flag word is turned into a pixel format and into texture sizes. The first
 * test runs a table of flag words through the format lookup, and the second reads the packed
 * number fields and computes byte counts. Both use fixed inputs and share no state, so neither
 * needs a scheduler or kernel memory.
 */
#include "kernel/graphics/PixelFormat.h"

#include <gtest/gtest.h>

namespace PixelFormatTestLocal {

using Kernel::PixelFormat;

TEST(PixelFormatTest, FormatBitsAndIntegerVariants) {
    struct Case {
        std::uint64_t flags;
        PixelFormat expected;
    };
    // Bits 40 and 41 ask for the unsigned and signed integer variants. Formats without one differ:
    // 0x2 with U stays BC3_UNORM, but 0x10000000 with S gives Unknown.
    constexpr std::uint64_t U = 1ull << 40, S = 1ull << 41;
    const Case cases[] = {
        {0x1, PixelFormat::BC1_UNORM},
        {0x2 | U, PixelFormat::BC3_UNORM},
        {0x40, PixelFormat::R32_FLOAT},
        {0x40 | U, PixelFormat::R32_UINT},
        {0x40 | S, PixelFormat::R32_SINT},
        {0x80 | U | S, PixelFormat::R8_UINT}, // bit 40 wins
        {0x100 | S, PixelFormat::R8G8_SINT},
        {0x800, PixelFormat::R16G16B16A16_UNORM},
        {0x1000 | U, PixelFormat::R16G16B16A16_FLOAT},
        {0x4000, PixelFormat::R8G8B8A8_UNORM},
        {0x8000000 | U, PixelFormat::R32G32_UINT},
        {0x10000000 | U, PixelFormat::R10G10B10A2_UINT},
        {0x10000000 | S, PixelFormat::Unknown},
        {0x20000000 | S, PixelFormat::R32G32B32A32_SINT},
        {0x40000000, PixelFormat::R16G16_FLOAT},
        {0x80000000, PixelFormat::D24_UNORM_S8_UINT},
        {0x4000 | 0x80, PixelFormat::Unknown}, // two format bits
        {0x200, PixelFormat::Unknown},         // a bit that chooses nothing
        {0, PixelFormat::Unknown},
        // The values the program uses.
        {Kernel::FormatFlag::Rgba8, PixelFormat::R8G8B8A8_UNORM},
        {Kernel::FormatFlag::Palette, PixelFormat::R8G8B8A8_UINT},
        {Kernel::FormatFlag::R8, PixelFormat::R8_UNORM},
        {Kernel::FormatFlag::DotTexture, PixelFormat::R8_UNORM},
        {Kernel::FormatFlag::Depth, PixelFormat::D24_UNORM_S8_UINT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kernel::FormatFromFlags(c.flags), c.expected) << std::hex << c.flags;
}

TEST(PixelFormatTest, FlagFieldsAndByteSizes) {
    // The hex digits 8, 3 and 2 after the leading zero are the size code, mip count and array
    // size.
    const std::uint64_t flags = 0x0832000000004000ull;
    EXPECT_EQ(Kernel::SizeCodeFromFlags(flags), 8u);
    EXPECT_EQ(Kernel::MipLevelsFromFlags(flags), 3u);
    EXPECT_EQ(Kernel::ArraySizeFromFlags(flags), 2u);
    // A zero array field comes back as 0, not raised to 1.
    EXPECT_EQ(Kernel::ArraySizeFromFlags(Kernel::FormatFlag::Palette), 0u);

    // 32-bit pixels: 4 bytes each, levels halved; BC1 (size code 1): 8 bytes per 4 x 4 block.
    EXPECT_EQ(Kernel::MipLevelBytes(8, 8, 4, 0), 128u);
    EXPECT_EQ(Kernel::MipLevelBytes(8, 8, 4, 1), 32u);
    // Bytes are width * height * code / 2, so level 2 is 2 * 2 * 4 / 2 = 8.
    EXPECT_EQ(Kernel::TextureBytes(8, 8, 4, 3), 128u + 32u + 8u);
    EXPECT_EQ(Kernel::MipLevelBytes(1, 8, 8, 0), 32u);
    // An odd code must be multiplied before halving: 2 * 3 * 5 / 2 = 15, while halving 5 first
    // would give 12.
    EXPECT_EQ(Kernel::MipLevelBytes(2, 3, 5, 0), 15u);
}

} // namespace PixelFormatTestLocal
