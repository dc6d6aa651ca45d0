// A small RGBA picture for placeholder art: rectangles, discs, outlines and numbers in a 3 x 5 digit
// font, and a shelf packer that lays parts out on one image and records their texture rectangles.
#pragma once

#include "ChunkWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace DataGen {

struct Rgba {
    std::uint8_t r, g, b, a;
};

class Canvas {
public:
    Canvas(std::uint32_t width, std::uint32_t height)
        : m_width(width), m_height(height), m_pixels(width * height * 4, 0) {}

    std::uint32_t Width() const { return m_width; }
    std::uint32_t Height() const { return m_height; }
    const Bytes& Pixels() const { return m_pixels; }

    void Put(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= static_cast<int>(m_width) || y >= static_cast<int>(m_height)) return;
        const std::size_t i = (static_cast<std::size_t>(y) * m_width + static_cast<std::size_t>(x)) * 4;
        m_pixels[i] = c.r, m_pixels[i + 1] = c.g, m_pixels[i + 2] = c.b, m_pixels[i + 3] = c.a;
    }
    void Fill(int x, int y, int w, int h, Rgba c) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                Put(x + i, y + j, c);
    }
    void Frame(int x, int y, int w, int h, Rgba c, int thickness = 1) {
        Fill(x, y, w, thickness, c);
        Fill(x, y + h - thickness, w, thickness, c);
        Fill(x, y, thickness, h, c);
        Fill(x + w - thickness, y, thickness, h, c);
    }
    void Disc(int cx2, int cy2, int r2, Rgba c) { // centre and radius in half pixels
        for (int y = (cy2 - r2) / 2 - 1; y <= (cy2 + r2) / 2 + 1; ++y)
            for (int x = (cx2 - r2) / 2 - 1; x <= (cx2 + r2) / 2 + 1; ++x) {
                const int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
                if (dx * dx + dy * dy <= r2 * r2) Put(x, y, c);
            }
    }
    // Copies another picture with its left-top corner at (x, y).
    void Paste(const Canvas& from, int x, int y) {
        for (std::uint32_t j = 0; j < from.m_height; ++j)
            for (std::uint32_t i = 0; i < from.m_width; ++i) {
                const std::uint8_t* p = &from.m_pixels[(static_cast<std::size_t>(j) * from.m_width + i) * 4];
                Put(x + static_cast<int>(i), y + static_cast<int>(j), {p[0], p[1], p[2], p[3]});
            }
    }
    // A triangle pointing down (or up) inside the box.
    void Arrow(int x, int y, int w, int h, bool down, Rgba c) {
        for (int j = 0; j < h; ++j) {
            const int row = down ? j : h - 1 - j;
            const int half = (w * (h - row)) / (2 * h);
            Fill(x + w / 2 - half, y + j, 2 * half, 1, c);
        }
    }
    // Digits in a 3 x 5 font, each pixel a scale x scale block, one blank column between digits.
    void Number(int x, int y, int value, int scale, Rgba c) {
        static constexpr std::array<std::uint16_t, 10> kFont = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                                                0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
        const std::string text = std::to_string(value);
        for (std::size_t k = 0; k < text.size(); ++k) {
            const std::uint16_t glyph = kFont[static_cast<std::size_t>(text[k] - '0')];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (glyph & (1 << (14 - (row * 3 + col))))
                        Fill(x + (static_cast<int>(k) * 4 + col) * scale, y + row * scale, scale, scale, c);
        }
    }
    static int NumberWidth(int value, int scale) {
        return (static_cast<int>(std::to_string(value).size()) * 4 - 1) * scale;
    }

    Bytes Png() const { return EncodePng(m_pixels, m_width, m_height, true); }
    Bytes Image() const {
        return ImageDescriptor(kRgba8 | kPngBit, static_cast<std::uint16_t>(m_width),
                               static_cast<std::uint16_t>(m_height), Png());
    }

private:
    std::uint32_t m_width, m_height;
    Bytes m_pixels;
};

// Lays rectangles out left to right in shelves of one image; records each part's rectangle.
class Atlas {
public:
    explicit Atlas(std::uint32_t width) : m_width(width) {}
    // Reserves w x h pixels (plus a 1-pixel gap) and returns the top-left corner.
    std::pair<int, int> Place(int w, int h) {
        if (m_x + w > static_cast<int>(m_width)) {
            m_x = 0;
            m_y += m_shelf + 1;
            m_shelf = 0;
        }
        const std::pair<int, int> at{m_x, m_y};
        m_x += w + 1;
        m_shelf = std::max(m_shelf, h);
        m_rects.push_back({at.first, at.second, w, h});
        return at;
    }
    std::uint32_t Height() const {
        std::uint32_t h = static_cast<std::uint32_t>(m_y + m_shelf + 1), p = 1;
        while (p < h)
            p <<= 1;
        return p;
    }
    // Part records for an image of the atlas width and the given height; drawn size = pixel size × scale.
    std::vector<Part> Parts(std::uint32_t height, float scale = 1.0f) const {
        std::vector<Part> parts;
        for (const auto& r : m_rects) {
            const float w = static_cast<float>(m_width), h = static_cast<float>(height);
            parts.push_back({static_cast<float>(r[0]), static_cast<float>(r[1]),
                             static_cast<float>(r[2]) * scale, static_cast<float>(r[3]) * scale, r[0] / w,
                             r[1] / h, (r[0] + r[2]) / w, (r[1] + r[3]) / h});
        }
        return parts;
    }
    std::size_t Count() const { return m_rects.size(); }
    // The lowest pixel row used plus one.
    int Bottom() const { return m_y + m_shelf; }

private:
    std::uint32_t m_width;
    int m_x = 0, m_y = 0, m_shelf = 0;
    std::vector<std::array<int, 4>> m_rects;
};

} // namespace DataGen
