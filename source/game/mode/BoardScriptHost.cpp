/*
 * Forwards both hooks to the board's flag functions; pushes always pass false.
 */
#include "game/mode/BoardScriptHost.h"

#include "game/mode/GameFlags.h"

namespace Game {

void BoardScriptHost::PushFlag20() {
    Game::PushFlag20(false);
}

void BoardScriptHost::PopFlag20() {
    Game::PopFlag20();
}

} // namespace Game
