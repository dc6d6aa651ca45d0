// Fitting a text on the screen: how wide it is in the fonts in use, and the column that keeps it
// whole left of an edge. A screen that lays a text at its own column moves it left by as much as it
// would run past the edge, and widens its window to the text.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"

#include <algorithm>

namespace String {

// The widest line of a text in the fonts in use (SetFontIndex, SetSubFontIndex), in screen pixels.
inline int WidestLine(TextID id) {
    const CStringBase text(id, 0, 0, CurrentMainFont(), CurrentSubFont());
    unsigned width = 0;
    for (const auto& line : text.GetLines())
        width = std::max(width, line.width);
    return static_cast<int>(width);
}

// The column of a span `width` pixels wide laid at `x`: x while the span ends by `right`, otherwise
// as much further left as it would run past.
constexpr int FitLeftOf(int right, int x, int width) {
    return x - std::max(0, x + width - right);
}

} // namespace String
