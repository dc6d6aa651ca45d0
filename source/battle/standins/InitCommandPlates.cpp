/*
 * Resets both sides in the shared battle state without using the behaviour; a spin that is set is
 * dropped.
 */
#include "battle/standins/InitCommandPlates.h"

#include "battle/rules/state/BattleState.h"

namespace Battle {

void InitCommandPlates(BattleBehaviour*) {
    for (BattleSide& side : State().sides) {
        side.disabledCommands = 0;
        side.forcedSurrender = 0;
    }
}

float GetPlateRootAngle(int) { return 0.0f; }

void SetPlateRootSpin(int, float, float) {}

} // namespace Battle
