// The makers through which the player status check reaches the scenes of other parts of the game:
// the devil's return to the own character, the grudge link cast back at a cursed player, the UFO
// bringing an abducted player back, and the guide's help for the player in last place. Each takes the
// behaviour the check runs on and returns true when it started something the check must wait for.
// A test replaces one for its own lifetime with a Maker::Scope; a later part replaces its default.
#pragma once

#include "game/script/Maker.h"

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

namespace StatusSteps {

// The devil's role ends for player (quiet 1: without its presentation).
extern Maker<bool(GameBehaviour& behaviour, int player, int quiet)> devilReturn;
// The grudge link of kind 1-5 cast by user (-1: nobody) on target.
extern Maker<bool(GameBehaviour& behaviour, int user, int target, int kind)> grudgeLink;
// The UFO scene; mode 1 brings the abducted player back.
extern Maker<bool(GameBehaviour& behaviour, int mode)> ufo;
// The guide's consolation and gift for the player in last place (Game::CoHelpBiri).
extern Maker<bool(GameBehaviour& behaviour, GameWork::Param* fighter, GameWork::PlayerParam* player)>
    helpBiri;

} // namespace StatusSteps
} // namespace Game
