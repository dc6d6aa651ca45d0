#include "game/board/BoxWindow.h"

namespace Game {

BoxWindow::BoxWindow() { LoadResource(); }

BoxWindow::~BoxWindow() = default;

void BoxWindow::Draw() {}

void BoxWindow::LoadResource() {}

void BoxWindow::ReleaseResource() {}

} // namespace Game
