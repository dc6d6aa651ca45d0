// Text painted onto a placeholder canvas in the project's font (DejaVu Sans, as the game fonts),
// fitted into a box.
#pragma once

#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace DataGen {

// Paints one line of UTF-8 text into a box on a canvas, using FreeType. Draw decodes the string,
// shrinks the size until Width fits, then renders each glyph and blends its coverage into the
// pixels. Width and Draw share the one face, whose current size and glyph are overwritten by each
// call.
inline constexpr const char* kTextFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextPainter {
public:
    // A throwing constructor skips the destructor, so the library is released by hand when the
    // face fails to open.
    TextPainter() {
        if (FT_Init_FreeType(&m_library) != 0) throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(m_library, kTextFontPath, 0, &m_face) != 0) {
            FT_Done_FreeType(m_library);
            throw std::runtime_error(std::string("no font at ") + kTextFontPath + " (fonts-dejavu-core)");
        }
    }
    ~TextPainter() {
        // The face goes first, because FT_Done_FreeType also destroys the faces of its library.
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    // A copy would release the same handles twice.
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws text centred in the box at the largest size up to the box height that fits its width.
    void Draw(Canvas& canvas, int x, int y, int w, int h, const std::string& text, Rgba colour) {
        const std::u32string chars = Decode(text);
        if (chars.empty()) return;
        int size = h * 3 / 4;
        // Leaves two pixels spare across and stops at 6, where text still too wide is clipped by
        // the box. A box 20 high starts at size 15.
        while (size > 6 && Width(chars, size) > w - 2)
            --size;
        // The loop may end without calling Width, so the size is set before the metrics are read.
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size));
        const int ascender = static_cast<int>(m_face->size->metrics.ascender >> 6);
        const int descender = static_cast<int>(-(m_face->size->metrics.descender >> 6));
        int penX = x + (w - Width(chars, size)) / 2;
        // With h 20, ascender 14 and descender 4, the baseline lies 1 + 14 = 15 below y.
        const int baseline = y + (h - ascender - descender) / 2 + ascender;
        for (char32_t c : chars) {
            // Width skips a failed glyph too, so the centring still holds.
            if (FT_Load_Char(m_face, c, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot slot = m_face->glyph;
            for (unsigned row = 0; row < slot->bitmap.rows; ++row)
                for (unsigned col = 0; col < slot->bitmap.width; ++col) {
                    const int px = penX + slot->bitmap_left + static_cast<int>(col);
                    const int py = baseline - slot->bitmap_top + static_cast<int>(row);
                    // Clips to the box only; Blend indexes pixels directly, so the box must lie
                    // within the canvas.
                    if (px < x || py < y || px >= x + w || py >= y + h) continue;
                    const std::uint8_t a =
                        slot->bitmap.buffer[static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch +
                                            static_cast<std::ptrdiff_t>(col)];
                    if (a != 0) Blend(canvas, px, py, colour, a);
                }
            penX += static_cast<int>(slot->advance.x >> 6);
        }
    }

private:
    // Sums whole-pixel advances (FreeType counts in 1/64 pixel), rounded down as in Draw.
    int Width(const std::u32string& chars, int size) {
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size));
        int width = 0;
        for (char32_t c : chars)
            if (FT_Load_Char(m_face, c, FT_LOAD_DEFAULT) == 0)
                width += static_cast<int>(m_face->glyph->advance.x >> 6);
        return width;
    }
    static void Blend(Canvas& canvas, int x, int y, Rgba c, std::uint8_t coverage) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * canvas.Width() + static_cast<std::size_t>(x)) * 4;
        const Bytes& p = canvas.Pixels();
        const auto mix = [&](std::uint8_t under, std::uint8_t over) {
            // Under 200, over 50 at coverage 51 gives (40800 + 2550) / 255 = 170.
            return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage) / 255);
        };
        // Ink never makes a pixel more transparent.
        const std::uint8_t alpha = std::max(p[i + 3], coverage);
        // Over a clear pixel the ink keeps its own colour.
        if (p[i + 3] == 0)
            canvas.Put(x, y, {c.r, c.g, c.b, alpha});
        else
            canvas.Put(x, y, {mix(p[i], c.r), mix(p[i + 1], c.g), mix(p[i + 2], c.b), alpha});
    }
    static std::u32string Decode(const std::string& text) {
        std::u32string out;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
            char32_t c = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
            // Bytes C3 A9 give 3, then 3 * 64 + 41 = 233 (é). The bounds check ends a sequence cut
            // off by the string's end.
            for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
                c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            out.push_back(c);
            i += n;
        }
        return out;
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

} // namespace DataGen
