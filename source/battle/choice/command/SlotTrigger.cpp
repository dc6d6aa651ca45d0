/*
 * Finds the one pad whose new presses count for a battle slot, working out the deciding player
 * afresh on each call.
 */
#include "battle/choice/command/SlotTrigger.h"

#include "battle/rules/state/BattleState.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"

namespace Battle {

namespace {

constexpr int kVirtualPad = 5;

} // namespace

std::uint32_t ChoiceSlotTrigger(int slot) {
    const BattleSlot& s = *GetSlot(slot);
    int player = s.fighter;
    if (s.param && s.param->status[29] >= 0) player = s.param->status[29];
    // Kept unless each check below passes, so a player index of 4 or a pad_slot of -1 reads this
    // pad.
    int pad = kVirtualPad;
    if (player >= 0 && player < 4 && player < GameWork::GetPlayerCount()) {
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(player);
        if (p.com == 0 && p.p.status[28] == 0 && p.pad_slot >= 0 && p.pad_slot < Gamepad::kSlots)
            pad = p.pad_slot;
    }
    return GamepadInstance().Slot(pad).trigger;
}

} // namespace Battle
