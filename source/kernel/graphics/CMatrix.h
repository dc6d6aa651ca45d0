// A 4 x 4 f32 matrix stored row after row. Points are row vectors multiplied from the left
// (v' = v x M), so a translation sits in row 3; projections map depth to 0..1 with y downwards.
#pragma once

namespace Kernel {

struct CMatrix {
    float m[4][4];

    float& operator()(int row, int column) { return m[row][column]; }
    float operator()(int row, int column) const { return m[row][column]; }
    const float* Data() const { return &m[0][0]; }
    float* Data() { return &m[0][0]; }

    static CMatrix Identity() { return CMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }
};

// The product a x b: with row vectors, applying a and then b.
CMatrix Multiply(const CMatrix& a, const CMatrix& b);
// Sets element [3][3] to 1 and returns the matrix.
CMatrix& SetMatrixW(CMatrix& matrix);
// The screen's orthographic projection: pixel (0, 0) at the top left, the 2D screen size at the
// bottom right, depth near..far to 0..1.
CMatrix& MakeOrthoMatrix(CMatrix& out, float nearZ, float farZ);
// Rotation about an axis (taken as given, not normalised) by an angle in degrees.
CMatrix& MakeAxisRotationMatrix(CMatrix& out, float x, float y, float z, float degrees);
// View orientation looking along a direction, rolled by an angle in degrees.
CMatrix& MakeDirectionMatrix(CMatrix& out, float x, float y, float z, float rollDegrees);

} // namespace Kernel
