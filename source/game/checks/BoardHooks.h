// The board's own draw hooks back in place after a scene that took them: no start-of-draw hook, and
// the board's per-frame update (which also feeds the computer players' key queue) at the end, owned
// by the turn cycle (by the behaviour itself where no turn cycle runs).
#pragma once

namespace Game {

class GameBehaviour;

void RestoreBoardDrawHooks(GameBehaviour& behaviour);

} // namespace Game
