/*
 * Draws a window's border and background from ten sprite parts chosen by the window's style
 * number. The parts and the style table are state shared between windows: the setters replace
 * them, and the getters fall back to stock values when nothing is set. DrawFrame looks both up on
 * each call, so a change shows at the next draw.
 */
#include "framework/CWindowFrameBase.h"

#include "graphics/CSprite.h"
#include "graphics/CSpriteParts.h"
#include "graphics/SharedBuffers.h"

namespace Window {

float FrameAlpha = 1.0f;
float TextAlpha = 1.0f;

namespace {

std::shared_ptr<Utility::CSpriteParts> s_parts;
std::vector<FrameStyle> s_styles;

} // namespace

void SetFrameParts(std::shared_ptr<Utility::CSpriteParts> parts) { s_parts = std::move(parts); }
const std::shared_ptr<Utility::CSpriteParts>& GetFrameParts() {
    return s_parts ? s_parts : Utility::CSpriteParts::Window();
}
void SetFrameStyles(std::vector<FrameStyle> styles) { s_styles = std::move(styles); }
// The next GetFrameStyle call fills the table with the defaults again.
void ClearFrameStyles() { s_styles.clear(); }

std::vector<FrameStyle> DefaultFrameStyles() {
    std::vector<FrameStyle> t(19);
    const std::array<std::array<std::uint32_t, 10>, 9> base{{
        {13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
        {23, 15, 15, 16, 17, 18, 19, 20, 21, 22},
        {25, 26, 27, 28, 29, 30, 31, 32, 33, 34},
        {35, 27, 27, 28, 29, 30, 31, 32, 33, 34},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {11, 3, 3, 4, 5, 6, 7, 8, 9, 10},
        {37, 38, 39, 40, 41, 42, 43, 44, 45, 46},
        {47, 39, 39, 40, 41, 42, 43, 44, 45, 46},
        {49, 50, 51, 52, 53, 54, 55, 56, 57, 58},
    }};
    for (std::size_t i = 0; i < 9; ++i) t[i].parts = base[i];
    // Styles 9-16 repeat rows 0-7 with a translucent centre, so style 12 is row 3; row 8 has no
    // such twin.
    for (std::size_t i = 9; i <= 16; ++i) {
        t[i].parts = base[i - 9];
        t[i].translucent = true;
    }
    t[17].parts.fill(36);
    t[18].parts.fill(0);
    t[18].parts[5] = 6;
    t[18].translucent = true;
    return t;
}

// An unknown style number gets style 0. The reference is good only until the styles are set or
// cleared.
const FrameStyle& GetFrameStyle(int style) {
    if (s_styles.empty()) s_styles = DefaultFrameStyles();
    if (style < 0 || static_cast<std::size_t>(style) >= s_styles.size()) return s_styles[0];
    return s_styles[static_cast<std::size_t>(style)];
}

std::array<float, 2> CWindowFrameBase::GetTextArea() const {
    if (m_style == 17 || m_style == 18) return m_size;
    return {m_size[0] - 48.0f, m_size[1] - 48.0f};
}

void CWindowFrameBase::DrawFrame(float dx, float dy) {
    if (QX2D::IsDrawSuspended()) return;
    const std::shared_ptr<Utility::CSpriteParts>& parts = GetFrameParts();
    if (!parts || parts->Count() == 0) return;
    const FrameStyle& s = GetFrameStyle(m_style);
    const auto& p = s.parts;
    const float X = dx + m_offsets[0].value, Y = dy + m_offsets[1].value;
    // The left side's part gives the unit size of the border; the sums below fit when the corner
    // parts share it.
    const float W = parts->GetWidth(p[4]), H = parts->GetHeight(p[4]);
    const float width = m_size[0], height = m_size[1];
    Utility::CSprite::SetDrawState(1, true);
    // A part without size yields scale 0 instead of a division by zero.
    const auto scaleOf = [](float span, float part) { return part > 0.0f ? span / part : 0.0f; };
    const std::uint32_t alpha = static_cast<std::uint32_t>(FrameAlpha * (s.translucent ? 128.0f : 255.0f));
    const std::uint32_t white = 0xFFFFFFFFu;
    // Drawn first and reaching half a part under the border on each side, so that the border
    // covers its edges. Only this centre takes FrameAlpha: at 0.5 a translucent style gets alpha
    // 64.
    parts->Draw(p[5], 0x10, X + W / 2, Y + H / 2, scaleOf(width - W, parts->GetWidth(p[5])),
                scaleOf(height - H, parts->GetHeight(p[5])), (alpha << 24) | 0x00FFFFFFu);
    float x = X;
    parts->Draw(p[0], 0x10, x, Y, 1, 1, white);
    x += parts->GetWidth(p[0]);
    parts->Draw(p[1], 0x10, x, Y, 1, 1, white);
    x += parts->GetWidth(p[1]);
    // Two parts at the left and one at the right leave width - 3W to fill: at width 160 and W 16
    // this part spans 112.
    const float topScale = scaleOf(width - 3 * W, parts->GetWidth(p[2]));
    parts->Draw(p[2], 0x10, x, Y, topScale, 1, white);
    x += parts->GetWidth(p[2]) * topScale;
    parts->Draw(p[3], 0x10, x, Y, 1, 1, white);
    const float sideScale = scaleOf(height - 2 * H, parts->GetHeight(p[4]));
    parts->Draw(p[4], 0x10, X, Y + H, 1, sideScale, white);
    parts->Draw(p[6], 0x10, X + width - W, Y + H, 1, sideScale, white);
    const float by = Y + height - H;
    parts->Draw(p[7], 0x10, X, by, 1, 1, white);
    const float bottomScale = scaleOf(width - 2 * W, parts->GetWidth(p[8]));
    parts->Draw(p[8], 0x10, X + parts->GetWidth(p[7]), by, bottomScale, 1, white);
    parts->Draw(p[9], 0x10, X + parts->GetWidth(p[7]) + parts->GetWidth(p[8]) * bottomScale, by, 1, 1, white);
}

} // namespace Window
