/*
 * Checks the matrix builders by sending points through them or by comparing elements within a
 * small tolerance. Transform treats a point as a row vector, so the basis axes are read from the
 * columns of the direction matrices, and row 3 holds the offset. The remaining helpers compare
 * whole matrices or test that the axes are orthonormal.
 */
#include "kernel/graphics/CMatrix.h"
#include "kernel/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MatrixTestLocal {

struct Point {
    float x, y, z, w;
};

// Multiplies the row vector by the matrix, so out[c] sums in[k] * m[k][c]. There is no division by
// w.
Point Transform(Point p, const Kernel::CMatrix& m) {
    Point r{};
    float in[4] = {p.x, p.y, p.z, p.w};
    float out[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            out[c] += in[k] * m.m[k][c];
    r = {out[0], out[1], out[2], out[3]};
    return r;
}

void ExpectMatrixNear(const Kernel::CMatrix& a, const Kernel::CMatrix& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << "element " << r << "," << c;
}

TEST(MatrixTest, OrthoMapsTheScreenCornersAndDepthRange) {
    // Without a device the 2D screen is the default 1280 x 720.
    Kernel::Graphics::ScreenWidth = 1280;
    Kernel::Graphics::ScreenHeight = 720;
    Kernel::CMatrix m;
    Kernel::MakeOrthoMatrix(m, 0.0f, 1000.0f);
    // Screen y grows downwards while the result's y grows upwards, so 0 maps to 1 and 720 to -1.
    // Depth 0 to 1000 maps to 0 to 1.
    const Point topLeft = Transform({0, 0, 0, 1}, m);
    EXPECT_FLOAT_EQ(topLeft.x, -1.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1.0f);
    EXPECT_FLOAT_EQ(topLeft.z, 0.0f);
    const Point bottomRight = Transform({1280, 720, 1000, 1}, m);
    EXPECT_FLOAT_EQ(bottomRight.x, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, -1.0f);
    EXPECT_FLOAT_EQ(bottomRight.z, 1.0f);
    EXPECT_FLOAT_EQ(bottomRight.w, 1.0f);
}

TEST(MatrixTest, AxisRotationTakesTheAngleModulo360KeepingItsSign) {
    Kernel::CMatrix a, b;
    // 450 is one full turn plus 90.
    Kernel::MakeAxisRotationMatrix(a, 0, 0, 1, 450.0f);
    Kernel::MakeAxisRotationMatrix(b, 0, 0, 1, 90.0f);
    ExpectMatrixNear(a, b);
    EXPECT_NEAR(b.m[0][0], 0.0f, 1e-6f);
    // With row vectors this takes the point (1, 0, 0) to (0, -1, 0), which fixes the direction of
    // a positive angle.
    EXPECT_NEAR(b.m[0][1], -1.0f, 1e-6f);
    EXPECT_NEAR(b.m[1][0], 1.0f, 1e-6f);
    EXPECT_NEAR(b.m[1][1], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(b.m[3][3], 1.0f);

    Kernel::CMatrix minus, plus270;
    Kernel::MakeAxisRotationMatrix(minus, 0, 0, 1, -90.0f);
    Kernel::MakeAxisRotationMatrix(plus270, 0, 0, 1, 270.0f);
    ExpectMatrixNear(minus, plus270); // the same rotation, reached through a negative remainder
    EXPECT_NEAR(minus.m[0][1], 1.0f, 1e-6f);
}

float Dot(const float* a, const float* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Checks that the three axis columns have unit length and are perpendicular to each other, and
// that the matrix has no offset.
void ExpectOrthonormalColumns(const Kernel::CMatrix& m) {
    float columns[3][3];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            columns[c][r] = m.m[r][c];
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Dot(columns[i], columns[i]), 1.0f, 1e-5f);
        for (int j = i + 1; j < 3; ++j)
            EXPECT_NEAR(Dot(columns[i], columns[j]), 0.0f, 1e-5f);
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_FLOAT_EQ(m.m[3][c], 0.0f);
    EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
}

TEST(MatrixTest, DirectionMatrixLooksAlongTheDirection) {
    Kernel::CMatrix m;
    // Looking along -Z without roll is the neutral pose.
    Kernel::MakeDirectionMatrix(m, 0, 0, -1, 0.0f);
    ExpectMatrixNear(m, Kernel::CMatrix::Identity());

    // Straight down is parallel to the up vector: the other construction, still orthonormal.
    Kernel::MakeDirectionMatrix(m, 0, -1, 0, 0.0f);
    ExpectOrthonormalColumns(m);
    EXPECT_NEAR(m.m[1][2], 1.0f, 1e-6f); // Z = -direction

    // A roll turns X and Y about Z.
    Kernel::MakeDirectionMatrix(m, 0, 0, -1, 90.0f);
    ExpectOrthonormalColumns(m);
    // Only the size is compared, so the test leaves the direction of the roll open.
    EXPECT_NEAR(std::fabs(m.m[1][0]), 1.0f, 1e-5f);
}

TEST(MatrixTest, SetMatrixWTouchesOnlyTheLastElement) {
    // Starting from zeros makes a write to a checked neighbour show up.
    Kernel::CMatrix m{};
    m.m[0][0] = 5.0f;
    Kernel::SetMatrixW(m);
    EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(m.m[0][0], 5.0f);
    EXPECT_FLOAT_EQ(m.m[3][2], 0.0f);
}

} // namespace MatrixTestLocal
