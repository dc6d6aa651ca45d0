// The final boss comes on stage: enemy record 54 is built from the players as fighter 58 in the
// underground hall, the board darkens, he speaks his anger and TURN `event` moves on to 3.
// Game-flag bit 0x20 stays clear while the scene lives.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Event {

class CoEvTutanIn : public QXFramework::Behaviour::Co, private Game::ClearsFlag20 {
public:
    CoEvTutanIn();
    // The boss's record: BuildDeusStats and the fixed fields of the final boss.
    static void SetUpBoss();

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_frame = 0;
    GameWork::Param* m_param;
    GameWork::PlayerParam* m_player;
    int m_acting;
};

} // namespace Event
