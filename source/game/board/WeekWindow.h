// The board's calendar window. Until the turn-cycle issue gives it its content it is an empty HUD window
// that opens and closes with its window mover, so that the board scripts can already open and close
// the HUD.
#pragma once

#include "framework/text/CValue.h"
#include "framework/window/WindowMove.h"

#include <array>
#include <memory>

namespace Game {

class WeekWindow {
public:
    WeekWindow();
    ~WeekWindow();

    Window::WindowMove& Mover() { return *m_move; }
    // The mover's state: 0 moving, 1 open, 2 closed.
    int GetState() const { return m_move->GetState(); }
    void Draw();

    // The window's textures, loaded once by the field-resource preload and released at shutdown.
    static void LoadTextures();
    static void ReleaseTextures();

private:
    std::array<CValue, 2> m_offsets{};
    std::array<float, 2> m_size{};
    std::unique_ptr<Window::WindowMove> m_move;
};

} // namespace Game
