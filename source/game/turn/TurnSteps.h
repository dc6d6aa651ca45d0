// The makers of the steps the turn cycle (Game::MainLoop) starts and waits for, and of the board
// services of other parts that it calls. Each default is the part's class where it exists, else a
// stand-in of game/standins that ends in its first step and leaves the step's neutral result (a
// check that does nothing, an end check that says "play on", a menu that chooses Move). A test
// replaces one for its own lifetime with a Maker::Scope; a later part replaces its default.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

namespace Makers {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;
using ParamPtr = GameWork::Param*;
using PlayerPtr = GameWork::PlayerParam*;

// The players' entrance (mode 0, before the first turn of a new game) and their gathering before
// the ending (mode 1, with the final-week flag).
extern Maker<CoPtr(int mode, int finalWeek)> playerIn;
// The weekly event check, at the first turn of each week.
extern Maker<CoPtr()> checkWeekEvent;
// The turn set-up of the acting fighter.
extern Maker<CoPtr(ParamPtr, PlayerPtr)> initTurn;
// The checks before the turn: rocks, boss, enemy status, devil event.
extern Maker<CoPtr()> checkRock;
extern Maker<CoPtr()> checkBoss;
extern Maker<CoPtr()> checkEnStatus;
extern Maker<CoPtr()> checkEvDevil;
// The help guide (argument 0 at a turn start) for the acting fighter among that many players.
extern Maker<CoPtr(int argument, ParamPtr, PlayerPtr, int players)> checkHelp;
// The turn-start message (Game::CoStartTurn).
extern Maker<CoPtr(ParamPtr, PlayerPtr)> startTurn;
// The turn's command menu; leaves Game::TurnOutcome.
extern Maker<CoPtr(ParamPtr, PlayerPtr)> plPlay;
// The square dispatch after a move; leaves Game::MasuResult.
extern Maker<CoPtr(ParamPtr, PlayerPtr)> disMasu;
// The end-of-game check; leaves Game::EndCheckResult.
extern Maker<CoPtr()> checkEndGame;
// Board event n as GameBehaviour::RunEvent runs it, through the event manager
// (Event::EventManager::CoEvent): 12 a landing event chosen, 34 a weekly event chosen, any other n
// that event, e.g. 0 the weekly ranking, 7 the opening of a new game, 50 the planned-weeks question
// (it leaves Game::EndAtPlannedWeek).
extern Maker<CoPtr(int number)> boardEvent;
// The ending (with the final-week flag); it leaves the board game for the logo when it ends.
extern Maker<CoPtr(int finalWeek)> ending;
// The ending sequence inside the ending (Event::Ending::EndingMain, with the final-week flag).
extern Maker<CoPtr(int finalWeek)> endingMain;
// The villain's exit from the board when the first area is cleared, for the acting fighter.
extern Maker<CoPtr(ParamPtr fighter)> bossOut;
// Unlocks achievement n on this machine (UnlockAchievement with the program's store).
extern Maker<void(int number)> unlockAchievement;
// A computer player's opening line at its turn start.
extern Maker<CoPtr()> cpVoice1;

// Board services of the map part.
// Loads board map `map` at once for the behaviour (Game::LoadedMapId becomes map).
extern Maker<void(GameBehaviour& behaviour, int map)> readMap;
// The display state of player's piece.
extern Maker<void(GameBehaviour& behaviour, int player)> setPlayerPieceState;
// The village range of the current area.
extern Maker<void()> setAreaVillageRange;
// The board's per-frame update, installed as draw hook 1 while a turn plays.
extern Maker<QXFramework::Behaviour::DrawHookFunction()> fieldFrameUpdate;

} // namespace Makers
} // namespace Game
