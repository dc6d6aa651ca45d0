/*
 * Frames a choice box and fits the yes/no window to its text. The constructor derives the size
 * from the text and the frame parts, and DrawFrame draws the frame before the choice so that the
 * rows lie on top.
 */
#include "framework/window/CWindowYesNo.h"

#include "foundation/text/GameText.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/2d/CSpriteParts.h"

namespace Window {

void CWindowSelectBase::DrawFrame(float dx, float dy) {
    CWindowFrameBase::DrawFrame(dx, dy);
    const auto& parts = GetFrameParts();
    const FrameStyle& s = GetFrameStyle(m_style);
    // Part widths serve as the inset of the rows; without parts they start at the window's corner.
    const float cw = parts ? parts->GetWidth(s.parts[5]) : 0.0f;
    const float tw = parts ? parts->GetWidth(s.parts[2]) : 0.0f;
    const String::TextLayoutReport::Holder holder(
        "choice window", {m_offsets[0].value + dx, m_offsets[1].value + dy, GetWidth(), GetHeight()});
    m_choice->Draw(m_offsets[0].value + dx + cw, m_offsets[1].value + dy + tw);
}

// The order of the two texts matters, as IsYes takes row 0 for yes.
CWindowYesNo::CWindowYesNo(int defaultRow, bool cancelAllowed)
    : CWindowSelectBase(
          0, std::make_shared<Choice::CChoiceBox>(std::vector<std::string>{GetText(4676), GetText(4675)},
                                                  defaultRow, cancelAllowed)) {
    const auto& parts = GetFrameParts();
    const FrameStyle& s = GetFrameStyle(0);
    const auto w = [&](int i) {
        return parts ? parts->GetWidth(s.parts[static_cast<std::size_t>(i)]) : 0.0f;
    };
    const float lh = m_choice->GetText()->GetFontMetrics(0)[1];
    // Room for two lines plus borders: a line height of 24 and parts 24 wide give a height of 96.
    SetSize(m_choice->GetText()->GetWidest() + w(0) + w(3), 2 * lh + w(0) + w(7));
}

} // namespace Window
