// The effect sets of the board's item pictures that no other unit writes, under "/Field/Effect/":
// "EFFECT03_01.spranm" (sequence 0, a puff; loaded beside "EFFECT03_00.spranm", which ItemEffects
// writes) and "EFFECT03_02.spranm" (the Trap Dodger's trap: 0 the trap springing beside the piece,
// 1 its jaws snapping shut, both one-shots). The other sets the item pictures read are written by
// the units of their first users.
#include "EffectCells.h"

namespace ItemScenesLocal {

using namespace DataGen;

constexpr Rgba kPuff{220, 220, 230, 255};
constexpr Rgba kIron{120, 120, 135, 255};
constexpr Rgba kIronEdge{60, 60, 70, 255};
constexpr Rgba kTeeth{235, 235, 240, 255};

// A jaw trap seen from the side: an iron base and two rows of teeth, open by `open` pixels.
Cell Jaws(int open, std::uint32_t time) {
    return {32,
            [open](Canvas& c, int l, int t) {
                c.Fill(l + 4, t + 24, 24, 5, kIronEdge);
                c.Fill(l + 6, t + 22, 20, 3, kIron);
                const int upper = 18 - open, lower = 20;
                c.Fill(l + 6, t + upper, 20, 2, kIron);
                c.Fill(l + 6, t + lower, 20, 2, kIron);
                for (int x = 7; x < 26; x += 4) {
                    c.Fill(l + x, t + upper + 2, 2, 2, kTeeth);
                    c.Fill(l + x, t + lower - 2, 2, 2, kTeeth);
                }
            },
            time};
}

} // namespace ItemScenesLocal

MASU_DATAGEN(ItemScenes) {
    ctx.Write("/Field/Effect/EFFECT03_01.spranm",
              DataGen::SetOf({{DataGen::Disc(16, ItemScenesLocal::kPuff, 6),
                               DataGen::Disc(24, ItemScenesLocal::kPuff, 6),
                               DataGen::Spark(3, ItemScenesLocal::kPuff, 6)}}));
    ctx.Write("/Field/Effect/EFFECT03_02.spranm",
              DataGen::SetOf({
                  {ItemScenesLocal::Jaws(10, 4), ItemScenesLocal::Jaws(12, 4), ItemScenesLocal::Jaws(14, 4),
                   ItemScenesLocal::Jaws(14, 4)},
                  {ItemScenesLocal::Jaws(10, 5), ItemScenesLocal::Jaws(6, 5), ItemScenesLocal::Jaws(2, 5),
                   ItemScenesLocal::Jaws(0, 5)},
              }));
}
