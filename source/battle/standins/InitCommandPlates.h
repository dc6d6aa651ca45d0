// The command plates of an exchange. Stand-in of the plates: both sides' disabled-command masks and
// forced-surrender flags are cleared; the plate roots have no angle to spin through.
#pragma once

namespace Battle {

class BattleBehaviour;

void InitCommandPlates(BattleBehaviour* behaviour);
// The y angle of side s's root plate (0 once it faces the camera) and its spin per frame.
float GetPlateRootAngle(int side);
void SetPlateRootSpin(int side, float angle, float speed);

} // namespace Battle
