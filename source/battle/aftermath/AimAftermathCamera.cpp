#include "battle/aftermath/AimAftermathCamera.h"

#include "battle/present/BattleCamera.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/core/GameGlobals.h"

namespace Battle {

void AimAftermathCamera(int s, int t) {
    // 60 frames in fast mode, else a second divided by the whole speed setting.
    int frames = 60;
    if ((SpeedSetting & 0x100) == 0 && SpeedSetting != 0) frames = 60 / SpeedSetting;
    const int size = GetSlotSize(s);
    const bool bothPlayers = GetSlot(s)->kind != 0 && GetSlot(t)->kind != 0;
    if (bothPlayers) {
        // Two players: a high view of the one whose turn comes, from the front, a little to its side.
        const float offset[4] = {(s & 1) ? -50.0f : 50.0f,
                                 float(GetSlot(s)->baseHeight) / 4096.0f - float((2 * size) / 3), 0.0f, 1.0f};
        MoveCamera(SlotModelPosition(s), offset, 0, 350, 1000.0f, frames);
    } else {
        // Against a monster: a close level view from the fighter's outer side.
        const float offset[4] = {0.0f, float(-((3 * size) / 4)), 0.0f, 1.0f};
        MoveCamera(SlotModelPosition(s), offset, (s & 1) ? 3 : 9, 360, 400.0f, frames);
    }
}

} // namespace Battle
