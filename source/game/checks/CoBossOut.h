// The villain leaves the board when the first area is cleared: every player is put back at the
// start with full HP, the villain rises from his castle, speaks his last line, squashes and shoots
// away, and the calendar starts. Outside the first area it ends at once.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
}

namespace Game {

class CoBossOut : public QXFramework::Behaviour::Co {
public:
    // fighter: the acting fighter, on whose square the scene is shown.
    explicit CoBossOut(GameWork::Param* fighter) : m_fighter(fighter) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    GameWork::Param* Fighter() const { return m_fighter; }

private:
    int m_frame = 0;
    int m_step = 0;
    GameWork::Param* m_fighter;
};

} // namespace Game
