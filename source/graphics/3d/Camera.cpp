/*
 * Turns eye, target, roll and lens values into view, facing and projection matrices. The setters
 * mostly raise bits in flags, and Update rebuilds what the bits ask for and clears them, so it has
 * to run before the matrices are used. LookFromAngles is different: it writes the view at once and
 * raises a bit that keeps Update from replacing it. Code that writes the public fields directly
 * must raise the matching bit itself.
 */
#include "graphics/3d/Camera.h"

#include "graphics/3d/Coordinate.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/memory/QXAllocator.h"

#include <cmath>

namespace QX3D {
namespace CameraLocal {

using Vec = std::array<float, 3>;

Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
float Length(const Vec& a) {
    return std::sqrt(Dot(a, a));
}
// A zero vector comes back unchanged, which avoids a division by zero.
Vec Normalise(const Vec& a) {
    const float l = Length(a);
    return l > 0 ? Vec{a[0] / l, a[1] / l, a[2] / l} : a;
}
// Uses the upper 3x3 part alone, so a translation in m has no effect on v.
Vec Transform(const Vec& v, const Kernel::CMatrix& m) {
    return {v[0] * m.m[0][0] + v[1] * m.m[1][0] + v[2] * m.m[2][0],
            v[0] * m.m[0][1] + v[1] * m.m[1][1] + v[2] * m.m[2][1],
            v[0] * m.m[0][2] + v[1] * m.m[1][2] + v[2] * m.m[2][2]};
}

} // namespace CameraLocal

std::shared_ptr<Camera> Camera::Create() {
    return std::allocate_shared<Camera>(QX::Allocator<Camera>());
}

void Camera::SetNear(float distance) {
    nearZ = distance;
    flags |= RebuildProjection;
}

void Camera::SetFovForDistance(float distance) {
    const float h = static_cast<float>(Kernel::Graphics::kScreenHeight);
    // A third of the screen height is the layout height, and half of that over the distance is the
    // tangent of half the angle. With 240 layout units, a distance of 120 gives 45 degrees,
    // doubled to 90.
    fieldOfView = 2.0f * std::atan2(h / 3.0f * 0.5f, distance) * 180.0f / 3.1415927f;
    flags |= RebuildProjection;
}

// Rolls x and y about z, then writes the three axes as the columns of the view. The last row holds
// the negated dot products with p, so p itself lands on the origin.
void Camera::BuildFromAxes(CameraLocal::Vec x, CameraLocal::Vec y, const CameraLocal::Vec& z, const CameraLocal::Vec& p) {
    Kernel::CMatrix r;
    Kernel::MakeAxisRotationMatrix(r, z[0], z[1], z[2], roll);
    x = CameraLocal::Transform(x, r);
    y = CameraLocal::Transform(y, r);
    view = Kernel::CMatrix{{{x[0], y[0], z[0], 0},
                            {x[1], y[1], z[1], 0},
                            {x[2], y[2], z[2], 0},
                            {-CameraLocal::Dot(x, p), -CameraLocal::Dot(y, p), -CameraLocal::Dot(z, p), 1}}};
}

void Camera::BuildView(const CameraLocal::Vec& p, const CameraLocal::Vec& d) {
    const CameraLocal::Vec up{0, -1, 0};
    // The camera looks along its negative z axis, hence the negated direction; the -1 in the
    // projection relies on the same convention.
    const CameraLocal::Vec z = CameraLocal::Normalise({-d[0], -d[1], -d[2]});
    CameraLocal::Vec x = CameraLocal::Cross(up, z), y;
    if (CameraLocal::Length(x) >= 0.001f) {
        x = CameraLocal::Normalise(x);
        y = CameraLocal::Normalise(CameraLocal::Cross(z, x));
    } else {
        // Looking almost straight up or down makes up and z parallel and their cross product
        // useless. With up at (0, -1, 0) this y is (0, z[2], -z[1]), which is perpendicular to z;
        // looking along (0, 1, 0) gives y (0, 0, 1) and x (1, 0, 0).
        y = {up[2] * z[1] - up[0] * z[2], -up[1] * z[2] - up[2] * z[0], up[0] * z[0] + up[1] * z[1]};
        x = CameraLocal::Normalise(CameraLocal::Cross(y, z));
    }
    BuildFromAxes(x, y, z, p);
}

void Camera::LookFromAngles(float ax, float ay, float az, const std::array<float, 4>& t, float distance) {
    // With all angles 0 the third row is (0, 0, 1), so the eye sits at the target's z minus
    // distance and looks towards positive z.
    const Kernel::CMatrix B = Multiply(Multiply(RotationZ(az), RotationX(ax)), RotationY(ay));
    for (int i = 0; i < 3; ++i)
        eye[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i)] - distance * B.m[2][i];
    target = t;
    const CameraLocal::Vec x{B.m[0][0], B.m[0][1], B.m[0][2]};
    const CameraLocal::Vec y{-B.m[1][0], -B.m[1][1], -B.m[1][2]};
    const CameraLocal::Vec z{-B.m[2][0], -B.m[2][1], -B.m[2][2]};
    BuildFromAxes(x, y, z, {eye[0] + offset[0], eye[1] + offset[1], eye[2] + offset[2]});
    flags |= RebuildView | ViewSetDirectly;
}

void Camera::Update() {
    if (flags & (RebuildView | ViewSetDirectly)) {
        // The offset moves the position but not the direction, so it shifts the picture without
        // turning the camera.
        if (!(flags & ViewSetDirectly))
            BuildView({eye[0] + offset[0], eye[1] + offset[1], eye[2] + offset[2]},
                      {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]});
        Kernel::MakeDirectionMatrix(facing, view.m[0][2], view.m[1][2], view.m[2][2], -roll);
        InvertMatrix(facing);
    }
    if (flags & RebuildProjection) {
        if (m_aspect == 0)
            m_aspect = static_cast<float>(Kernel::Graphics::kScreenHeight) /
                       static_cast<float>(Kernel::Graphics::kScreenWidth);
        // c is the cotangent of half the field of view, so 90 degrees gives 1. The depth terms map
        // a point at nearZ to 0 and one at farZ to 1 after the division by w; the two distances
        // must differ.
        const float h = std::fmod(fieldOfView * 0.5f, 360.0f) * 3.1415927f / 180.0f;
        const float c = std::cos(h) / std::sin(h);
        projection = Kernel::CMatrix{};
        projection.m[0][0] = c * m_aspect;
        projection.m[1][1] = c;
        projection.m[2][2] = -farZ / (farZ - nearZ);
        projection.m[2][3] = -1;
        projection.m[3][2] = -farZ * nearZ / (farZ - nearZ);
    }
    flags &= ~7u;
}

bool InvertMatrix(Kernel::CMatrix& matrix) {
    double a[4][4], b[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            a[r][c] = matrix.m[r][c], b[r][c] = r == c ? 1.0 : 0.0;
    for (int i = 0; i < 4; ++i) {
        // The pivot, and f below, are copied first because the loops that use them overwrite the
        // entries they came from. The work is done on a and b, so an early return leaves matrix as
        // it was.
        const double pivot = a[i][i];
        if (pivot == 0.0) return false;
        for (int c = 0; c < 4; ++c)
            a[i][c] /= pivot, b[i][c] /= pivot;
        for (int j = 0; j < 4; ++j) {
            if (j == i) continue;
            const double f = a[j][i];
            for (int c = 0; c < 4; ++c)
                a[j][c] -= f * a[i][c], b[j][c] -= f * b[i][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix.m[r][c] = static_cast<float>(b[r][c]);
    return true;
}

} // namespace QX3D
