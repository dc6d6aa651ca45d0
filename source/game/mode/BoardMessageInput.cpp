/*
 * Chooses the input path on each call by BoardModeActive, so a mode change takes effect at the
 * next key test or press.
 */
#include "game/mode/BoardMessageInput.h"

#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"

namespace Game {

bool BoardMessageInput::CheckMessageKey(bool keyWait) {
    if (!BoardModeActive) return OnlineMessageInput::CheckMessageKey(keyWait);
    return MessageKeyCheck(keyWait);
}

void BoardMessageInput::CpuKeyPush(std::uint32_t mask, int frames) {
    if (!BoardModeActive) {
        OnlineMessageInput::CpuKeyPush(mask, frames);
        return;
    }
    // The queue's bool result is dropped, so the caller does not learn of a refused press.
    Game::CpuKeyPush(static_cast<int>(mask), frames);
}

} // namespace Game
