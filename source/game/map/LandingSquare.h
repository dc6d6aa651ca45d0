// The landing check of a jump (warp items and spells) on the board cursor square of the map Main
// shows.
#pragma once

namespace QXFramework {
class Main;
}

namespace Game {

// 0 when a jump may land on Game::BoardCursor, -1 when not (flag 1 also refuses a square under
// rock records 0-3). Game::DamageValue is left with the area of the last region that held it.
int CheckLandingSquare(const QXFramework::Main* main, int flag);

} // namespace Game
