// Turns the battle camera to slot s before it takes its turn in the aftermath, framed against slot t.
#pragma once

namespace Battle {

void AimAftermathCamera(int s, int t);

} // namespace Battle
