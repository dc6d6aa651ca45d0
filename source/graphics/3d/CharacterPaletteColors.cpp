/*
 * Defines the shared colour table, which starts out all zero.
 */
#include "graphics/3d/CharacterPaletteColors.h"

namespace QX2D {

std::array<CharacterColorRows, 9> CharacterPaletteColors{};

} // namespace QX2D
