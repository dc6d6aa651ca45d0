// What the OpenGL device's source files share: the GL entry points, the tables that turn the
// program's codes and formats into GL values, and the vertex layouts.
#pragma once

#include "kernel/graphics/PixelFormat.h"

// Needs to stand before the include: glcorearb.h declares the function prototypes only when this
// is defined, and MakeVertexArray calls the entry points by name.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Kernel::GLHelpers {

// The RGBA form of DXT1, so a block's one-bit alpha is kept. Both constants belong to the S3TC
// extension, not to core OpenGL.
inline constexpr GLenum kCompressedDxt1 = 0x83F1;
inline constexpr GLenum kCompressedDxt5 = 0x83F3;

// `internal` is how the texture is stored; `format` and `type` describe the pixels handed over in
// an upload. Block-compressed formats leave those two at zero, because compressed uploads take
// only the internal format and a byte count.
struct GLFormat {
    GLenum internal = 0, format = 0, type = 0;
    bool compressed = false;
};

// Integer formats pair with the *_INTEGER transfer formats, since GL rejects an upload that mixes
// integer and normalised kinds. A format without a case gives an all-zero result, so an `internal`
// of 0 means there is no GL equivalent.
inline GLFormat ToGL(PixelFormat f) {
    switch (f) {
    case PixelFormat::BC1_UNORM:
        return {kCompressedDxt1, 0, 0, true};
    case PixelFormat::BC3_UNORM:
        return {kCompressedDxt5, 0, 0, true};
    case PixelFormat::R32_FLOAT:
        return {GL_R32F, GL_RED, GL_FLOAT};
    case PixelFormat::R32_UINT:
        return {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT};
    case PixelFormat::R32_SINT:
        return {GL_R32I, GL_RED_INTEGER, GL_INT};
    case PixelFormat::R8_UNORM:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case PixelFormat::R8_UINT:
        return {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE};
    case PixelFormat::R8_SINT:
        return {GL_R8I, GL_RED_INTEGER, GL_BYTE};
    case PixelFormat::R8G8_UNORM:
        return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8_UINT:
        return {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8_SINT:
        return {GL_RG8I, GL_RG_INTEGER, GL_BYTE};
    case PixelFormat::R16G16B16A16_UNORM:
        return {GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT};
    case PixelFormat::R16G16B16A16_UINT:
        return {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT};
    case PixelFormat::R16G16B16A16_SINT:
        return {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT};
    case PixelFormat::R16G16B16A16_FLOAT:
        return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case PixelFormat::R8G8B8A8_UNORM:
        return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8B8A8_UINT:
        return {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE};
    case PixelFormat::R8G8B8A8_SINT:
        return {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE};
    case PixelFormat::R32G32_FLOAT:
        return {GL_RG32F, GL_RG, GL_FLOAT};
    case PixelFormat::R32G32_UINT:
        return {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT};
    case PixelFormat::R32G32_SINT:
        return {GL_RG32I, GL_RG_INTEGER, GL_INT};
    case PixelFormat::R10G10B10A2_UNORM:
        // The REV type puts red in the lowest ten bits and alpha in the top two: 0xC00003FF is
        // full red with full alpha.
        return {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV};
    case PixelFormat::R10G10B10A2_UINT:
        return {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV};
    case PixelFormat::R32G32B32A32_FLOAT:
        return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case PixelFormat::R32G32B32A32_UINT:
        return {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT};
    case PixelFormat::R32G32B32A32_SINT:
        return {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT};
    case PixelFormat::R16G16_FLOAT:
        return {GL_RG16F, GL_RG, GL_HALF_FLOAT};
    case PixelFormat::D24_UNORM_S8_UINT:
        // Each pixel is one 32-bit word, with depth in the upper 24 bits and stencil in the low 8.
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    default:
        return {};
    }
}

// The code is an index into the table, so the order of the entries is part of the program's
// encoding. Codes of 5 and up fall back to addition. GL ignores the blend factors for GL_MIN and
// GL_MAX.
inline GLenum BlendOp(std::uint32_t code) {
    constexpr GLenum ops[] = {GL_FUNC_ADD, GL_MIN, GL_MAX, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT};
    return code < 5 ? ops[code] : GL_FUNC_ADD;
}

// From code 2 on, an even code is a factor and the next odd one its complement: 6 and 7 as source
// and destination give ordinary alpha blending. Codes past the table give GL_ZERO.
inline GLenum BlendFactor(std::uint32_t code) {
    constexpr GLenum factors[] = {GL_ZERO,           GL_ONE,
                                  GL_SRC_COLOR,      GL_ONE_MINUS_SRC_COLOR,
                                  GL_DST_COLOR,      GL_ONE_MINUS_DST_COLOR,
                                  GL_SRC_ALPHA,      GL_ONE_MINUS_SRC_ALPHA,
                                  GL_DST_ALPHA,      GL_ONE_MINUS_DST_ALPHA,
                                  GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR};
    return code < 12 ? factors[code] : GL_ZERO;
}

// GL numbers its comparisons in another order, so the code can't just be added to GL_NEVER: code 5
// is GL_LEQUAL here. Unknown codes let everything pass.
inline GLenum Comparison(std::uint32_t code) {
    constexpr GLenum funcs[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL,   GL_NOTEQUAL,
                                GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
    return code < 8 ? funcs[code] : GL_ALWAYS;
}

// Codes 3 and 4 stop at the ends of the range and 5 and 6 wrap: with 8 stencil bits, 255 stays 255
// under code 3 and becomes 0 under code 5.
inline GLenum StencilOp(std::uint32_t code) {
    constexpr GLenum ops[] = {GL_KEEP, GL_ZERO,      GL_REPLACE,   GL_INCR,
                              GL_DECR, GL_INCR_WRAP, GL_DECR_WRAP, GL_INVERT};
    return code < 8 ? ops[code] : GL_KEEP;
}

inline GLenum Addressing(std::uint32_t code) {
    constexpr GLenum modes[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
    return code < 4 ? modes[code] : GL_REPEAT;
}

// Type 2 has no case of its own and reaches GL_TRIANGLES through the default, as do unknown types.
// Keep the numbering in step with IndexCount.
inline GLenum Topology(std::uint32_t type) {
    switch (type) {
    case 0:
        return GL_LINES;
    case 1:
        return GL_LINE_STRIP;
    case 3:
        return GL_TRIANGLE_STRIP;
    default:
        return GL_TRIANGLES;
    }
}

// Turns a count of primitives into a count of indices for the same type codes as Topology. Ten
// primitives need 20 indices as lines, 11 as a line strip, 30 as triangles and 12 as a triangle
// strip. For other types, n is already the index count.
inline std::uint32_t IndexCount(std::uint32_t type, std::uint32_t n) {
    switch (type) {
    case 0:
        return 2 * n;
    case 1:
        return n + 1;
    case 2:
        return 3 * n;
    case 3:
        return n + 2;
    default:
        return n;
    }
}

// The lowest byte comes first: 0xFF000080 gives out[0] = 128/255, about 0.5, zeros in the middle
// and out[3] = 1.
inline void ColorToFloats(std::uint32_t color, float out[4]) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<float>((color >> (8 * i)) & 0xFF) / 255.0f;
}

inline constexpr const char* kSource = "source/kernel/platform/GLGraphics.cpp";

// The thirteen vertex elements of layout A: location, stream, components, type, normalised, offset.
struct VertexElement {
    // `stream` is the vertex buffer binding point the attribute reads from, so elements with the
    // same stream are interleaved in one buffer.
    GLuint location, stream;
    GLint components;
    GLenum type;
    // `integer` takes precedence: MakeVertexArray looks at `normalised` only when it is false.
    bool normalised, integer;
    // Counted in bytes from the start of a vertex within its own stream.
    GLuint offset;
};
// Strides are not stored here but follow from the offsets: stream 0 ends at 28 + 8 = 36 bytes,
// stream 1 at 32, stream 2 at 20 and stream 3 at 64. Whoever binds the buffers has to use matching
// strides.
inline constexpr VertexElement kLayoutA[] = {
    {0, 0, 3, GL_FLOAT, false, false, 0},         {1, 0, 3, GL_FLOAT, false, false, 12},
    {2, 0, 4, GL_UNSIGNED_BYTE, true, false, 24}, {3, 0, 2, GL_FLOAT, false, false, 28},
    {4, 1, 2, GL_FLOAT, false, false, 0},         {5, 1, 3, GL_FLOAT, false, false, 8},
    {6, 1, 3, GL_FLOAT, false, false, 20},        {7, 2, 4, GL_UNSIGNED_BYTE, false, true, 0},
    {8, 2, 4, GL_FLOAT, false, false, 4},         {9, 3, 4, GL_FLOAT, false, false, 0},
    {10, 3, 4, GL_FLOAT, false, false, 16},       {11, 3, 4, GL_FLOAT, false, false, 32},
    {12, 3, 4, GL_FLOAT, false, false, 48},
};
// Each element has a stream to itself, and location 1 is left out, so that attribute stays
// disabled.
inline constexpr VertexElement kLayoutB[] = {
    {0, 0, 3, GL_FLOAT, false, false, 0},
    {2, 1, 4, GL_FLOAT, false, false, 0},
    {3, 2, 2, GL_FLOAT, false, false, 0},
};

// Records only formats and stream numbers; the buffers and their strides are still to be bound to
// the array. Direct state access leaves the currently bound vertex array alone. Needs a current
// context, and the caller owns the returned name.
inline GLuint MakeVertexArray(const VertexElement* elements, std::size_t count) {
    GLuint vao = 0;
    glCreateVertexArrays(1, &vao);
    for (std::size_t i = 0; i < count; ++i) {
        const VertexElement& e = elements[i];
        glEnableVertexArrayAttrib(vao, e.location);
        if (e.integer)
            glVertexArrayAttribIFormat(vao, e.location, e.components, e.type, e.offset);
        else
            glVertexArrayAttribFormat(vao, e.location, e.components, e.type,
                                      e.normalised ? GL_TRUE : GL_FALSE, e.offset);
        glVertexArrayAttribBinding(vao, e.location, e.stream);
    }
    return vao;
}

// What a context of OpenGL major.minor lacks of the calls the device makes beyond OpenGL 4.3:
// direct state access and clip control, core since 4.5 and extensions before. The missing
// extensions' names, comma-separated, as has(name) tells; empty when nothing is missing.
template <class Has> std::string MissingExtensions(int major, int minor, Has has) {
    // Only the version decides from 4.5 on, without asking has(). A 4.3 context that offers just
    // clip control gets "GL_ARB_direct_state_access" back.
    if (major > 4 || (major == 4 && minor >= 5)) return {};
    std::string missing;
    for (const char* name : {"GL_ARB_direct_state_access", "GL_ARB_clip_control"}) {
        if (has(name)) continue;
        if (!missing.empty()) missing += ", ";
        missing += name;
    }
    return missing;
}

struct BlitVertex {
    float position[3];
    float normal[3];
    std::uint32_t color;
    float uv[2];
};
// 12 + 12 + 4 + 8 bytes without padding. The fields lie at the same offsets as stream 0 of
// kLayoutA, so a change here has to be matched there.
static_assert(sizeof(BlitVertex) == 36);

} // namespace Kernel::GLHelpers
