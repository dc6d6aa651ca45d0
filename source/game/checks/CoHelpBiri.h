// The guide's consolation for the player in last place: a word of pity, then a gift chosen by what
// the player lacks (money, equipment or a point on every stat, game/rules/LastPlaceGifts.h). The
// player status check starts it for the acting player; it keeps no memory of its own, so it runs
// each time the check finds the player last. Its messages wait for a computer player's queued
// presses even where no board hook feeds them.
#pragma once

#include "framework/script/Behaviour.h"

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class CoHelpBiri : public QXFramework::Behaviour::Co {
public:
    CoHelpBiri(GameWork::Param* fighter, GameWork::PlayerParam* player);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    GameWork::Param* m_param;
    GameWork::PlayerParam* m_player;
};

} // namespace Game
