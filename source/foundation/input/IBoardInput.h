// What the pad layer and the save record need of the running board game's input state. The board
// game binds it while it runs; the defaults are those of a program with no board game.
#pragma once

namespace GameWork {

class IBoardInput {
public:
    virtual ~IBoardInput() = default;

    // True while a computer- or auto-controlled player acts (input comes from the virtual pad).
    virtual bool IsAutoInput() { return false; }
    // The board game's shared-input state (3: every player's pad is read).
    virtual int SharedInputState() { return 0; }
    // While a shared-input phase borrows the acting player's control: that player's index (-1 for
    // the current player) and real `com` value. False when no such phase runs.
    virtual bool SharedInputOverride(int& player, unsigned int& com) { return false; }
};

} // namespace GameWork
