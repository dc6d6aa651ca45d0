/*
 * Maps a window style to ten sprite part numbers and a flag for a translucent centre. The table is
 * built from constants at compile time, and GetFrameStyle is the checked way into it.
 */
#include "framework/window/FrameStyleTable.h"

namespace Window {
namespace FrameStyleTableLocal {

constexpr FrameStyle Opaque(std::array<std::uint8_t, 10> parts) { return {parts, false}; }
// Copies the parts of a base style, so a change to the base carries over.
constexpr FrameStyle Translucent(const FrameStyle& s) { return {s.parts, true}; }

// DrawFrame relies on this order: 0 to 3 run along the top edge, 4 and 6 are the sides, 5 is the
// centre and 7 to 9 the bottom edge.
constexpr FrameStyle kS0 = Opaque({13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
// Differs from kS0 only in its first two parts; the second repeats the stretched part 15.
constexpr FrameStyle kS1 = Opaque({23, 15, 15, 16, 17, 18, 19, 20, 21, 22});
constexpr FrameStyle kS2 = Opaque({25, 26, 27, 28, 29, 30, 31, 32, 33, 34});
constexpr FrameStyle kS3 = Opaque({35, 27, 27, 28, 29, 30, 31, 32, 33, 34});
constexpr FrameStyle kS4 = Opaque({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
constexpr FrameStyle kS5 = Opaque({11, 3, 3, 4, 5, 6, 7, 8, 9, 10});
constexpr FrameStyle kS6 = Opaque({37, 38, 39, 40, 41, 42, 43, 44, 45, 46});
constexpr FrameStyle kS7 = Opaque({47, 39, 39, 40, 41, 42, 43, 44, 45, 46});

// Styles 9-16 are styles 0-7 with a translucent centre.
constexpr std::array<FrameStyle, kFrameStyleCount> kTable = {
    kS0, kS1, kS2, kS3, kS4, kS5, kS6, kS7,
    Opaque({49, 50, 51, 52, 53, 54, 55, 56, 57, 58}),
    Translucent(kS0), Translucent(kS1), Translucent(kS2), Translucent(kS3),
    Translucent(kS4), Translucent(kS5), Translucent(kS6), Translucent(kS7),
    Opaque({36, 36, 36, 36, 36, 36, 36, 36, 36, 36}),
    FrameStyle{{0, 0, 0, 0, 0, 6, 0, 0, 0, 0}, true},
};

} // namespace FrameStyleTableLocal

const std::array<FrameStyle, kFrameStyleCount>& FrameStyleTable() { return FrameStyleTableLocal::kTable; }

const FrameStyle& GetFrameStyle(int style) {
    // A style outside the table, such as -1, gets the row of style 0, so callers need no test.
    if (style < 0 || static_cast<std::size_t>(style) >= FrameStyleTableLocal::kTable.size()) return FrameStyleTableLocal::kTable[0];
    return FrameStyleTableLocal::kTable[static_cast<std::size_t>(style)];
}

} // namespace Window
