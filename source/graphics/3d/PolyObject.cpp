#include "graphics/3d/PolyObject.h"

#include "framework/script/Main.h"
#include "graphics/3d/Camera.h"
#include "graphics/3d/Coordinate.h"
#include "graphics/3d/SceneDrawLayer.h"

namespace QXFramework {

std::shared_ptr<PolyObject> PolyObject::Create() {
    return CreateObject<PolyObject>();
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
