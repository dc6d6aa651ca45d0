/*
 * Draws glyphs either from a palette-based texture dictionary or, for the pad-button range,
 * through UIPad. Mark::Draw picks the route by PadCodeOf, and DrawPalettePart turns the palette
 * row into an offset before CSprite draws the part.
 */
#include "graphics_core/2d/Mark.h"

#include "foundation/text/ResourcePath.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/resource/TXD.h"
#include "graphics_core/2d/UIPad.h"

#include <array>

namespace QX2D {
namespace MarkLocal {

Mark* g_current = nullptr;
constexpr std::array<std::int32_t, 8> kPadCodes = {5, 6, 8, 7, 15, 9, 10, 16};

} // namespace MarkLocal

void DrawPalettePart(TXD& dictionary, std::int32_t part, float x, float y, float scaleX, float scaleY,
                     std::int32_t paletteRow, std::uint32_t colour) {
    if (part < 0) return;
    // Formats other than 0 and 1 keep offset 0, whatever row is asked for. Row 2 becomes 32 in
    // format 0 and 512 in format 1.
    std::uint32_t row = 0;
    if (dictionary.paletteFormat == 0)
        row = static_cast<std::uint32_t>(paletteRow) * 16;
    else if (dictionary.paletteFormat == 1)
        row = static_cast<std::uint32_t>(paletteRow) * 256;
    dictionary.BeginDrawPalette(row, -1);
    Utility::CSprite::Draw(dictionary, static_cast<std::uint32_t>(part), x, y, scaleX, scaleY, colour);
}

Mark::Mark() {
    const std::kstring path = GameWork::ResourcePath("/Field/TXD/", "MARK_00.txd", false, true);
    m_dictionary = TXD::Load(path.c_str(), true, true);
}

Mark::~Mark() {
    // Only the installed mark clears the pointer, so destroying another one leaves Current()
    // unchanged.
    if (MarkLocal::g_current == this) MarkLocal::g_current = nullptr;
}

Mark& Mark::Current() {
    return MarkLocal::g_current ? *MarkLocal::g_current : GetInstance();
}
void Mark::SetCurrent(Mark* mark) {
    MarkLocal::g_current = mark;
}

std::int32_t Mark::PadCodeOf(std::int32_t glyph) {
    // Glyph 74 takes entry 2, code 8.
    return glyph >= 72 && glyph <= 79 ? MarkLocal::kPadCodes[static_cast<std::size_t>(glyph - 72)] : -1;
}

void Mark::Draw(std::int32_t glyph, float x, float y, float scaleX, float scaleY, std::int32_t paletteRow,
                std::uint32_t colour) {
    const std::int32_t code = PadCodeOf(glyph);
    if (code >= 0) {
        UIPad::Current().DrawGlyph(code, 0, x - 3, y - 5, scaleX, scaleY, 0xFFFFFFFFu);
        return;
    }
    // Pad glyphs are drawn even without a dictionary.
    if (!m_dictionary) return;
    DrawPalettePart(*m_dictionary, glyph, x, y, scaleX, scaleY, paletteRow < 0 ? 0 : paletteRow, colour);
}

} // namespace QX2D
