// The draw layer's shaders as the program carries them: 14 vertex and 37 pixel shaders, each with
// its code, the code's byte size and the flag word the draw layer reads to decide which of its data
// blocks the shader needs, and the map from pixel shader to vertex shader.
#pragma once

#include <array>
#include <cstdint>

namespace Kernel::ShaderCode {

// Columns: code, byte size of the code, flag word.
struct Entry {
    const char* code;
    std::uint32_t size;
    std::uint32_t flags;
};

inline constexpr std::size_t kVertexShaderCount = 14;
inline constexpr std::size_t kPixelShaderCount = 37;
inline constexpr std::size_t kDistinctPixelShaders = 27;

extern const std::array<Entry, kVertexShaderCount> VertexShaders;
extern const std::array<Entry, kPixelShaderCount> PixelShaders;

// Which of the 27 distinct pixel programs each pixel shader entry uses.
inline constexpr std::array<std::uint8_t, kPixelShaderCount> PixelShaderCode = {
    0,  1,  2, 3,  3,  4, 5,  5,  6,  7,  8,  8,  9,  10, 11, 12, 1,  13, 0,
    14, 11, 0, 14, 11, 0, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// The vertex shader of each pixel shader; entry 37, the empty set, maps to vertex shader 0.
inline constexpr std::array<std::uint8_t, kPixelShaderCount + 1> PixelToVertex = {
    0, 1, 1, 2,  3,  2, 2,  3,  2,  2,  2,  3,  2,  2,  4,  4,  1,  5,  6,
    9, 9, 7, 10, 10, 8, 10, 10, 11, 12, 12, 11, 12, 12, 11, 12, 12, 13, 0};

} // namespace Kernel::ShaderCode
