#include "foundation/ScreenScale.h"

// Start-up keeps this value with the rest of the game-wide state; until that definition is linked in,
// this weak one stands in for it.
__attribute__((weak)) float ScreenScale = 1.0f;
