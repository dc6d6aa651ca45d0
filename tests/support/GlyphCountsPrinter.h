// Prints the pad-glyph counts of a frame in test failure messages.
#pragma once

#include "graphics_core/2d/UIPad.h"

#include <ostream>

namespace QX2D {

inline void PrintTo(const UIPad::GlyphCounts& c, std::ostream* os) {
    *os << "{guide " << c.guideDrawn << " of " << c.guideAsked << ", markup " << c.markupDrawn << " of "
        << c.markupAsked << ", no-key caps " << c.noKey << "}";
}

} // namespace QX2D
