/*
 * Finds the player who steers a battle slot's combatant and reads that player's pad through the
 * shared Gamepad instance. GetSlotTrigger retargets the pad for one read and then restores both
 * the target and the automatic-input flag.
 */
#include "battle/state/SlotPad.h"

#include "battle/rules/state/BattleState.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"

namespace Battle {

namespace SlotPadLocal {
constexpr int kVirtualPad = 5;
constexpr int kPlayers = 4;
} // namespace SlotPadLocal

int GetSlotPlayer(int slot) {
    if (slot < 0 || slot >= kBattleSlots) return -1;
    const BattleSlot& s = *GetSlot(slot);
    if (s.inUse == 0 || s.kind != 1 || !s.param) return -1;
    int player = s.fighter;
    // An entry of 0 or more replaces the fighter: fighter 0 with entry 2 gives player 2, and an
    // entry of 4 gives -1.
    if (s.param->status[29] >= 0) player = s.param->status[29];
    return player >= 0 && player < SlotPadLocal::kPlayers ? player : -1;
}

std::uint32_t GetSlotTrigger(int slot) {
    const int player = GetSlotPlayer(slot);
    Gamepad& pad = GamepadInstance();
    const bool computer = player < 0 || Game::IsComputerControlled(player);
    const int saved = Game::AutoInputFlag;
    Game::AutoInputFlag = 0;
    // Pairs with PopTarget below, so no return may come between them.
    pad.PushTarget();
    if (computer)
        pad.SetTarget(SlotPadLocal::kVirtualPad, true);
    else
        pad.SetTarget(GameWork::GetPlayerParam(player).pad_slot, false);
    const std::uint32_t buttons = Gamepad::MergeStickIntoDpad(pad.GetTrigger());
    pad.PopTarget();
    Game::AutoInputFlag = saved;
    return buttons;
}

} // namespace Battle
