/*
 * Draw tests the owner first, because Detach clears it when the snow goes.
 */
#include "battle/stage/BattleMapSnowObject.h"

#include "game/mode/GameFlags.h"

namespace Battle {

bool BattleMapSnow::SnowObject::Draw() {
    if (!m_snow) return false;
    if (Game::MorePassesFollow == 0) m_snow->DrawFlakes();
    return true;
}

} // namespace Battle
