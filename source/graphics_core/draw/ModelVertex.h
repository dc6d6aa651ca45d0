// The 36-byte vertex of vertex-buffer kind 0, shared by models, model batches, free polygons,
// cell-map backgrounds and sprite quads.
#pragma once

#include <cstdint>

namespace QX3D {

struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    std::uint32_t color; // r in the low byte
    float u, v;          // u is the edge mark of untextured model vertices
};
static_assert(sizeof(Vertex) == 36);

} // namespace QX3D
