// The battle camera as far as the battle's reset and its fixed views need it. The null presentation
// has no camera: a tween is applied at once and the request and the field of view are kept for
// those who look at them.
#pragma once

#include <array>

namespace Battle {

// A camera request: the target orbit (elevation, azimuth and roll in degrees, a look-at point, a
// distance) reached over frames frames.
struct CameraRequest {
    float elevation;
    float azimuth;
    float roll;
    std::array<float, 3> lookAt;
    float distance;
    int frames;
    bool relative;
};

// The whole stage from above (the battle's reset and its flow).
inline constexpr CameraRequest OverviewCameraRequest{355.0f, 0.0f, 0.0f, {0.0f, -150.0f, 0.0f}, 2500.0f, 0, false};
// The view of the command plates and the coin toss.
inline constexpr CameraRequest CommandCameraRequest{0.0f, 55.0f, 0.0f, {-100.0f, -200.0f, 0.0f}, 2000.0f, 0, false};

void StartCameraTween(const CameraRequest& request);
// The last request given (the overview before any).
const CameraRequest& CurrentCameraRequest();
// The camera's vertical field of view in degrees (0 until one is set).
void SetCameraFieldOfView(float degrees);
float CameraFieldOfView();

} // namespace Battle
