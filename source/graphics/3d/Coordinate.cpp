/*
 * Builds rotation matrices from degrees and combines them with scale and translation into a
 * placement matrix. Both member functions go through Compose and differ just in the order of the
 * three rotations.
 */
#include "graphics/3d/Coordinate.h"

#include <cmath>

namespace QX3D {
namespace CoordinateLocal {

void SinCos(float degrees, float* s, float* c) {
    // fmod keeps the sign and brings large angles into range before the conversion: 450 becomes
    // 90, and -450 becomes -90.
    const float radians = std::fmod(degrees, 360.0f) * (6.2831855f / 360.0f);
    *s = std::sin(radians);
    *c = std::cos(radians);
}

} // namespace CoordinateLocal

Kernel::CMatrix RotationX(float degrees) {
    float s, c;
    CoordinateLocal::SinCos(degrees, &s, &c);
    return Kernel::CMatrix{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Kernel::CMatrix RotationY(float degrees) {
    float s, c;
    CoordinateLocal::SinCos(degrees, &s, &c);
    return Kernel::CMatrix{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Kernel::CMatrix RotationZ(float degrees) {
    float s, c;
    CoordinateLocal::SinCos(degrees, &s, &c);
    return Kernel::CMatrix{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

namespace CoordinateLocal {

// Vectors are rows, so the leftmost factor acts first. With scale 2, a z rotation of 90 and
// position (10, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
Kernel::CMatrix Compose(const Coordinate& k, bool alternate) {
    const Kernel::CMatrix S{
        {{k.scale[0], 0, 0, 0}, {0, k.scale[1], 0, 0}, {0, 0, k.scale[2], 0}, {0, 0, 0, 1}}};
    const Kernel::CMatrix T{
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {k.position[0], k.position[1], k.position[2], 1}}};
    const Kernel::CMatrix rx = RotationX(k.rotation[0]), ry = RotationY(k.rotation[1]),
                          rz = RotationZ(k.rotation[2]);
    Kernel::CMatrix m =
        alternate ? Multiply(Multiply(Multiply(S, rx), ry), rz) : Multiply(Multiply(Multiply(S, rz), ry), rx);
    m = Multiply(m, T);
    m.m[3][3] = 1;
    return m;
}

} // namespace CoordinateLocal

Kernel::CMatrix Coordinate::MakeMatrix() const {
    return CoordinateLocal::Compose(*this, false);
}
Kernel::CMatrix Coordinate::MakeMatrixAlt() const {
    return CoordinateLocal::Compose(*this, true);
}

} // namespace QX3D
