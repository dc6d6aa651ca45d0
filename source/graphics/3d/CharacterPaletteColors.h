// The colour rows of the nine piece characters: three rows of 16 colours each, taken from the last
// three palettes of the character's board piece; colour variant v of a player uses row v - 1.
#pragma once

#include <array>
#include <cstdint>

namespace QX2D {

using CharacterColorRows = std::array<std::array<std::uint32_t, 16>, 3>;
extern std::array<CharacterColorRows, 9> CharacterPaletteColors;

} // namespace QX2D
