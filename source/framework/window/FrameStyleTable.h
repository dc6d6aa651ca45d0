// Window::FrameStyleTable: the window frame styles. A window's style number indexes it; each style
// is ten sprite-part numbers of the window parts ("/Window.tex") and one flag.
#pragma once

#include <array>
#include <cstdint>

namespace Window {

struct FrameStyle {
    // Top-left corner, top piece beside the corner, top edge (stretched), top-right corner, left
    // edge (stretched vertically), centre (stretched both ways), right edge (stretched vertically),
    // bottom-left corner, bottom edge (stretched), bottom-right corner.
    std::array<std::uint8_t, 10> parts;
    // Set: the centre is drawn with alpha 128 instead of 255 (both times the frame's opacity).
    bool translucentCentre;
};

inline constexpr std::size_t kFrameStyleCount = 19;

// The style of a number; a number outside the table gives style 0.
const FrameStyle& GetFrameStyle(int style);
const std::array<FrameStyle, kFrameStyleCount>& FrameStyleTable();

} // namespace Window
