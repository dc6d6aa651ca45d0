/*
 * Holds the characters' colour rows, zero until FieldPlayer::Create copies palettes in.
 */
#include "graphics/model/CharacterPaletteColors.h"

namespace QX2D {

std::array<CharacterColorRows, 9> CharacterPaletteColors{};

} // namespace QX2D
