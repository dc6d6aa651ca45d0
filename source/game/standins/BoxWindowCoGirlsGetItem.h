// A companion girl's gift of goods, shown in the box window.
// Stand-in until the issue of the boxes: keeps what it is made with and ends in its first step without
// showing the window.
#pragma once

#include "game/board/BoxWindow.h"
#include "game/standins/EndsAtFirstStep.h"

namespace GameWork {
class Param;
}

namespace Game {

class BoxWindow::CoGirlsGetItem : public EndsAtFirstStep {
public:
    explicit CoGirlsGetItem(GameWork::Param* fighter) : fighter(fighter) {}
    GameWork::Param* fighter;
};

} // namespace Game
