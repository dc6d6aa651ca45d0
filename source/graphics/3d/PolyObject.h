// A list of free-standing polygon pieces moved as one rigid group, each pass advanced by its
// velocities: the floating damage numbers and the broken-off model pieces of battles.
#pragma once

#include "framework/object/Object.h"
#include "graphics_core/draw/Polygon.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <memory>
#include <vector>

namespace QXFramework {

class PolyObject : public Object {
public:
    using Vector = std::array<float, 4>;

    static std::shared_ptr<PolyObject> Create();
    void AddPolygon(std::shared_ptr<QX3D::Polygon> polygon) { polygons.push_back(std::move(polygon)); }
    // Moves, turns and scales by the velocities, then draws every piece; never ends by itself.
    bool Draw() override;

    std::vector<std::shared_ptr<QX3D::Polygon>> polygons;
    Vector rotation{0, 0, 0, 1};
    Vector angularVelocity{0, 0, 0, 1};
    Vector position{0, 0, 0, 1};
    Vector velocity{0, 0, 0, 1};
    Vector scale{1, 1, 1, 1};
    Vector scaleVelocity{0, 0, 0, 1};
    std::shared_ptr<Kernel::CMatrix> world = std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity());
    // Draw with the view of Main's current camera instead of the identity.
    bool cameraView = false;
    // Turn the pieces toward the camera they are drawn with: their x and y axes stay those of the
    // screen whatever the camera's direction (the rotation is applied before the turn).
    bool faceCamera = false;

private:
    void FaceCamera();
};

} // namespace QXFramework
