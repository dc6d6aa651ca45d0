#pragma once

namespace GameWork {

class GameState;

// Makes a game state current for the scope's lifetime and puts the one that was current back when
// it ends. The current state is one for the whole process, not one per thread. Scopes nest; each
// must end before the state it binds is destroyed.
class GameStateScope {
public:
    explicit GameStateScope(GameState& state);
    ~GameStateScope();
    GameStateScope(const GameStateScope&) = delete;
    GameStateScope& operator=(const GameStateScope&) = delete;

private:
    GameState* m_previous;
};

} // namespace GameWork
