// The treasure box sequence of the box window.
// Stand-in until the issue of the boxes: keeps what it is made with and ends in its first step without
// showing the window.
#pragma once

#include "game/board/BoxWindow.h"
#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class BoxWindow::CoBoxItem : public EndsAtFirstStep {
public:
    explicit CoBoxItem(BoxWindow* window) : window(window) {}
    BoxWindow* window;
};

} // namespace Game
