// The record rule of Tickle: the opponent drops its weapon for good.
#pragma once

namespace GameWork {
class PlayerParam;
}

namespace Battle {

// The weapon is gone; its id, 0 when the opponent had none or has no player record (a monster).
unsigned int DropWeapon(GameWork::PlayerParam* victim);

} // namespace Battle
