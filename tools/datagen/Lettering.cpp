/*
 * Turns UTF-8 text into pixels on a Canvas, with FreeType rasterising the glyphs of two font
 * files. Drawing decodes the text, splits it into lines, picks the largest size that fits the box,
 * then blits each glyph, first for an optional outline and last for the ink. One shared instance
 * owns the library handle, both faces and the caches of advances and glyphs. The faces are shared
 * state too: their pixel size changes with use, so code that loads a glyph first sets the size it
 * needs.
 */
#include "Lettering.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace DataGen {
namespace LetteringLocal {

constexpr const char* kLatinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kReference = 64; // advances are measured once at this size and scaled

// The code points of UTF-8 text; bytes that start no valid character are skipped.
std::u32string Decode(std::string_view text) {
    // The lead byte gives the length n and its low bits, and each following byte adds six more.
    // For example E5 9F 8E has n = 3 and gives 5, 1F, 0E, which join to U+57CE.
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        // A stray byte, or a character cut off by the end of the text, is stepped over one byte at
        // a time; the length test also keeps the loop below inside the text.
        if (n == 0 || i + n > text.size()) {
            ++i;
            continue;
        }
        char32_t c = n == 1 ? lead : n == 2 ? (lead & 0x1F) : n == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

std::vector<std::u32string> Lines(const std::u32string& text) {
    // Starting with one line means empty text gives one empty line, and a trailing newline adds an
    // empty line that still takes up height.
    std::vector<std::u32string> lines(1);
    for (char32_t c : text)
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    return lines;
}

FT_Face Open(FT_Library library, const char* path, const char* package) {
    // Checked before FreeType is asked, so that the error can name the package to install.
    if (!std::filesystem::exists(path))
        throw std::runtime_error(std::string("font file ") + path +
                                 " is missing: install the Debian package " + package);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, 0, &face) != 0)
        throw std::runtime_error(std::string("FreeType cannot open ") + path);
    return face;
}

} // namespace LetteringLocal

Lettering& Lettering::Instance() {
    static Lettering lettering;
    return lettering;
}

Lettering::Lettering() {
    if (FT_Init_FreeType(&m_library) != 0) throw std::runtime_error("FreeType cannot start");
    m_latin = LetteringLocal::Open(m_library, LetteringLocal::kLatinPath, "fonts-dejavu-core");
    // Face 0: the Japanese forms.
    m_cjk = LetteringLocal::Open(m_library, LetteringLocal::kCjkPath, "fonts-noto-cjk");
}

Lettering::~Lettering() {
    // The faces go before the library, because FT_Done_FreeType also destroys the faces still open
    // in it.
    FT_Done_Face(m_cjk);
    FT_Done_Face(m_latin);
    FT_Done_FreeType(m_library);
}

// The choice depends on the character alone, so its advance and its bitmap come from the same
// face. Characters from U+0250 on try the CJK face first; one that neither face has falls back to
// the Latin face's missing-glyph shape.
FT_Face Lettering::FaceFor(char32_t c) const {
    if (c < 0x250 && FT_Get_Char_Index(m_latin, c) != 0) return m_latin;
    if (FT_Get_Char_Index(m_cjk, c) != 0) return m_cjk;
    return m_latin;
}

// An advance of 2500 units at the reference size, asked for at 16 pixels, gives (2500 * 16 + 2048)
// / 4096 = 10. A character that fails to load is cached with advance 0.
int Lettering::Advance(char32_t c, int pixels) {
    auto found = m_referenceAdvances.find(c);
    if (found == m_referenceAdvances.end()) {
        FT_Face face = FaceFor(c);
        FT_Set_Pixel_Sizes(face, 0, LetteringLocal::kReference);
        int advance = 0;
        if (FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            advance = static_cast<int>(face->glyph->advance.x);
        found = m_referenceAdvances.emplace(c, advance).first;
    }
    // 26.6 fixed point at the reference size, scaled and rounded to whole pixels.
    return (found->second * pixels + 32 * LetteringLocal::kReference) / (64 * LetteringLocal::kReference);
}

const Lettering::Glyph& Lettering::GlyphAt(char32_t c, int pixels) {
    const auto key = std::make_pair(c, pixels);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;
    Glyph glyph;
    // Must come before the size is set below: on a cache miss Advance leaves the face at the
    // reference size.
    glyph.advance = Advance(c, pixels);
    FT_Face face = FaceFor(c);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        // The slot is overwritten by the face's next load, hence the copy of its coverage. If
        // loading fails, a blank glyph with its advance is cached.
        const FT_GlyphSlot slot = face->glyph;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.rows = static_cast<int>(slot->bitmap.rows);
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width * glyph.rows));
        for (int row = 0; row < glyph.rows; ++row)
            for (int col = 0; col < glyph.width; ++col)
                glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)] =
                    slot->bitmap.buffer[static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch + col];
    }
    return m_glyphs.emplace(key, std::move(glyph)).first->second;
}

int Lettering::LineWidth(const std::u32string& line, int pixels) {
    int width = 0;
    for (char32_t c : line)
        width += Advance(c, pixels);
    return width;
}

void Lettering::Blit(Canvas& canvas, const Glyph& glyph, int x, int y, Rgba colour, bool solid, int clipL,
                     int clipT, int clipR, int clipB) {
    const Bytes& pixels = canvas.Pixels();
    for (int row = 0; row < glyph.rows; ++row)
        for (int col = 0; col < glyph.width; ++col) {
            // FreeType's top is the height of the first bitmap row above the baseline y, so it is
            // subtracted.
            const int px = x + glyph.left + col, py = y - glyph.top + row;
            if (px < clipL || py < clipT || px >= clipR || py >= clipB) continue;
            if (px >= static_cast<int>(canvas.Width()) || py >= static_cast<int>(canvas.Height())) continue;
            const std::uint8_t coverage = glyph.coverage[static_cast<std::size_t>(row * glyph.width + col)];
            if (coverage == 0) continue;
            if (solid) {
                // Solid text has no soft edges: coverage from 128 up takes the full colour,
                // anything less is left out.
                if (coverage >= 128) canvas.Put(px, py, colour);
                continue;
            }
            const std::size_t i =
                (static_cast<std::size_t>(py) * canvas.Width() + static_cast<std::size_t>(px)) * 4;
            const auto a = static_cast<std::uint8_t>(coverage * colour.a / 255);
            if (pixels[i + 3] == 0) {
                canvas.Put(px, py,
                           {colour.r, colour.g, colour.b, a}); // over a clear pixel the ink keeps its colour
                continue;
            }
            // With a = 128, 100 under 200 becomes (100 * 127 + 200 * 128) / 255 = 150. The pixel's
            // alpha takes the larger value, so ink never makes the picture more transparent.
            const auto mix = [a](std::uint8_t under, std::uint8_t over) {
                return static_cast<std::uint8_t>((under * (255 - a) + over * a) / 255);
            };
            canvas.Put(px, py,
                       {mix(pixels[i], colour.r), mix(pixels[i + 1], colour.g), mix(pixels[i + 2], colour.b),
                        std::max(pixels[i + 3], a)});
        }
}

void Lettering::Draw(Canvas& canvas, int x, int y, int w, int h, std::string_view text, const Style& style) {
    const std::u32string chars = LetteringLocal::Decode(text);
    if (chars.empty() || w <= 0 || h <= 0) return;
    m_drawn.emplace(text);
    const std::vector<std::u32string> lines = LetteringLocal::Lines(chars);
    const int count = static_cast<int>(lines.size());
    const int border = style.outline.a != 0 ? 1 : 0;
    // The largest size whose lines fit: first estimated from the reference widths, then stepped down
    // until the rounded widths fit too.
    int widest = 1;
    // The minimum of 1 keeps the division below valid when no line has any width.
    for (const auto& line : lines)
        widest = std::max(widest, LineWidth(line, LetteringLocal::kReference));
    // One line measuring 200 at the reference size, in a 64 by 14 box without outline, allows 62 *
    // 64 / 200 = 19 by width and 14 * 4 / 5 = 11 by height, so 11 is taken. The 5/4 is the line
    // height used below.
    int pixels = std::min((w - 2 - 2 * border) * LetteringLocal::kReference / widest,
                          (h - 2 * border) * 4 / (5 * count));
    if (style.maxPixels > 0) pixels = std::min(pixels, style.maxPixels);
    const auto fits = [&](int size) {
        for (const auto& line : lines)
            if (LineWidth(line, size) > w - 2 - 2 * border) return false;
        return true;
    };
    // Rounding each advance can make a line wider than the estimate: ten advances of 9.77 pixels
    // take 100, not 98.
    while (pixels > 6 && !fits(pixels))
        --pixels;
    // Text is not shrunk below 6 pixels; what then overhangs the box is clipped by Blit.
    pixels = std::max(pixels, 6);
    const int lineHeight = pixels * 5 / 4;
    const int top = y + (h - count * lineHeight) / 2;
    const auto drawAll = [&](int dx, int dy, Rgba colour) {
        for (int k = 0; k < count; ++k) {
            const std::u32string& line = lines[static_cast<std::size_t>(k)];
            int pen = x + (w - LineWidth(line, pixels)) / 2 + dx;
            const int baseline = top + k * lineHeight + pixels * 19 / 20 + dy;
            for (char32_t c : line) {
                const Glyph& glyph = GlyphAt(c, pixels);
                Blit(canvas, glyph, pen, baseline, colour, style.solid, x, y, x + w, y + h);
                pen += glyph.advance;
            }
        }
    };
    // The outline is the whole text drawn eight times, shifted one pixel each way, and must
    // precede the ink that covers its middle.
    if (border != 0)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0) drawAll(dx, dy, style.outline);
    drawAll(0, 0, style.ink);
}

} // namespace DataGen
