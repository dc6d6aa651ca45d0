#include "game/mode/BoardInput.h"

#include "game/mode/GameFlags.h"
#include "game/standins/CpuKeys.h"
#include "net/SyncGamepad.h"

namespace Game {

bool BoardInput::IsAutoInput() {
    return AutoInputFlag != 0;
}

int BoardInput::SharedInputState() {
    return InputState;
}

bool BoardInput::SharedInputOverride(int& player, unsigned int& com) {
    // Shared input clears the acting player's `com` and keeps the real one aside; the acting player
    // is the online operating player when one is set, else the current player (-1).
    if (InputState != 3) return false;
    const std::int32_t operating = net::SyncGamepadInstance().operatingPlayer();
    player = operating >= 0 ? operating : -1;
    com = static_cast<unsigned int>(SavedCpuFlag);
    return true;
}

} // namespace Game
