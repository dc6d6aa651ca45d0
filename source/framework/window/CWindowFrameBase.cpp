/*
 * Draws a window's border and centre from ten sprite parts chosen by its style, and holds the part
 * set and the alphas that windows share. DrawFrame gets the set from GetFrameParts, lays the
 * centre down first, then the top edge, the sides and the bottom edge. Corners keep their size
 * while the pieces between them stretch to the window. FrameAlpha acts on the centre alone; the
 * border is drawn opaque white.
 */
#include "framework/window/CWindowFrameBase.h"

#include "graphics_core/2d/CSprite.h"
#include "graphics_core/2d/CSpriteParts.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/DrawSuspend.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"

namespace Window {

float FrameAlpha = 1.0f;
float TextAlpha = 1.0f;

namespace CWindowFrameBaseLocal {

std::shared_ptr<Utility::CSpriteParts> s_parts;

} // namespace CWindowFrameBaseLocal

void SetFrameParts(std::shared_ptr<Utility::CSpriteParts> parts) {
    CWindowFrameBaseLocal::s_parts = std::move(parts);
}
const std::shared_ptr<Utility::CSpriteParts>& GetFrameParts() {
    // An installed set wins over the shared one; SetFrameParts with null brings the shared one
    // back.
    if (CWindowFrameBaseLocal::s_parts) return CWindowFrameBaseLocal::s_parts;
    // The parts are made on the game thread at the first frame drawn, once.
    static bool tried = false;
    std::shared_ptr<Utility::CSpriteParts>& shared = Utility::CSpriteParts::Window();
    if (!shared && !tried && Kernel::Graphics::GetObject()) {
        // Marked before the load, so a failed one is not repeated every frame, and only once
        // graphics exist, so an early call does not use up the attempt. The result can be null,
        // which callers test.
        tried = true;
        shared = Utility::CSpriteParts::Create("/Window.tex");
    }
    return shared;
}
std::array<float, 2> CWindowFrameBase::GetTextArea() const {
    if (m_style == 17 || m_style == 18) return m_size;
    return {m_size[0] - 48.0f, m_size[1] - 48.0f};
}

void CWindowFrameBase::DrawFrame(float dx, float dy) {
    if (QX3D::DrawSuspend) return;
    const std::shared_ptr<Utility::CSpriteParts>& parts = GetFrameParts();
    if (!parts || parts->Count() == 0) return;
    // The frame's parts are one batch of device calls.
    const Kernel::Graphics::DrawBatch batch;
    const FrameStyle& s = GetFrameStyle(m_style);
    const auto& p = s.parts;
    const float X = dx + m_offsets[0].value, Y = dy + m_offsets[1].value;
    // The left side part gives the border thickness for the whole frame.
    const float W = parts->GetWidth(p[4]), H = parts->GetHeight(p[4]);
    const float width = m_size[0], height = m_size[1];
    Utility::CSprite::SetDrawState(1, true);
    // A part without size gets scale 0 instead of a division by zero.
    const auto scaleOf = [](float span, float part) { return part > 0.0f ? span / part : 0.0f; };
    const std::uint32_t alpha =
        static_cast<std::uint32_t>(FrameAlpha * (s.translucentCentre ? 128.0f : 255.0f));
    const std::uint32_t white = 0xFFFFFFFFu;
    // The parts cover what lies under the window, as one window.
    const ::Draw::CoverRecord::WindowFrame asOne;
    // The centre starts half a border in and spans the size less one border, so its rim lies under
    // the border parts drawn after it.
    parts->Draw(p[5], 0x10, X + W / 2, Y + H / 2, scaleOf(width - W, parts->GetWidth(p[5])),
                scaleOf(height - H, parts->GetHeight(p[5])), (alpha << 24) | 0x00FFFFFFu);
    float x = X;
    parts->Draw(p[0], 0x10, x, Y, 1, 1, white);
    x += parts->GetWidth(p[0]);
    parts->Draw(p[1], 0x10, x, Y, 1, 1, white);
    x += parts->GetWidth(p[1]);
    // The top edge has three unstretched parts, so a 400 wide window with a border of 24 leaves
    // 328 for p[2].
    const float topScale = scaleOf(width - 3 * W, parts->GetWidth(p[2]));
    parts->Draw(p[2], 0x10, x, Y, topScale, 1, white);
    x += parts->GetWidth(p[2]) * topScale;
    parts->Draw(p[3], 0x10, x, Y, 1, 1, white);
    const float sideScale = scaleOf(height - 2 * H, parts->GetHeight(p[4]));
    parts->Draw(p[4], 0x10, X, Y + H, 1, sideScale, white);
    parts->Draw(p[6], 0x10, X + width - W, Y + H, 1, sideScale, white);
    const float by = Y + height - H;
    parts->Draw(p[7], 0x10, X, by, 1, 1, white);
    // The bottom edge has only its two corners, hence two borders here and not three.
    const float bottomScale = scaleOf(width - 2 * W, parts->GetWidth(p[8]));
    parts->Draw(p[8], 0x10, X + parts->GetWidth(p[7]), by, bottomScale, 1, white);
    parts->Draw(p[9], 0x10, X + parts->GetWidth(p[7]) + parts->GetWidth(p[8]) * bottomScale, by, 1, 1, white);
}

} // namespace Window
