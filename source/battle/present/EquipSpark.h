// The spark on a fighter's weapon (its bow for a bow fighter) or shield when a piece of equipment
// acts for it.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

// Sprite animation 5 of the battle's effect sprites at scale 3 on the weapon part (the bow part
// for weapon type 7) or, with shield, the shield part of the slot's class; nothing for a slot
// without a player-character model object.
void PlaySparkAtEquip(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, bool shield);

} // namespace Battle
