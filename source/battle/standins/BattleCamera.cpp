/*
 * Defines the one shared camera record, whose mode starts at 0.
 */
#include "battle/standins/BattleCamera.h"

namespace Battle {

BattleCameraState BattleCamera;

} // namespace Battle
