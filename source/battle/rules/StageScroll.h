// Where a battle stage's panoramic background is scrolled for a camera: one full turn of the
// camera about the vertical axis scrolls the panorama once; looking up or down and raising the eye
// move it vertically. Coordinates have y growing downwards (the camera's up is -y).
#pragma once

#include <array>

namespace Battle {

struct StageScrollPosition {
    int x = 0;
    int y = 0;
};

// The scroll of a background panoramaWidth pixels wide for a camera at eye looking at target.
// A camera whose eye is its target looks along +z.
StageScrollPosition StageScroll(const std::array<float, 4>& eye, const std::array<float, 4>& target,
                                float panoramaWidth);

} // namespace Battle
