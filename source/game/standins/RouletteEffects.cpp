/*
 * Both functions are empty, so calling them changes nothing.
 */
#include "game/standins/RouletteEffects.h"

namespace Game {

void PreloadRouletteEffects() {}

void ReleaseRouletteEffects() {}

} // namespace Game
