// The effect sets of the board's item pictures that no other unit writes, under "/Field/Effect/":
// "EFFECT03_00.spranm" (sequence 0 the Potion's glow, a one-shot of 150 frames that outlasts the
// Potion's 120-frame wait; 1 the haze that sinks with a vanishing piece, shown looping),
// "EFFECT03_01.spranm" (sequence 0, a puff; loaded beside the others) and "EFFECT03_02.spranm"
// (the Trap Dodger's trap: 0 the trap springing beside the piece, 1 its jaws snapping shut, both
// one-shots). The other sets the item pictures read are written by the units of their first users.
#include "EffectCells.h"

namespace {

using namespace DataGen;

constexpr Rgba kGlow{140, 255, 170, 255};
constexpr Rgba kGlowCore{230, 255, 235, 255};
constexpr Rgba kHaze{190, 170, 255, 200};
constexpr Rgba kHazeLine{240, 230, 255, 255};
constexpr Rgba kPuff{220, 220, 230, 255};
constexpr Rgba kIron{120, 120, 135, 255};
constexpr Rgba kIronEdge{60, 60, 70, 255};
constexpr Rgba kTeeth{235, 235, 240, 255};

// The Potion's glow: a soft disc with a bright core, rising sparks around it.
Cell Glow(int step, std::uint32_t time) {
    return {48,
            [step](Canvas& c, int l, int t) {
                c.Disc(2 * l + 48, 2 * t + 56, 28 + 2 * step, {kGlow.r, kGlow.g, kGlow.b, 110});
                c.Disc(2 * l + 48, 2 * t + 56, 12 + step, kGlowCore);
                for (int k = 0; k < 3; ++k)
                    c.Fill(l + 10 + 12 * k, t + 30 - 6 * ((step + k) % 4), 3, 3, kGlowCore);
            },
            time};
}

// The vanishing haze: horizontal bands that shift a little frame by frame.
Cell Haze(int shift) {
    return {32,
            [shift](Canvas& c, int l, int t) {
                for (int band = 0; band < 5; ++band) {
                    const int y = t + 4 + 6 * band + (band + shift) % 2;
                    c.Fill(l + 4 + (shift + band) % 3, y, 24, 2, band % 2 == 0 ? kHazeLine : kHaze);
                }
            },
            6};
}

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

} // namespace

MASU_DATAGEN(ItemScenes) {
    ctx.Write("/Field/Effect/EFFECT03_00.spranm",
              SetOf({
                  {Glow(0, 30), Glow(1, 30), Glow(2, 30), Glow(3, 30), Glow(1, 30)},
                  {Haze(0), Haze(1), Haze(2), Haze(3)},
              }));
    ctx.Write("/Field/Effect/EFFECT03_01.spranm",
              SetOf({{Disc(16, kPuff, 6), Disc(24, kPuff, 6), Spark(3, kPuff, 6)}}));
    ctx.Write("/Field/Effect/EFFECT03_02.spranm", SetOf({
                                                      {Jaws(10, 4), Jaws(12, 4), Jaws(14, 4), Jaws(14, 4)},
                                                      {Jaws(10, 5), Jaws(6, 5), Jaws(2, 5), Jaws(0, 5)},
                                                  }));
}
