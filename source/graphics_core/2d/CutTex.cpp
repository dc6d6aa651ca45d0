/*
 * Draws numbered pieces from a texture dictionary, except for 8 to 12, which are passed to UIPad
 * as button glyphs. Current returns the instance chosen by SetCurrent, or the singleton when none
 * is chosen.
 */
#include "graphics_core/2d/CutTex.h"

#include "graphics_core/2d/Mark.h"
#include "graphics_core/resource/TXD.h"
#include "graphics_core/2d/UIPad.h"

#include <array>

namespace QX2D {
namespace CutTexLocal {

CutTex* g_current = nullptr;
constexpr std::array<std::int32_t, 5> kPadCodes = {28, 25, 27, 26, 35};

} // namespace CutTexLocal

CutTex::CutTex() {
    m_dictionary = TXD::Load("/Field/TXD/F_00_FD_07.txd", true, true);
}

CutTex::~CutTex() {
    // The current pointer does not own its target, so a dying instance clears it to keep Current
    // from returning a dangling reference.
    if (CutTexLocal::g_current == this) CutTexLocal::g_current = nullptr;
}

CutTex& CutTex::Current() {
    return CutTexLocal::g_current ? *CutTexLocal::g_current : GetInstance();
}
void CutTex::SetCurrent(CutTex* cut) {
    CutTexLocal::g_current = cut;
}

std::int32_t CutTex::PadCodeOf(std::int32_t piece) {
    // Piece 9, for instance, gives kPadCodes[1], which is 25; -1 means an ordinary piece.
    return piece >= 8 && piece <= 12 ? CutTexLocal::kPadCodes[static_cast<std::size_t>(piece - 8)] : -1;
}

void CutTex::Draw(std::int32_t piece, std::int32_t paletteRow, float x, float y, float scaleX, float scaleY) {
    const std::int32_t code = PadCodeOf(piece);
    if (code >= 0) {
        UIPad::Current().DrawGlyph(code, 0, x + 1, y + 1, scaleX, scaleY, 0xFFFFFFFFu);
        return;
    }
    if (!m_dictionary) return;
    DrawPalettePart(*m_dictionary, piece, x, y, scaleX, scaleY, paletteRow, 0xFFFFFFFFu);
}

std::pair<float, float> CutTex::GetPartSize(std::int32_t piece) const {
    if (!m_dictionary || piece < 0 || static_cast<std::size_t>(piece) >= m_dictionary->parts.size())
        return {0, 0};
    const TXD::Parts& p = m_dictionary->parts[static_cast<std::size_t>(piece)];
    // Applies the same convertInfo rule as CSprite::Draw, so the reported size matches an unscaled
    // drawing.
    const bool third = m_dictionary->texture && m_dictionary->texture->convertInfo <= 1;
    return third ? std::pair{p.width * 3, p.height * 3} : std::pair{p.width, p.height};
}

} // namespace QX2D
