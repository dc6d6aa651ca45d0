// Comparing captured frames (RGBA, top row first) in the renderer tests: the pixels that differ
// between two frames inside a box, and how many colours a sample of a frame holds (a frame of the
// clear colour alone holds one).
#pragma once

#include "kernel/graphics/Graphics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TestSupport {

// Pixels that differ between a and b (both of size) inside the box [left, right) x [top, bottom);
// -1 when the frames cannot be compared.
inline int ChangedPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                         const Kernel::Graphics::Size& size, int left, int top, int right, int bottom) {
    if (a.size() != b.size() || size.width == 0) return -1;
    const int width = int(size.width), height = int(size.height);
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            n += a[at] != b[at] || a[at + 1] != b[at + 1] || a[at + 2] != b[at + 2] ? 1 : 0;
        }
    return n;
}

// Distinct colours among a sample of the frame's pixels (at most 64).
inline std::size_t SampledColours(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < rgba.size() && seen.size() < 64; i += 4 * 211) {
        const std::uint32_t c = rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return seen.size();
}

} // namespace TestSupport
