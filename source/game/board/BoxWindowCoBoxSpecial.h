// The special box: a locked box whose content is fixed for its square (Game::SpecialBoxTable). The
// Lupin Wire (treasure 86) opens it for nothing, else a Magic Key (item 27) is used up; without
// either the lock holds. A square with no entry in the table gives nothing and uses nothing.
#pragma once

#include "game/board/BoxWindow.h"

namespace GameWork {
class Param;
}

namespace Game {

struct SpecialBox;

class BoxWindow::CoBoxSpecial : public QXFramework::Behaviour::Co {
public:
    explicit CoBoxSpecial(GameWork::Param* fighter) : fighter(fighter) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    GameWork::Param* fighter;

private:
    const SpecialBox* m_box = nullptr;
    int m_player = 0;
    int m_frame = 0;
};

} // namespace Game
