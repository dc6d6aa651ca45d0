// The pixel formats a texture can have and how the 64-bit format flags choose one.
#pragma once

#include <cstdint>

namespace Kernel {

enum class PixelFormat : std::uint32_t {
    Unknown,
    BC1_UNORM,
    BC3_UNORM,
    R32_FLOAT,
    R32_UINT,
    R32_SINT,
    R8_UNORM,
    R8_UINT,
    R8_SINT,
    R8G8_UNORM,
    R8G8_UINT,
    R8G8_SINT,
    R16G16B16A16_UNORM,
    R16G16B16A16_UINT,
    R16G16B16A16_SINT,
    R16G16B16A16_FLOAT,
    R8G8B8A8_UNORM,
    R8G8B8A8_UINT,
    R8G8B8A8_SINT,
    R32G32_FLOAT,
    R32G32_UINT,
    R32G32_SINT,
    R10G10B10A2_UNORM,
    R10G10B10A2_UINT,
    R32G32B32A32_FLOAT,
    R32G32B32A32_UINT,
    R32G32B32A32_SINT,
    R16G16_FLOAT,
    D24_UNORM_S8_UINT,
};

// Bits of the format flags besides the format bit.
namespace FormatFlag {
inline constexpr std::uint64_t Png = 1ull << 32;
inline constexpr std::uint64_t Unsigned = 1ull << 40;
inline constexpr std::uint64_t Signed = 1ull << 41;
inline constexpr std::uint64_t UnorderedAccess = 1ull << 42;
inline constexpr std::uint64_t Rgba8 = 0x0810000000004000ull;      // 32-bit RGBA, 1 mip level
inline constexpr std::uint64_t Palette = 0x0810010000004000ull;    // integer RGBA: palette rows
inline constexpr std::uint64_t R8 = 0x0210000000000080ull;         // one 8-bit channel: movie planes
inline constexpr std::uint64_t DotTexture = 0x0110000000000080ull; // one 8-bit channel
inline constexpr std::uint64_t Depth = 0x0810000080000000ull;      // the screen depth buffer
} // namespace FormatFlag

// The format chosen by the format bits and the integer variant bits 40/41.
PixelFormat FormatFromFlags(std::uint64_t flags);
inline std::uint32_t ArraySizeFromFlags(std::uint64_t flags) {
    return (flags >> 48) & 0xF;
}
inline std::uint32_t MipLevelsFromFlags(std::uint64_t flags) {
    return (flags >> 52) & 0xF;
}
inline std::uint32_t SizeCodeFromFlags(std::uint64_t flags) {
    return (flags >> 56) & 0xFF;
}
inline bool IsBlockCompressed(PixelFormat f) {
    return f == PixelFormat::BC1_UNORM || f == PixelFormat::BC3_UNORM;
}
bool IsIntegerFormat(PixelFormat f);
// The size code a format's pixels really take (bits per pixel / 4; 0 for Unknown). The device lays
// out and uploads pixels by this, never by the size code written in the format flags.
std::uint32_t FormatSizeCode(PixelFormat f);

// Bytes of mip level `level` of a texture: size code x w x h / 2 with w, h halved per level.
std::uint64_t MipLevelBytes(std::uint32_t sizeCode, std::uint32_t width, std::uint32_t height,
                            std::uint32_t level);
// Bytes of all mip levels of one array slice.
std::uint64_t TextureBytes(std::uint32_t sizeCode, std::uint32_t width, std::uint32_t height,
                           std::uint32_t levels);

} // namespace Kernel
