// Words on placeholder pictures: UTF-8 text drawn with FreeType from DejaVu Sans (Latin) and Noto
// Sans CJK (Japanese, Chinese and Korean), fitted and centred in a box. Every picture's words go
// through here, so that the generator can check what its pictures say.
#pragma once

#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DataGen {

class Lettering {
public:
    struct Style {
        Rgba ink{255, 255, 255, 255};
        Rgba outline{0, 0, 0, 0}; // drawn one pixel around the letters when not see-through
        int maxPixels = 0;        // the largest letter size; 0: as large as the box allows
        bool solid = false;       // no blending: for pictures in palette indexes
    };

    // The one lettering of the generator (the font faces are opened once).
    static Lettering& Instance();

    // Draws the text (lines split at "\n") centred in the box, at the largest size that fits.
    void Draw(Canvas& canvas, int x, int y, int w, int h, std::string_view text, const Style& style);

    // Every text drawn so far.
    const std::set<std::string>& Drawn() const { return m_drawn; }

    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

private:
    struct Glyph {
        int left = 0, top = 0, width = 0, rows = 0, advance = 0;
        std::vector<std::uint8_t> coverage;
    };

    Lettering();
    FT_Face FaceFor(char32_t c) const;
    int Advance(char32_t c, int pixels);
    const Glyph& GlyphAt(char32_t c, int pixels);
    int LineWidth(const std::u32string& line, int pixels);
    void Blit(Canvas& canvas, const Glyph& glyph, int x, int y, Rgba colour, bool solid, int clipL, int clipT,
              int clipR, int clipB);

    FT_Library m_library = nullptr;
    FT_Face m_latin = nullptr;
    FT_Face m_cjk = nullptr;
    std::map<std::pair<char32_t, int>, Glyph> m_glyphs;
    std::map<char32_t, int> m_referenceAdvances;
    std::set<std::string> m_drawn;
};

} // namespace DataGen
