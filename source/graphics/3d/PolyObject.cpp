#include "graphics/3d/PolyObject.h"

#include "framework/script/Main.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/SceneDrawLayer.h"

namespace QXFramework {

std::shared_ptr<PolyObject> PolyObject::Create() {
    return CreateObject<PolyObject>();
}

void PolyObject::FaceCamera() {
    Main* main = GetMain();
    const auto camera = main ? Draw::SceneDrawLayer::CameraOf(main->GetCurrentCamera()) : nullptr;
    if (!camera) return;
    // The view's rotation is orthonormal: its inverse is its transpose. The camera's y axis runs up
    // the screen and the scene's y down, so the pieces' y (and, to keep the turn a rotation, z) is
    // taken the other way.
    Kernel::CMatrix turn = Kernel::CMatrix::Identity();
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            turn.m[r][k] = (r == 0 ? 1.0f : -1.0f) * camera->view.m[k][r];
    Kernel::CMatrix placed = *world;
    for (int k = 0; k < 3; ++k)
        placed.m[3][k] = 0.0f;
    placed = QX3D::Multiply(placed, turn);
    for (int k = 0; k < 3; ++k)
        placed.m[3][k] = position[std::size_t(k)];
    *world = placed;
}

bool PolyObject::Draw() {
    for (std::size_t i = 0; i < 3; ++i) {
        rotation[i] += angularVelocity[i];
        position[i] += velocity[i];
        scale[i] += scaleVelocity[i];
    }
    QX3D::Coordinate c;
    c.position = position;
    c.rotation = rotation;
    c.scale = scale;
    *world = c.MakeMatrix();
    if (faceCamera) FaceCamera();
    Kernel::CMatrix view = Kernel::CMatrix::Identity();
    if (cameraView) {
        if (Main* main = GetMain())
            if (auto camera = Draw::SceneDrawLayer::CameraOf(main->GetCurrentCamera())) view = camera->view;
    }
    for (const auto& polygon : polygons)
        if (polygon) polygon->Draw(*world, view);
    return true;
}

} // namespace QXFramework
