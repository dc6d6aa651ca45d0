/*
 * Computes the bob and halo values the two scenes share; their hooks use the current value, then
 * advance it.
 */
#include "event/god/GodAppearance.h"

#include <cmath>
#include <numbers>

namespace Event {

GodAppearance Appearance;

int GodAppearance::BobY() const {
    const double radians = double(bobAngle) * std::numbers::pi / 180.0;
    // Truncating toward zero keeps the swing even: 45 degrees gives -30 and 315 gives -34.
    return -32 + int(std::trunc(4.0 * std::sin(radians)));
}

void GodAppearance::AdvanceBob() {
    bobAngle += 5;
    if (bobAngle > 359) bobAngle = 0;
}

void GodAppearance::AdvanceHalo() {
    // Rising, 252 goes to 256 and is cut to 255; falling, 3 goes to -1 and becomes 0.
    haloAlpha += haloStep;
    if (haloStep < 0 && haloAlpha < 1) {
        haloAlpha = 0;
        haloStep = kHaloStep;
    } else if (haloStep > 0 && haloAlpha > 254) {
        haloAlpha = 255;
        haloStep = -kHaloStep;
    }
}

void GodAppearance::BuildWorkingPalette() {
    const std::uint32_t alpha = std::uint32_t(haloAlpha & 0xFF) << 24;
    for (std::size_t i = 0; i < kHaloColours; ++i)
        workingPalette[i] = IsHaloEntry(i) ? (savedPalette[i] & 0x00FFFFFFu) | alpha : savedPalette[i];
}

} // namespace Event
