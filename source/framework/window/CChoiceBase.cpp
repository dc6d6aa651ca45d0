/*
 * Moves a cursor and a scroll position over the lines of a shared text, taking one frame of pad
 * input at a time. Both constructors end in Setup, which counts the rows once and places the
 * cursor and the first shown row. Update then changes the two together, so that a move keeps the
 * cursor among the shown rows, and Draw hands the scroll position to the text. When Update returns
 * false the choice is over: m_cursor holds the row and m_cancelled tells a cancel from a decision.
 */
#include "framework/window/CChoiceBase.h"

#include "foundation/input/Gamepad.h"
#include "framework/text/MessageInput.h"
#include "framework/script/SoundPlayer.h"

#include <algorithm>

namespace Choice {

CChoiceBase::CChoiceBase(const std::vector<std::string>& entries, int defaultRow, bool cancelAllowed)
    : m_text(std::make_shared<String::CStringBase>(entries, 0, 0, String::CurrentMainFont(),
                                                   String::CurrentSubFont())),
      m_cancelAllowed(cancelAllowed) {
    Setup(defaultRow, 0);
}

CChoiceBase::CChoiceBase(std::shared_ptr<String::CStringBase> text, int defaultRow, bool cancelAllowed,
                         int visibleRows)
    : m_text(std::move(text)), m_cancelAllowed(cancelAllowed) {
    Setup(defaultRow, visibleRows);
}

void CChoiceBase::Setup(int defaultRow, int visibleRows) {
    m_rowCount = m_text ? static_cast<int>(m_text->GetLines().size()) : 0;
    m_visible = visibleRows > 0 ? visibleRows : m_rowCount;
    // The clamp needs the row count from above: with 9 rows a default of 12 becomes 8, and an
    // empty list gives max(0, -1) = 0.
    m_cursor = std::max(0, std::min(defaultRow, m_rowCount - 1));
    // Comes last because FirstTop reads all three values. With 10 rows and 4 visible, row 8 gives
    // top 6 and row 3 gives top 3.
    m_top = FirstTop();
}

bool CChoiceBase::Update() {
    if (m_decided) return false;
    if (active && m_rowCount > 0) {
        Gamepad& pad = GamepadInstance();
        const auto plain = [&](std::uint32_t bit) {
            if (!(pad.GetRepeat() & bit)) return false;
            QXFramework::PlaySE(56);
            return true;
        };
        const bool up = stickAndSound ? pad.CursorUp() : plain(0x1);
        if (up) {
            if (m_cursor == 0) {
                m_cursor = m_rowCount - 1;
                // Wrapping to the last row has to move the scroll position too, or the cursor
                // would leave the shown rows.
                m_top = LastTop();
            } else if (--m_cursor < m_top) {
                m_top = m_cursor;
            }
            // A move skips the decide and cancel tests, so a press in the same frame cannot
            // confirm the row just reached.
            goto type;
        }
        const bool down = stickAndSound ? pad.CursorDown() : plain(0x2);
        if (down) {
            if (m_cursor == m_rowCount - 1) {
                m_cursor = 0;
                m_top = 0;
            } else if (++m_cursor >= m_top + m_visible) {
                ++m_top;
            }
            goto type;
        }
        if (paging) {
            const std::uint32_t word =
                stickAndSound ? Gamepad::MergeStickIntoDpad(pad.GetRepeat()) : pad.GetRepeat();
            const int old = m_cursor;
            if (word & 0x4) {
                // A set pageStep moves the cursor by that many rows and scrolls only as far as
                // needed; zero moves cursor and top by a whole page.
                if (pageStep) {
                    m_cursor = std::max(m_cursor - pageStep, 0);
                    if (m_cursor < m_top) m_top = m_cursor;
                } else {
                    m_cursor = std::max(m_cursor - m_visible, 0);
                    m_top = std::max(m_top - m_visible, 0);
                }
                if (m_cursor != old) QXFramework::PlaySE(56);
                goto type;
            }
            if (word & 0x8) {
                if (pageStep) {
                    m_cursor = std::min(m_cursor + pageStep, m_rowCount - 1);
                    if (m_cursor >= m_top + m_visible) m_top = m_cursor - m_visible + 1;
                } else {
                    m_cursor = std::min(m_cursor + m_visible, m_rowCount - 1);
                    // With 10 rows, 4 visible and top 0, 8 < 10 gives top 4; from there 12 is past
                    // the end, so LastTop gives 6.
                    m_top = m_top + 2 * m_visible < m_rowCount ? m_top + m_visible : LastTop();
                }
                if (m_cursor != old) QXFramework::PlaySE(56);
                goto type;
            }
        }
        const bool decide = decideWithSound ? pad.IsDecide() : (pad.GetTrigger() & 0x10) != 0;
        // The return value alone reports a decision by pad; m_decided stays false, so a further
        // call would read input again.
        if (decide) return false;
        if (m_cancelAllowed && pad.IsCancel()) {
            m_cancelled = 1;
            return false;
        }
    }
type:
    if (m_text) m_text->Update();
    return true;
}

void CChoiceBase::Draw(float x, float y) {
    if (m_text) m_text->Draw(x, y, 0, m_top, m_visible, -1.0f, {0.0f, 0.0f});
}

} // namespace Choice
