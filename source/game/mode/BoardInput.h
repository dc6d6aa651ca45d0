// What the pad layer and the save record ask of the board game's input state: the automatic-input
// flag, the shared-input state, and, while a shared-input phase borrows the acting player's
// control, that player and its real computer flag.
#pragma once

#include "foundation/input/IBoardInput.h"

namespace Game {

class BoardInput : public GameWork::IBoardInput {
public:
    bool IsAutoInput() override;
    int SharedInputState() override;
    bool SharedInputOverride(int& player, unsigned int& com) override;
};

} // namespace Game
