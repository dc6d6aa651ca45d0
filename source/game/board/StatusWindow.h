// The board's player status window: the panel across the top of the board that shows the current
// player's level, name, rank, money, the four battle stats, HP as numbers and as a gauge, and the
// player's icon. Every board behaviour owns one; its HUD service opens it (the window is rebuilt
// from the game record, then it slides in from the top) and closes it, and a draw hook of the
// behaviour draws it every frame while it is not closed. What it shows is a snapshot taken when it
// opens.
#pragma once

#include "framework/text/CStringBase.h"
#include "framework/text/CValue.h"
#include "framework/window/WindowMove.h"
#include "graphics_core/2d/HpMeter.h"

#include <array>
#include <memory>

namespace QX2D {
class TXD;
}

namespace Game {

class StatusWindow {
public:
    // The text slots: level, name and rank; money; the four stats; the gauge's label.
    enum Slot : std::size_t { kHeadline = 0, kMoney, kAttack, kDefence, kMagic, kSpeed, kHpLabel, kSlots };

    StatusWindow();
    virtual ~StatusWindow();
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    Window::WindowMove& Mover() { return *m_move; }
    // The mover's state: 0 moving, 1 open, 2 closed.
    int GetState() const { return m_move->GetState(); }
    // Rebuilds the texts, numbers, gauge and icon from the current player of the game record and
    // starts the opening slide.
    void Open();
    // Draws the window at its current position; nothing while it is closed.
    void Draw();

    // What the last opening built (empty before the first one, or when the current player was no
    // player of the game).
    const String::CStringBase* GetText(std::size_t slot) const {
        return slot < m_texts.size() ? m_texts[slot].get() : nullptr;
    }
    // hp (0) and max_hp (1).
    const String::CStringChar* GetNumber(std::size_t i) const {
        return i < m_numbers.size() ? m_numbers[i].get() : nullptr;
    }
    const QXFramework::HpMeter* GetGauge() const { return m_gauge.get(); }
    // The character type taken at opening, and the mark glyph the icon is drawn with now (-1 none).
    int GetIcon() const { return m_icon; }
    int IconGlyph() const;

    // "StatusWin.txd" of the language folder and the HP gauge "/Field/TXD/guarge.txd", each loaded
    // once for the process (by the field-resource preload or the first window); released at shutdown.
    static void LoadTextures();
    static void ReleaseTextures();
    static std::shared_ptr<QX2D::TXD> GetFrameDictionary();

private:
    std::array<float, 2> m_size{};
    std::array<CValue, 2> m_offsets{};
    std::unique_ptr<Window::WindowMove> m_move;
    std::array<std::unique_ptr<String::CStringBase>, kSlots> m_texts;
    std::array<std::unique_ptr<String::CStringChar>, 2> m_numbers;
    std::unique_ptr<QXFramework::HpMeter> m_gauge;
    int m_icon = -1;
    // The player the window was opened for.
    int m_player = -1;
};

} // namespace Game
