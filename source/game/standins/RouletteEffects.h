// The roulette's effect sprites, loaded once by the field-resource preload and released at shutdown.
// Stand-in until the roulette issue: there are none yet.
#pragma once

namespace Game {

void PreloadRouletteEffects();
void ReleaseRouletteEffects();

} // namespace Game
