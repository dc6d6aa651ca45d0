// Starters the board scenes share: the turn cycle among a Main's behaviours and the board sprites.
#pragma once

#include <memory>

namespace QXFramework {
class Main;
}

namespace Game {

class MainLoop;
class GameBehaviour;

// The first behaviour of the Main that is a Game::MainLoop, or empty.
std::shared_ptr<MainLoop> FindMainLoop(const QXFramework::Main& main);

// Makes the board sprites' coroutine and runs its first step at once on the behaviour's stack; true
// while it still runs. Throws std::bad_weak_ptr when the behaviour is not owned.
bool InitSprite(GameBehaviour& behaviour);

} // namespace Game
