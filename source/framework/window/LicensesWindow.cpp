/*
 * Shows a long plain text in a frame and scrolls it with the pad until cancel. Both constructors
 * end in Build, which makes the text and wraps it in a choice that holds the top row. The owner
 * then has to open a movement, because Update and Draw do nothing without one. The pending flag,
 * set when a movement opens or closes, holds the pad back until that movement has ended.
 */
#include "framework/window/LicensesWindow.h"

#include "foundation/input/Gamepad.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/2d/CSpriteParts.h"
#include "graphics_core/2d/CutTex.h"
#include "kernel/file/CFile.h"
#include "screen/FontList.h"

#include <algorithm>

namespace QXFramework {

namespace LicensesWindowLocal {

// The licence text is shown as it stands: no markup is read from the file, every line in
// proportional half-width glyphs of font table entry 4.
class LWString : public String::CStringBase {
public:
    LWString(std::string_view text, std::shared_ptr<CFont> font)
        : CStringBase(std::string_view(), 0, 0, font, font) {
        Tokens tokens;
        tokens.push_back({KProp, 0});
        std::size_t start = 0;
        // The test is <= so that an empty text, or one that ends in a newline, still gets its last
        // empty line: "a\n" gives "a" and "", and an empty text gives one empty literal.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string line(text.substr(start, end - start));
            for (char& c : line)
                if (c == '\t') c = ' ';
            PushLiteral(tokens, line);
            if (end == text.size()) break;
            tokens.push_back({KBreak, 0});
            tokens.push_back({KProp, 0});
            start = end + 1;
        }
        m_tokens = std::move(tokens);
        m_lines = Measure(m_tokens, true, false);
        AllocateGlyphBuffers();
    }
};

std::shared_ptr<CFont> LicenceFont() {
    return FontList.size() > 4 ? FontList[4] : nullptr;
}

} // namespace LicensesWindowLocal

LicensesWindow::LicensesWindow(std::array<int, 2> position, std::array<unsigned, 2> size)
    : CWindowFrameBase(0, size[0], size[1]), m_position(position) {
    std::string text;
    // If the load gives no bytes, the text stays empty and the window is still built, with one
    // empty line.
    const auto [bytes, length] = Kernel::LoadFile("/licenses.txt");
    if (bytes) text.assign(static_cast<const char*>(bytes.get()), length);
    Build(text);
}

LicensesWindow::LicensesWindow(std::array<int, 2> position, std::array<unsigned, 2> size,
                               std::string_view text)
    : CWindowFrameBase(0, size[0], size[1]), m_position(position) {
    Build(text);
}

void LicensesWindow::Build(std::string_view text) {
    auto s = std::make_shared<LicensesWindowLocal::LWString>(text, LicensesWindowLocal::LicenceFont());
    s->Update();
    // As many lines as the font's line step fits inside the frame's insets.
    const float line = s->GetFontMetrics(0)[1];
    // With height 400, inset 24 and line step 30 this is 352 / 30 = 11.7, so 11 rows. The lower
    // bound keeps one row in a frame too small for a line.
    const int visible = std::max(1, static_cast<int>((GetHeight() - 2.0f * Inset()) / line));
    m_choice = std::make_unique<LWChoice>(s, visible);
    // -1 turns the arrows off when the whole text fits, since Update leaves that value alone and
    // Draw skips negative ones.
    m_arrowBlink = visible < m_choice->GetRowCount() ? 0 : -1;
}

void LicensesWindow::OpenWithMove(int kind) {
    m_move = Window::WindowMove::Create(&m_offsets, &m_size, kind, m_position, false);
    m_move->Open();
    pending = true;
}

void LicensesWindow::CloseMove() {
    if (!m_move) return;
    m_move->Close();
    pending = true;
}

bool LicensesWindow::LWChoice::Update() {
    // L is the last top row that still fills the window: 50 rows with 11 visible give 39, so a
    // page down from 35 stops at 39 and not at 46. A text shorter than the window gives 0, which
    // blocks scrolling.
    const int L = std::max(0, m_rowCount - m_visible);
    const std::uint32_t w = Gamepad::MergeStickIntoDpad(GamepadInstance().GetRepeat());
    if (w & 0x1) {
        if (m_top > 0) --m_top;
    } else if (w & 0x2) {
        if (m_top < L) ++m_top;
    }
    if (w & 0x4)
        m_top = std::max(m_top - m_visible, 0);
    else if (w & 0x8)
        m_top = std::min(m_top + m_visible, L);
    if (GamepadInstance().IsCancel()) {
        m_cancelled = 1;
        return false;
    }
    return true;
}

// Returns true while the movement runs. The choice's own result is dropped here, so a cancel has
// to be read from the choice. As pending is cleared after the choice's turn, input starts with the
// next call.
bool LicensesWindow::Update() {
    if (!m_move) return false;
    m_choice->GetText()->Update();
    if (!pending) m_choice->Update();
    if (m_move->Update()) return true;
    if (pending) {
        pending = false;
        if (m_move->GetState() == Window::WindowMove::StateClosed) m_move.reset();
    }
    // The counter runs from 0 to 36 and back, 37 updates a round; Draw shows the arrows for the
    // first 24.
    if (m_arrowBlink != -1) {
        const int old = m_arrowBlink++;
        if (old >= 36) m_arrowBlink = 0;
    }
    return false;
}

void LicensesWindow::Draw(float, float) {
    if (!m_move || m_move->GetState() == Window::WindowMove::StateClosed) return;
    const float x = static_cast<float>(m_move->Position()[0]), y = static_cast<float>(m_move->Position()[1]);
    DrawFrame(x, y);
    if (m_arrowBlink >= 0 && m_arrowBlink < 24) {
        const float ax = x + GetWidth() * 0.5f - 12;
        // The upper arrow needs hidden rows above, the lower one hidden rows below: at top 39 of
        // 50 with 11 visible, 50 - 39 is not above 11 and the lower arrow goes.
        if (m_choice->GetTop() != 0) QX2D::CutTex::Current().Draw(1, 0, ax, y, 1, 1);
        if (m_choice->GetRowCount() - m_choice->GetTop() > m_choice->GetVisibleRows())
            QX2D::CutTex::Current().Draw(0, 0, ax, y + GetHeight() - 24, 1, 1);
    }
}

void LicensesWindow::DrawFrame(float x, float y) {
    CWindowFrameBase::DrawFrame(x, y);
    const auto& parts = Window::GetFrameParts();
    const Window::FrameStyle& s = Window::GetFrameStyle(m_style);
    const String::TextLayoutReport::Holder holder(
        "licence window", {x + m_offsets[0].value, y + m_offsets[1].value, GetWidth(), GetHeight()},
        Window::WindowMove::AtRest(m_move.get()));
    m_choice->Draw(x + m_offsets[0].value + (parts ? parts->GetWidth(s.parts[5]) : 0.0f),
                   y + m_offsets[1].value + (parts ? parts->GetWidth(s.parts[2]) : 0.0f));
}

} // namespace QXFramework
