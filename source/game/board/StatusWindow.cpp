#include "game/board/StatusWindow.h"

namespace Game {

StatusWindow::StatusWindow()
    : m_size{240.0f, 96.0f}, m_move(Window::WindowMove::Create(&m_offsets, &m_size, Window::WindowMove::Top, {0, 0}, false)) {}

StatusWindow::~StatusWindow() = default;

void StatusWindow::Draw() {}

void StatusWindow::LoadTextures() {}

void StatusWindow::ReleaseTextures() {}

} // namespace Game
