// One coloured line, the colour interpolated from end to end, drawn through the shared line buffer.
#pragma once

#include <cstdint>

namespace QX2D {

class Line2D {
public:
    virtual ~Line2D() = default;
    // End points in screen pixels; blend -1 is the plain alpha blend.
    void Draw(float x0, float y0, float x1, float y1, std::uint32_t c0, std::uint32_t c1, std::int32_t blend);
};

} // namespace QX2D
