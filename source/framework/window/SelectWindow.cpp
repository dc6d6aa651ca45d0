/*
 * Collects menu lines, their arguments and row marks, then builds one text and a choice from them
 * when the window opens. Update copies the window's settings into the choice, lets it read the
 * pad, and then advances the movement. Once a closing movement has ended, the movement and the
 * choice are dropped, while the collected items stay for another opening. Draw places frame and
 * choice at the movement's position, and the scroll arrows are drawn with the frame.
 */
#include "framework/window/SelectWindow.h"

#include "framework/text/MessageInput.h"
#include "framework/text/TextLayoutReport.h"
#include "graphics_core/2d/CSpriteParts.h"
#include "graphics_core/2d/CutTex.h"
#include "graphics_core/2d/Mark.h"

namespace QXFramework {

SelectWindow::SWChoice::SWChoice(std::shared_ptr<String::CStringBase> text, int cursor, bool cancelAllowed,
                                 int visible, int top, float bw, std::vector<std::vector<RowMark>> r)
    : CChoiceBox(std::move(text), cursor, cancelAllowed, visible, top), barWidth(bw), rows(std::move(r)) {}

SelectWindow::SWChoice::SWChoice(std::shared_ptr<String::CStringBase> text, bool cancelAllowed, int visible,
                                 float bw, std::vector<std::vector<RowMark>> r)
    : CChoiceBox(std::move(text), 0, cancelAllowed, visible, 0), barWidth(bw), rows(std::move(r)) {
    // A new choice: the first shown row follows the cursor rule of a fresh list.
    m_top = FirstTop();
}

void SelectWindow::SWChoice::Draw(float x, float y) {
    const float lh = m_text ? m_text->GetFontMetrics(0)[1] : 24.0f;
    if (bar) {
        // Without the input focus the bar is still drawn, but its colours are reset before each
        // drawing, so it does not pulse.
        if (!focus) ResetBarColors();
        DrawBar(x, y, barWidth);
    }
    if (m_text) m_text->Draw(x, y, 0, m_top, m_visible, -1.0f, {0.0f, 0.0f});
    // Marks scroll with their rows: with top row 3, the marks of row 5 stand two line heights
    // down. The list of marks may be shorter than the text, and a negative mark number draws
    // nothing.
    for (int i = m_top; i < m_top + m_visible && i < static_cast<int>(rows.size()); ++i)
        for (const RowMark& m : rows[static_cast<std::size_t>(i)])
            if (std::get<0>(m) >= 0)
                QX2D::Mark::Current().Draw(std::get<0>(m), x + static_cast<float>(std::get<1>(m)),
                                           y + static_cast<float>(i - m_top) * lh +
                                               static_cast<float>(std::get<2>(m)),
                                           1, 1, 0, 0xFFFFFFFF);
}

SelectWindow::SelectWindow(std::array<int, 2> position, std::array<unsigned, 2> size, bool cancelAllowed)
    : CWindowFrameBase(0, size[0], size[1]), m_position(position), m_cancelAllowed(cancelAllowed) {}

// A colour code is written only where the colour changes, because it holds for the lines after it.
// From the start, items A, B, C, D in colours 0, 4, 4, 0 give "A", "%4cB", "C", "%0cD". A colour
// outside 0 to 15 keeps the one before. Arguments go into one list in item order, as all items
// form a single text.
void SelectWindow::AddItem(std::string_view text, std::vector<String::CStringBase::Arg> args, int colour) {
    if (!m_itemsText.empty()) m_itemsText += "\n";
    if (colour != m_lastColor && colour >= 0 && colour <= 15) {
        m_itemsText += "%" + std::to_string(colour) + "c";
        m_lastColor = colour;
    }
    m_itemsText.append(text);
    for (auto& a : args)
        m_itemArgs.push_back(std::move(a));
}

void SelectWindow::SetItems(const std::vector<SelectItem>& items) {
    m_itemsText.clear();
    m_itemArgs.clear();
    // The remembered colour must be cleared with the text, or the first item could miss its colour
    // code.
    m_lastColor = 0;
    for (const SelectItem& i : items)
        AddItem(std::get<0>(i), std::get<1>(i), std::get<2>(i));
}

// Rows pair up with text lines by their order of adding, so a line without a mark still needs its
// row, for example with a negative mark number, if later lines have marks.
void SelectWindow::AddRow(std::array<int, 2> p, int mark) {
    m_rows.push_back({RowMark{mark, p[0], p[1]}});
}
void SelectWindow::AddRowMark(std::size_t row, std::array<int, 2> p) {
    // The row must have been added before; at() throws std::out_of_range otherwise.
    m_rows.at(row).push_back(RowMark{63, p[0], p[1]});
}
void SelectWindow::SetRows(const std::vector<SelectRow>& rows) {
    m_rows.clear();
    for (const SelectRow& r : rows)
        AddRow(std::get<0>(r), static_cast<int>(std::get<1>(r)));
}

std::shared_ptr<String::CStringBase> SelectWindow::BuildText() {
    auto text = std::make_shared<String::CStringBase>(m_itemsText, m_itemArgs, 0, 0,
                                                      String::CurrentMainFont(), String::CurrentSubFont());
    text->Update();
    return text;
}

// The items and rows must be complete by now, since the choice gets copies of them; later
// additions show after the next Open or MakeChoice. A visibleRows of 0 or less shows the whole
// text.
void SelectWindow::Open(int kind, int visibleRows) {
    auto text = BuildText();
    const int rows = static_cast<int>(text->GetLines().size());
    m_choice = std::make_unique<SWChoice>(text, m_cancelAllowed, visibleRows > 0 ? visibleRows : rows,
                                          GetWidth() - 48.0f, m_rows);
    m_choice->active = m_choice->bar = false;
    decided = false;
    m_move = Window::WindowMove::Create(&m_offsets, &m_size, kind, m_position, false);
    m_move->Open();
    m_pending = true;
}

// Replaces the choice but leaves the movement alone, so a window that is already open can get new
// items or a given cursor and top row. The cursor is held to the last line: 7 in a text of 5 lines
// becomes 4.
void SelectWindow::MakeChoice(int cursor, int visibleRows, int top) {
    auto text = BuildText();
    const int rows = static_cast<int>(text->GetLines().size());
    m_choice =
        std::make_unique<SWChoice>(text, std::min(cursor, rows - 1), m_cancelAllowed,
                                   visibleRows > 0 ? visibleRows : rows, top, GetWidth() - 48.0f, m_rows);
}

void SelectWindow::CloseMove() {
    if (!m_move) return;
    if (m_choice) m_choice->active = false;
    m_move->Close();
    m_pending = true;
}

// Returns true while the window is moving. Invoke is called on both ways out, after the input
// step, so that it comes after this update's change of cursor or decision.
bool SelectWindow::Update() {
    if (m_move) {
        if (m_choice) {
            // These settings are copied at each update, so the setters work on a choice that
            // already exists.
            m_choice->focus = TakesInput();
            m_choice->active = m_choiceActive;
            m_choice->bar = m_highlight;
            m_choice->paging = m_paging;
            m_choice->pageStep = m_pageStep;
        }
        if (!externalInput) InputStep();
        if (m_move->Update()) {
            Invoke();
            return true;
        }
        // The first update after a movement's end comes through here once: an open window gets its
        // cursor bar, a closed one gives up its movement and choice. GetMove and GetChoice return
        // null from then on.
        if (m_pending) {
            m_pending = false;
            if (m_move->GetState() == Window::WindowMove::StateOpen && m_choice) {
                m_choice->active = m_choiceActive;
                m_choice->bar = m_highlight;
            } else if (m_move->GetState() == Window::WindowMove::StateClosed) {
                m_move.reset();
                m_choice.reset();
                WinFunc::Reset();
            }
        }
    }
    Invoke();
    return false;
}

void SelectWindow::InputStep() {
    if (!m_move || !m_choice) return;
    bool running;
    if (TakesInput() && m_move->GetState() == Window::WindowMove::StateOpen) {
        const int cursor = m_choice->GetCursor();
        running = m_choice->Update();
        if (firstRowOut) *firstRowOut = m_choice->GetTop();
        if (cursorOut) *cursorOut = m_choice->GetCursor();
        if (m_choice->GetCursor() != cursor) flags |= 2;
    } else {
        // While the window moves or lacks the focus, the choice is still updated, but with input
        // and bar off for this one call. The flags are put back afterwards so that the state set
        // by Update remains.
        const bool a = m_choice->active, b = m_choice->bar;
        m_choice->active = m_choice->bar = false;
        if (m_choice->GetText()) m_choice->GetText()->SetPaletteSet(m_colorSet);
        running = m_choice->Update();
        m_choice->active = a;
        m_choice->bar = b;
    }
    // decided changes only when the choice ends: true for a decision, false for a cancel. The
    // choice itself tells a cancel from a menu still running.
    if (!running) decided = !m_choice->IsCancelled();
}

void SelectWindow::Draw(float, float) {
    if (!m_move || m_move->GetState() == Window::WindowMove::StateClosed) return;
    Window::FrameAlpha = Window::TextAlpha = m_move->GetAlpha();
    const float x = static_cast<float>(m_move->Position()[0]), y = static_cast<float>(m_move->Position()[1]);
    DrawFrame(x, y);
    const String::TextLayoutReport::Holder holder(
        "selection window", {x + m_offsets[0].value, y + m_offsets[1].value, GetWidth(), GetHeight()},
        Window::WindowMove::AtRest(m_move.get()));
    const auto& parts = Window::GetFrameParts();
    const Window::FrameStyle& s = Window::GetFrameStyle(m_style);
    if (m_choice)
        m_choice->Draw(x + m_offsets[0].value + (parts ? parts->GetWidth(s.parts[5]) : 0.0f),
                       y + m_offsets[1].value + (parts ? parts->GetWidth(s.parts[2]) : 0.0f));
    Window::FrameAlpha = Window::TextAlpha = 1.0f;
}

void SelectWindow::DrawFrame(float x, float y) {
    CWindowFrameBase::DrawFrame(x, y);
    if (!m_move || !m_choice || !TakesInput() || m_arrowBlink < 0 ||
        m_move->GetState() != Window::WindowMove::StateOpen ||
        m_choice->GetRowCount() <= m_choice->GetVisibleRows())
        return;
    // The blink advances per drawing and not per update: 24 drawings with arrows, then 13 without.
    // It stands still while the window moves, lacks the focus or has no rows to scroll.
    if (m_arrowBlink < 24) {
        const float ax = x + GetWidth() * 0.5f - 12;
        if (m_choice->GetTop() != 0) QX2D::CutTex::Current().Draw(1, 0, ax, y, 1, 1);
        if (m_choice->GetRowCount() - m_choice->GetTop() > m_choice->GetVisibleRows())
            QX2D::CutTex::Current().Draw(0, 0, ax, y + GetHeight() - 24, 1, 1);
    }
    if (++m_arrowBlink > 36) m_arrowBlink = 0;
}

} // namespace QXFramework
