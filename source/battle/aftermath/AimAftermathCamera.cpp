#include "battle/aftermath/AimAftermathCamera.h"

namespace Battle {

// Stand-in until the aftermath camera lands: the camera stays.
void AimAftermathCamera(int, int) {}

} // namespace Battle
