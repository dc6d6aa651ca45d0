// The lit continent of a warp map. The castle's and church's warps and the devil's Land Warp show a
// world map with an overlay map above it whose cells use colour 0 for the sea and colour c + 1 for
// continent c; the overlay's texture starts with that ten-texel colour table. Painting the table
// darkens every continent but the one listed at the warp list's cursor. The list shows the open
// continents 0 .. count - 1 in ascending order without the player's own continent.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Kernel {
struct TextureHandle;
}

namespace QXFramework {
class Behaviour;
}

namespace Game {

class WarpOverlay {
public:
    static constexpr std::size_t kWords = 10;
    using Words = std::array<std::uint32_t, kWords>;
    // A continent under the cursor shows through; the others are shaded.
    static constexpr std::uint32_t kLit = 0x0000FFFFu;
    static constexpr std::uint32_t kShaded = 0xFE000000u;

    // The continent listed at `row` of a warp list over continents 0 .. count - 1 without
    // `excluded`; -1 for a row outside the list.
    static int ListedContinent(int count, int excluded, int row);
    // The colour table with `continent` lit (-1 lights none): word 0 (the sea) 0, the others shaded.
    static Words PaletteWords(int continent);
    // Writes the words over the first ten texels of a 32-bit texture and keeps the rest; false,
    // with the reason in error, for a missing texture or one too small or not 32-bit.
    static bool WriteWords(Kernel::TextureHandle* texture, const Words& words, std::string* error = nullptr);
    // Paints the table of the list's `row` into the texture of the scene's BG object `bgObject`,
    // only when row differs from shownRow (which then becomes row); set shownRow to -1 to force a
    // paint. True when it painted. A missing BG object or texture is reported (once per row: the
    // row counts as shown all the same).
    static bool Paint(const QXFramework::Behaviour& scene, int bgObject, int count, int excluded, int row,
                      int& shownRow);
};

} // namespace Game
