#include "battle/state/ScreenFlash.h"

namespace Battle {

// The null presentation: the screen has no tint, and every fade is over at once.

void ShowFlashObject(const BehaviourPtr&, int) {}

void ScreenFlash(const BehaviourPtr&, const FlashColour&, int, int) {}

void ScreenFlashReturn(const BehaviourPtr&, const FlashColour&, int) {}

void SetScreenFlash(const BehaviourPtr&, const FlashColour&, const FlashColour&, int, int) {}

void ScreenFade(const BehaviourPtr&, int, int, int, int) {}

bool IsScreenFlashBusy(const BehaviourPtr&) {
    return false;
}

} // namespace Battle
