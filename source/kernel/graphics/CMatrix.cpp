/*
 * Builds the projection, rotation and direction matrices for row vectors: a point multiplies from
 * the left and translation sits in row 3. MakeDirectionMatrix derives three perpendicular axes
 * from a direction, then turns two of them with a matrix from MakeAxisRotationMatrix. The builders
 * overwrite the caller's matrix completely and return it, so calls can be chained.
 */
#include "kernel/graphics/CMatrix.h"

#include "kernel/graphics/Graphics.h"

#include <cmath>

namespace Kernel {

// With row vectors the product applies a first, then b. The result is built in a local, so
// assigning it to either operand is fine.
CMatrix Multiply(const CMatrix& a, const CMatrix& b) {
    CMatrix out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

// Changes the corner element only; the other fifteen keep their values.
CMatrix& SetMatrixW(CMatrix& matrix) {
    matrix.m[3][3] = 1.0f;
    return matrix;
}

// Maps pixels with the origin at the top left to clip space, and depth nearZ..farZ to 0..1, so the
// two must differ. At a width of 1280, x = 0, 640 and 1280 give -1, 0 and 1.
CMatrix& MakeOrthoMatrix(CMatrix& out, float nearZ, float farZ) {
    float width = static_cast<float>(Graphics::ScreenWidth);
    float height = static_cast<float>(Graphics::ScreenHeight);
    if (!Graphics::IsScreenFitted()) {
        std::uint32_t size[2] = {0, 0};
        Graphics::GetProjectionSize(size);
        // A projection size with an empty side would divide by zero below, so the screen constants
        // stay in use.
        if (size[0] != 0 && size[1] != 0) {
            width = static_cast<float>(size[0]);
            height = static_cast<float>(size[1]);
        }
    }
    out = CMatrix{};
    out.m[0][0] = 2.0f / width;
    // The negative scale flips y: the top row lands on 1 and the bottom on -1.
    out.m[1][1] = 2.0f / (0.0f - height);
    out.m[2][2] = 1.0f / (farZ - nearZ);
    out.m[3][0] = -1.0f;
    out.m[3][1] = 1.0f;
    out.m[3][2] = -nearZ / (farZ - nearZ);
    out.m[3][3] = 1.0f;
    return out;
}

// The axis must have unit length, or the result also scales and skews. For row vectors, 90 degrees
// about (0, 0, 1) takes (1, 0, 0) to (0, -1, 0).
CMatrix& MakeAxisRotationMatrix(CMatrix& out, float x, float y, float z, float degrees) {
    const float theta = std::fmod(degrees, 360.0f) * 6.2831855f / 360.0f;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    const float d = 1.0f - c;
    out = CMatrix{{{x * x * d + c, y * x * d - s * z, z * x * d + s * y, 0.0f},
                   {y * x * d + s * z, y * y * d + c, z * y * d - s * x, 0.0f},
                   {z * x * d - s * y, z * y * d + s * x, z * z * d + c, 0.0f},
                   {0.0f, 0.0f, 0.0f, 1.0f}}};
    return out;
}

namespace CMatrixLocal {

struct Vec3 {
    float x, y, z;
};

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

Vec3 Normalise(const Vec3& v) {
    const float length = Length(v);
    // A zero vector is returned as it is, which avoids dividing by zero.
    if (length == 0.0f) return v;
    return {v.x / length, v.y / length, v.z / length};
}

// Row vector (v, 1) times the upper 3 x 4 of m; row 3 of a rotation adds nothing.
Vec3 Transform(const Vec3& v, const CMatrix& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

} // namespace CMatrixLocal

// The z axis points against the given direction, so the direction itself maps to negative z.
// Direction (0, 0, -1) without roll gives the identity.
CMatrix& MakeDirectionMatrix(CMatrix& out, float x, float y, float z, float rollDegrees) {
    const CMatrixLocal::Vec3 up{0.0f, 1.0f, 0.0f};
    const CMatrixLocal::Vec3 zAxis = CMatrixLocal::Normalise(CMatrixLocal::Vec3{-x, -y, -z});
    CMatrixLocal::Vec3 xAxis = CMatrixLocal::Cross(up, zAxis);
    CMatrixLocal::Vec3 yAxis;
    // The cross product with up shrinks to nothing as the direction nears vertical, and
    // normalising it would magnify rounding errors.
    if (CMatrixLocal::Length(xAxis) >= 0.001f) {
        xAxis = CMatrixLocal::Normalise(xAxis);
        yAxis = CMatrixLocal::Normalise(CMatrixLocal::Cross(zAxis, xAxis));
    } else {
        // This is (-1, 0, 0), which is nearly perpendicular to a vertical z axis. Direction (0, 1,
        // 0) gives y axis (0, 0, 1) and x axis (1, 0, 0).
        const CMatrixLocal::Vec3 v{-up.y, -up.x, -up.z};
        yAxis = CMatrixLocal::Cross(v, zAxis);
        xAxis = CMatrixLocal::Normalise(Cross(yAxis, zAxis));
    }
    CMatrix roll;
    MakeAxisRotationMatrix(roll, zAxis.x, zAxis.y, zAxis.z, rollDegrees);
    const CMatrixLocal::Vec3 xr = Transform(xAxis, roll);
    const CMatrixLocal::Vec3 yr = Transform(yAxis, roll);
    // The axes fill the columns, so multiplying a row vector yields its dot product with each
    // axis.
    out = CMatrix{{{xr.x, yr.x, zAxis.x, 0.0f},
                   {xr.y, yr.y, zAxis.y, 0.0f},
                   {xr.z, yr.z, zAxis.z, 0.0f},
                   {0.0f, 0.0f, 0.0f, 1.0f}}};
    return out;
}

} // namespace Kernel
