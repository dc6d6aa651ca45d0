// A free-standing piece of geometry with its own vertex buffer: the pieces a model breaks into and
// the textured rectangles of battle effects.
#pragma once

#include "graphics_core/draw/ModelVertex.h"
#include "kernel/graphics/BufferHandle.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/TextureHandle.h"

#include <cstdint>

namespace QX3D {

class Polygon {
public:
    Polygon(std::uint32_t drawKind, std::uint32_t capacity);
    virtual ~Polygon();
    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;

    struct Rect {
        float x, y, width, height;
    };
    // Writes the first four vertices as a strip quad at z 0, scaled by scale about its centre.
    void SetRect(Rect rect, float ua, float va, float ub, float vb, const std::uint32_t colors[4],
                 float scale);
    void SetVertices(const Vertex* vertices, std::uint32_t count);
    void Draw(const Kernel::CMatrix& first, const Kernel::CMatrix& second);

    std::int32_t drawKind = 0;
    std::uint32_t capacity = 0;
    Kernel::BufferHandle* buffer = nullptr;
    std::uint32_t count = 0;
    Kernel::TextureHandle* texture = nullptr;
    Kernel::TextureHandle* paletteTexture = nullptr;
    std::int32_t paletteRow = 0;
    std::int32_t blend = -1;
    std::int32_t culling = 0;
    bool depthTest = true;
    bool depthWrite = true;
};

} // namespace QX3D
