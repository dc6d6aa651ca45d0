// One flying polygon of an explosion.
#pragma once

#include "graphics/3d/Coordinate.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <memory>

namespace QX3D {
class Polygon;
}

namespace Battle {

struct ExplosionPiece {
    // The world matrix of the model the polygon came from.
    Kernel::CMatrix sourceMatrix{};
    // Units per pass (x, y, z, w 1.0).
    std::array<float, 4> velocity{0, 0, 0, 1.0f};
    QX3D::Coordinate transform;
    std::shared_ptr<QX3D::Polygon> polygon;
};

} // namespace Battle
