// The vertex buffers that every 2D draw shares: the 4-vertex sprite quad, the 766-vertex batch buffer
// of the sprite animations and the 2-vertex line. They are made on first use on the game thread and
// live until ReleaseSharedBuffers (device shutdown).
#pragma once

#include "kernel/graphics/BufferHandle.h"

#include <cstdint>

namespace QX2D {

// One vertex of buffer kind 0 (36 bytes): position, normal, packed colour, texture coordinates.
struct SpriteVertex {
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 36);

inline constexpr std::uint32_t kBatchVertices = 766;

Kernel::BufferHandle* SpriteVertexBuffer();
Kernel::BufferHandle* BatchVertexBuffer();
Kernel::BufferHandle* LineVertexBuffer();
// Hands the shared buffers to the device's deferred release; the next use makes new ones.
void ReleaseSharedBuffers();

} // namespace QX2D
