// A camera: eye, target, roll and a perspective lens, turned lazily into the view, projection and
// facing matrices. The world's y axis grows downwards, so the up direction is (0, -1, 0).
#pragma once

#include "kernel/graphics/CMatrix.h"

#include <array>
#include <memory>

namespace QX3D {

class Camera {
public:
    virtual ~Camera() = default;

    static std::shared_ptr<Camera> Create();

    void Update();
    void SetNear(float distance);
    // The field of view with which a layout plane at that distance fills the 240 layout units of
    // the screen's height.
    void SetFovForDistance(float distance);
    void LookFromAngles(float ax, float ay, float az, const std::array<float, 4>& target, float distance);

    enum Flags : std::uint32_t { RebuildProjection = 1, RebuildView = 2, ViewSetDirectly = 4 };

    Kernel::CMatrix view = Kernel::CMatrix::Identity();
    Kernel::CMatrix projection = Kernel::CMatrix::Identity();
    Kernel::CMatrix facing = Kernel::CMatrix::Identity();
    std::array<float, 4> eye{0, 0, 0, 1};
    std::array<float, 4> target{0, 0, 0, 1};
    std::array<float, 4> offset{0, 0, 0, 0};
    float roll = 0;
    float fieldOfView = 50;
    float nearZ = 100;
    float farZ = 20000;
    std::uint32_t flags = 3;

private:
    void BuildView(const std::array<float, 3>& position, const std::array<float, 3>& direction);
    void BuildFromAxes(std::array<float, 3> x, std::array<float, 3> y, const std::array<float, 3>& z,
                       const std::array<float, 3>& position);
    float m_aspect = 0;
};

// Inverts in place by Gauss-Jordan elimination without row exchanges; false (matrix unchanged)
// when a pivot is exactly 0.
bool InvertMatrix(Kernel::CMatrix& matrix);

} // namespace QX3D
