// One box of the treasure-box window: where it stands, how it is tinted and scaled, and what it
// shows (a label and an icon glyph).
#pragma once

#include "framework/text/CStringBase.h"

#include <cstdint>
#include <memory>

namespace Game {

struct BoxEntry {
    // Position in cells of 8 layout units; the anchor on screen is (24 x + 160, 24 y).
    int x = 0;
    int y = 0;
    // ARGB modulation of the box picture.
    std::uint32_t colour = 0;
    // Size in percent: 0 not drawn, 100 normal, up to 120 for the chosen box.
    int scale = 0;
    int scaleTarget = 0;
    // Added to scale each frame while not 0.
    int scaleStep = 0;
    std::unique_ptr<String::CStringBase> label;
    // The QX2D::Mark glyph of the content.
    int icon = 0;

    float AnchorX() const { return float(24 * x + 160); }
    float AnchorY() const { return float(24 * y); }
};

} // namespace Game
