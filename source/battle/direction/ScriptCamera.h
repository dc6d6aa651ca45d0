// The camera codes of the direction scripts: placements around one fighter, between two, shots
// and a view of one fighter from the other. From the finishing replay's second pass on the replay
// owns the camera and the codes do nothing.
#pragma once

#include "battle/script/DirectionScript.h"

namespace Battle {

// Camera codes 36-76 for the script of slot self (other: the opponent, defender: the action's
// defender slot); frames -1 places the camera at once. Other codes do nothing.
void ScriptCamera(int self, int other, int defender, int code, int frames);
// The shot instruction [35, shot, slot] at p; returns the position after it.
const ScriptWord* ScriptCameraShot(const ScriptWord* p);
// Looks at slot a from slot b's model.
void CameraSlotToSlot(int a, int b);

} // namespace Battle
