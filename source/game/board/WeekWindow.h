// The board's calendar window: the small panel at the right of the board that shows the week
// number, the weekday and the icon of the season. Every board behaviour owns one beside its status
// window and opens, draws and closes both together, except on the castle map (id 6), where this
// one stays closed. What it shows is a snapshot of the calendar taken when it opens.
#pragma once

#include "framework/text/CStringBase.h"
#include "framework/text/CValue.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>

namespace QX2D {
class TXD;
}

namespace Game {

class WeekWindow {
public:
    // The text slots: the week number and the weekday.
    enum Slot : std::size_t { kWeek = 0, kWeekday, kSlots };

    WeekWindow();
    virtual ~WeekWindow();
    WeekWindow(const WeekWindow&) = delete;
    WeekWindow& operator=(const WeekWindow&) = delete;

    Window::WindowMove& Mover() { return *m_move; }
    // The mover's state: 0 moving, 1 open, 2 closed.
    int GetState() const { return m_move->GetState(); }
    // Rebuilds the texts and the icon from the calendar of the game record and starts the opening
    // slide.
    void Open();
    // Draws the window at its current position; nothing while it is closed.
    void Draw();

    // What the last opening built (empty before the first one).
    const String::CStringBase* GetText(std::size_t slot) const {
        return slot < m_texts.size() ? m_texts[slot].get() : nullptr;
    }
    // The mark glyph of the season (-1 before the first opening).
    int GetIcon() const { return m_icon; }

    // "WeekWin.txd" of the language folder, loaded once for the process (by the field-resource
    // preload or the first window); released at shutdown.
    static void LoadTextures();
    static void ReleaseTextures();
    static std::shared_ptr<QX2D::TXD> GetFrameDictionary();

private:
    std::array<float, 2> m_size{};
    std::array<CValue, 2> m_offsets{};
    std::unique_ptr<Window::WindowMove> m_move;
    std::array<std::unique_ptr<String::CStringBase>, kSlots> m_texts;
    int m_icon = -1;
};

} // namespace Game
