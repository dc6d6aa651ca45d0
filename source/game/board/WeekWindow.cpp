#include "game/board/WeekWindow.h"

namespace Game {

WeekWindow::WeekWindow()
    : m_size{240.0f, 96.0f}, m_move(Window::WindowMove::Create(&m_offsets, &m_size, Window::WindowMove::Right, {0, 0}, false)) {}

WeekWindow::~WeekWindow() = default;

void WeekWindow::Draw() {}

void WeekWindow::LoadTextures() {}

void WeekWindow::ReleaseTextures() {}

} // namespace Game
