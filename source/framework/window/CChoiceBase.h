#pragma once

#include "framework/text/CStringBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Choice {

// A list cursor over a text with one line per entry: moves with the pad (wrap-around, paging),
// decides or cancels, and draws the visible rows.
class CChoiceBase {
public:
    CChoiceBase(const std::vector<std::string>& entries, int defaultRow, bool cancelAllowed);
    CChoiceBase(std::shared_ptr<String::CStringBase> text, int defaultRow, bool cancelAllowed,
                int visibleRows);
    virtual ~CChoiceBase() = default;

    // One frame of input; false once decided or cancelled.
    virtual bool Update();
    virtual void Draw(float x, float y);
    virtual int GetCursor() const { return m_cursor; }
    virtual int GetTop() const { return m_top; }
    virtual int IsCancelled() const { return m_cancelled; }

    void SetCursor(int c) { m_cursor = c; }
    // Decides on a row without input (a decision made elsewhere): the next Update ends the choice.
    void Decide(int row) {
        m_cursor = row;
        m_cancelled = 0;
        m_decided = true;
    }
    void SetTop(int t) { m_top = t; }
    // Takes the choice back to undecided after a cancel or a decision made elsewhere, for another
    // wait on it.
    void ClearCancel() {
        m_cancelled = 0;
        m_decided = false;
    }
    int GetRowCount() const { return m_rowCount; }
    int GetVisibleRows() const { return m_visible; }
    const std::shared_ptr<String::CStringBase>& GetText() const { return m_text; }

    bool active = true, bar = true, stickAndSound = true, decideWithSound = true;
    bool paging = true;
    int pageStep = 0;

protected:
    void Setup(int defaultRow, int visibleRows);
    // The first shown row that puts the last row at the bottom; 0 for a list shorter than its
    // visible rows, whose rows all show from the top.
    int LastTop() const { return m_rowCount > m_visible ? m_rowCount - m_visible : 0; }
    // The first shown row of a fresh list whose cursor is on the default row.
    int FirstTop() const { return m_rowCount - m_cursor < m_visible ? LastTop() : m_cursor; }

    std::shared_ptr<String::CStringBase> m_text;
    int m_cursor = 0;
    int m_cancelAllowed = 0;
    int m_visible = 0;
    int m_rowCount = 0;
    int m_cancelled = 0;
    int m_top = 0;
    bool m_decided = false;
};

} // namespace Choice
