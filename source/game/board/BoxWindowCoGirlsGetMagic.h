// A companion girl's present of a field spell: one draw from the magic box's weights for the story
// stage, a message, and the goods for the current player. No window and no sound of its own.
#pragma once

#include "game/board/BoxWindow.h"

namespace GameWork {
class Param;
}

namespace Game {

class BoxWindow::CoGirlsGetMagic : public QXFramework::Behaviour::Co {
public:
    explicit CoGirlsGetMagic(GameWork::Param* fighter) : fighter(fighter) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    GameWork::Param* fighter;

private:
    int m_id = 0;
};

} // namespace Game
