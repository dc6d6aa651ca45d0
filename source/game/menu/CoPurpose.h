// The turn menu's Target command: the current area's goal. Before the area's boss event it shows a
// general message; once the event has begun it moves the view to the goal's square (a scroll over
// the board, or a fade to the dungeon where the goal lies, with the dungeon's name), shows the
// goal's message and brings the view back to the acting player (game/rules/AreaGoals.h).
#pragma once

#include "framework/script/Behaviour.h"
#include "game/rules/AreaGoals.h"

namespace GameWork {
class Param;
}

namespace Game {

class CoPurpose : public QXFramework::Behaviour::Co {
public:
    // For the current player.
    CoPurpose();

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    bool OnBoard() const;

    int m_acting;
    GameWork::Param* m_param;
    AreaGoal m_goal;
    int m_namePlayer = 0;
};

} // namespace Game
