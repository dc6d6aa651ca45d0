// Position, rotation (degrees about x, y and z) and scale of a placed model or animation node, and
// the matrices made from them (row vectors, translation in the last row).
#pragma once

#include "kernel/graphics/CMatrix.h"

#include <array>

namespace QX3D {

class Coordinate {
public:
    virtual ~Coordinate() = default;

    // S · Rz · Ry · Rx · T.
    Kernel::CMatrix MakeMatrix() const;
    // S · Rx · Ry · Rz · T.
    Kernel::CMatrix MakeMatrixAlt() const;

    std::array<float, 4> position{0, 0, 0, 1};
    std::array<float, 4> rotation{0, 0, 0, 1};
    std::array<float, 4> scale{1, 1, 1, 1};
};

// Rotation matrices of an angle in degrees (taken modulo 360).
Kernel::CMatrix RotationX(float degrees);
Kernel::CMatrix RotationY(float degrees);
Kernel::CMatrix RotationZ(float degrees);
using Kernel::Multiply;

} // namespace QX3D
