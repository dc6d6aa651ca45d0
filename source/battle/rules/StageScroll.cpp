#include "battle/rules/StageScroll.h"

#include <algorithm>
#include <cmath>

namespace Battle {

StageScrollPosition StageScroll(const std::array<float, 4>& eye, const std::array<float, 4>& target,
                                float panoramaWidth) {
    // In double precision, and the offsets rounded to 1/10000 of a pixel before truncating, so that
    // a whole angle gives its whole offset (40 degrees down is 800 pixels, not 799).
    constexpr double kPi = 3.14159265358979323846;
    double dx = double(target[0]) - eye[0], dy = double(target[1]) - eye[1], dz = double(target[2]) - eye[2];
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length > 0.0) {
        dx /= length, dy /= length, dz /= length;
    } else {
        dx = 0.0, dy = 0.0, dz = 1.0;
    }
    double yaw = std::atan2(dx, dz);
    if (yaw < 0.0) yaw += 2.0 * kPi;
    // The angle to the camera's up direction (0, -1, 0), in degrees: 90 along the horizon.
    const double pitch = std::acos(std::clamp(-dy, -1.0, 1.0)) * 180.0 / kPi;
    const auto snap = [](double v) { return std::round(v * 1e4) / 1e4; };
    StageScrollPosition out;
    out.x = static_cast<int>(snap(double(panoramaWidth) * yaw / (2.0 * kPi)));
    // A turn a hair short of full has come round to the start.
    const int width = static_cast<int>(panoramaWidth);
    if (width > 0 && out.x >= width) out.x -= width;
    out.y = static_cast<int>(std::max(snap((pitch - 90.0) * 20.0 + eye[1] * 0.1 + 768.0), 0.0));
    return out;
}

} // namespace Battle
