// The texts whose glyphs a bound glyph log saw drawn outside the window that holds them (or off the
// screen), for tests that cannot read the frame's own report right after the frame (a hand that
// looks at the screen runs after the next frame's report has been emptied).
#pragma once

#include "framework/text/TextLayoutReport.h"

#include <string>
#include <vector>

namespace TestSupport {

// One line "holder: "text"" a text, each text once.
inline std::string GlyphsOutOfPlace(const std::vector<String::TextLayoutReport::Glyph>& glyphs) {
    constexpr float s = String::TextLayoutReport::kSlack;
    std::string out;
    for (const auto& g : glyphs) {
        const auto& b = g.bounds;
        const bool outside = g.box.x < b.x - s || g.box.y < b.y - s ||
                             g.box.x + g.box.width > b.x + b.width + s ||
                             g.box.y + g.box.height > b.y + b.height + s;
        const std::string line = g.owner + ": \"" + g.text.substr(0, 32) + "\"\n";
        if (outside && out.find(line) == std::string::npos) out += line;
    }
    return out;
}

} // namespace TestSupport
