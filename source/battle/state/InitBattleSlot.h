// Filling a battle slot for a fighter and starting the loader of its model.
#pragma once

#include "battle/rules/state/SlotRules.h"
#include "game/script/Maker.h"

namespace Battle {

namespace Makers {
// Starts the model loader of a slot (PlayerL0, PlayerR0, PlayerL1, PlayerR1 for slots 0-3). The
// default reads the fighter's model (battle/load/FighterModelLoaders.h).
extern Game::Maker<void(int slot, const SlotModelRequest& request)> slotModel;
} // namespace Makers

// Fills slot 0-3 for the fighter and starts its model loader.
void InitBattleSlot(int slot, int fighter);

} // namespace Battle
