#include "game/mode/BoardInput.h"

#include "game/mode/GameFlags.h"
#include "game/mode/CpuKeys.h"

namespace Game {

bool BoardInput::IsAutoInput() {
    return AutoInputFlag != 0;
}

int BoardInput::SharedInputState() {
    return InputState;
}

bool BoardInput::SharedInputOverride(int& player, unsigned int& com) {
    // Shared input clears the acting player's `com` and keeps the real one aside; the player is the
    // one the phase took it from (-1: the current player).
    if (InputState != 3) return false;
    player = SharedInputPlayer();
    com = static_cast<unsigned int>(SavedCpuFlag);
    return true;
}

} // namespace Game
