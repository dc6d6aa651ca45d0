/*
 * Fills the slot first, since the loader started through slotModel works from the request that
 * FillBattleSlot returns.
 */
#include "battle/state/InitBattleSlot.h"

#include "battle/load/FighterModelLoaders.h"

namespace Battle {

namespace Makers {
Game::Maker<void(int, const SlotModelRequest&)> slotModel{&StartSlotModelRead};
} // namespace Makers

void InitBattleSlot(int slot, int fighter) {
    const SlotModelRequest request = FillBattleSlot(slot, fighter);
    Makers::slotModel(slot, request);
}

} // namespace Battle
