#pragma once

#include <array>

namespace QXFramework {

// What Main needs of a 3D camera: its per-pass update and its eye for depth sorting. The graphics
// layer's camera implements it; the draw layer makes Main's two cameras.
class SceneCamera {
public:
    virtual ~SceneCamera() = default;
    virtual void Update() = 0;
    virtual std::array<float, 3> GetEye() const = 0;
};

} // namespace QXFramework
