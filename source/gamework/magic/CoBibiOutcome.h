// What the five outcome sequences of Mystery share: the caster (the current player as the outcome
// began), the first sprite set of the spell (Magic::fxParam), frame waits, and the sprite calls on
// the board scene. The outcomes leave the game flags' bit 0x20 as Mystery has set it.
#pragma once

#include "framework/script/Behaviour.h"

namespace QXFramework {
class Position;
}

namespace Game {
class GameBehaviour;
}

namespace GameWork {

class PlayerParam;

class CoBibiOutcome : public QXFramework::Behaviour::Co {
public:
    CoBibiOutcome();

protected:
    // Whether the caster is a player of the game (a sequence without one ends at once).
    bool HasCaster() const;
    PlayerParam& Caster() const;

    // Counts a wait of k frames down; true while it still waits (call once a frame).
    bool Waiting();
    void Wait(int frames) { m_wait = frames; }

    // Sprite object id of sequence `sequence` of set entry base + entry, put at (x, y - 8).
    void Put(Game::GameBehaviour& game, int id, int entry, int sequence, int x, int y, unsigned flags) const;
    static QXFramework::Position* At(const Game::GameBehaviour& game, int id);
    static bool Exists(const Game::GameBehaviour& game, int id);
    static void Hide(const Game::GameBehaviour& game, int id);

    int m_caster;
    int m_base;
    int m_wait = 0;
    int m_step = 0;
    int m_frames = 0;
};

} // namespace GameWork
