#include "battle/state/InitBattleSlot.h"

namespace Battle {

namespace Makers {
Game::Maker<void(int, const SlotModelRequest&)> slotModel{[](int, const SlotModelRequest&) {}};
} // namespace Makers

void InitBattleSlot(int slot, int fighter) {
    const SlotModelRequest request = FillBattleSlot(slot, fighter);
    Makers::slotModel(slot, request);
}

} // namespace Battle
