// A filled four-point shape with a colour per corner, drawn from a vertex buffer of its own.
#pragma once

#include "kernel/graphics/BufferHandle.h"

#include <array>
#include <cstdint>

namespace QX2D {

class G42D {
public:
    struct Point {
        float x, y;
    };

    G42D();
    virtual ~G42D();
    G42D(const G42D&) = delete;
    G42D& operator=(const G42D&) = delete;

    // The points in screen pixels, drawn as one triangle strip in the order given.
    void Draw(const std::array<Point, 4>& points, const std::array<std::uint32_t, 4>& colours,
              std::int32_t blend);

private:
    std::int32_t m_vertexCount = 4;
    Kernel::BufferHandle* m_vertices = nullptr;
};

} // namespace QX2D
