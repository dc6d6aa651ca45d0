// Amounts of money as a glyph log saw them drawn ("5,000G": digits, thousands commas and the G),
// and how they look in a captured frame: where each ends, and the widest blank between the inked
// columns of its letters, which tells "5,000G" from "5 , 000G".
#pragma once

#include "framework/text/TextLayoutReport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct DrawnAmount {
    // The amount as it reads ("5,000G") and its holder.
    std::string text;
    std::string owner;
    // From the left of its first digit's box to the right of its G's box.
    String::TextLayoutReport::Rect box;
};

// Every amount of the log, in drawing order.
inline std::vector<DrawnAmount> DrawnAmounts(const std::vector<String::TextLayoutReport::Glyph>& glyphs) {
    constexpr std::uint32_t kZero = 0xEFBC90u, kNine = 0xEFBC99u, kComma = 0xEFBC8Cu, kG = 0xEFBCA7u;
    std::vector<DrawnAmount> out;
    const auto isDigit = [&](std::size_t i) { return glyphs[i].code >= kZero && glyphs[i].code <= kNine; };
    // The first glyph of the run of digits and commas of one text that glyph i continues (none
    // while it is glyphs.size()).
    std::size_t start = glyphs.size();
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::uint32_t c = glyphs[i].code;
        const bool continues = start < i && glyphs[i].source == glyphs[start].source;
        if (isDigit(i)) {
            if (!continues) start = i;
            continue;
        }
        if (c == kComma && continues) continue;
        if (c == kG && continues && isDigit(i - 1)) {
            DrawnAmount a;
            for (std::size_t k = start; k <= i; ++k)
                a.text += glyphs[k].code == kComma ? ','
                          : glyphs[k].code == kG   ? 'G'
                                                   : char('0' + (glyphs[k].code - kZero));
            a.owner = glyphs[i].owner;
            const auto& first = glyphs[start].box;
            const auto& last = glyphs[i].box;
            a.box = {first.x, last.y, last.x + last.width - first.x, last.height};
            out.push_back(a);
        }
        start = glyphs.size();
    }
    return out;
}

// The widest run of columns without light ink (every channel above 160) between two inked columns
// inside box, in an RGBA frame of width x height pixels drawn from the 1280 x 720 screen.
inline int WidestBlank(const std::vector<std::uint8_t>& rgba, int width, int height,
                       const String::TextLayoutReport::Rect& box) {
    const float sx = float(width) / String::TextLayoutReport::kScreenWidth;
    const float sy = float(height) / String::TextLayoutReport::kScreenHeight;
    const int left = std::max(0, int(box.x * sx)), right = std::min(width, int((box.x + box.width) * sx));
    const int top = std::max(0, int(box.y * sy)), bottom = std::min(height, int((box.y + box.height) * sy));
    int widest = 0, blank = -1;
    for (int x = left; x < right; ++x) {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y) {
            const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            ink = rgba[at] > 160 && rgba[at + 1] > 160 && rgba[at + 2] > 160;
        }
        if (ink) {
            if (blank > 0) widest = std::max(widest, blank);
            blank = 0;
        } else if (blank >= 0) {
            ++blank;
        }
    }
    return int(float(widest) / sx);
}

} // namespace TestSupport
