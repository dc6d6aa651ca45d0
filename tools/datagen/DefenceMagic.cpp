// The files of the sleep spell, of Play Dumb and Weaken, and of the bouncing and draining defence
// magics:
// - "/Battle/Magic/M05_00.mdl" (animated model 39): a sheep, one looping running motion;
// - "/Battle/Ability/SP05_00.mdl" (animated model 63) and "SP13_00.mdl" (animated model 65): the
//   blank stare above the user and the tall curse, one motion each that ends;
// - "/Battle/Magic/DM01_00.mdl" (animated model 14): the seal of Seal Bounce, one motion;
// - "/Battle/Magic/DM03_00.mdl" (animated model 17): the stun seal, six motions (its chain);
// - "/Battle/Magic/DM01_00.spranm" and "DM03_00.spranm": the motes, sequence 0 a small bright disc;
// - "/Battle/Magic/DM02_00.mdl" and "DM02_01.mdl" (animated models 15 and 16): the drain models,
//   exactly one motion each (row 13's motion follows row 12's as battle animation 48).
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <cstdint>
#include <string>

namespace DefenceMagicLocal {

using namespace DataGen;

// One boxy model with `motions` short motions that end after a few frames.
Bytes Figure(int motions, float hx, float hy, float hz, std::uint32_t colour, std::uint32_t accent) {
    ModelWriter w;
    w.Box(hx, hy, hz, colour);
    w.Box(hx * 0.4f, hy * 0.4f, hz * 0.4f, accent);
    w.Animate(motions, {{0, 0, 0, 1, 1, 1, 0, -hy, 0}, {0, 0, 0, 1, 1, 1, 0, -hy, hz}});
    return w.Finish();
}

// Motes: one sequence of three frames, a bright disc that pulses.
Bytes Motes(Rgba colour) {
    constexpr int kCell = 16, kFrames = 3;
    Canvas canvas(kCell * kFrames, kCell);
    SpriteAnimeFile file;
    const float width = float(canvas.Width());
    for (int f = 0; f < kFrames; ++f) {
        const int x = f * kCell;
        canvas.Disc(2 * x + kCell, kCell, 10 + f * 2, colour);
        canvas.Disc(2 * x + kCell, kCell, 4, {255, 255, 255, 255});
        const float fx = float(x);
        file.parts.push_back(
            {fx, 0, float(kCell), float(kCell), fx / width, 0, (fx + float(kCell)) / width, 1});
        file.sprites.push_back({static_cast<std::uint32_t>(f), 0, -1, kCell / 2, kCell / 2});
        file.groups.push_back({static_cast<std::uint32_t>(f)});
        file.frames.push_back({static_cast<std::uint32_t>(f), 3, 0});
    }
    file.image = canvas.Image();
    return file.Write();
}

} // namespace DefenceMagicLocal

MASU_DATAGEN(DefenceMagic) {
    ctx.Write("/Battle/Magic/M05_00.mdl", DefenceMagicLocal::Figure(1, 60, 45, 90, 0xFFF0F0F0u, 0xFF303030u));
    ctx.Write("/Battle/Ability/SP05_00.mdl",
              DefenceMagicLocal::Figure(1, 40, 10, 40, 0xC0FFE0A0u, 0xFFFFFFFFu));
    ctx.Write("/Battle/Ability/SP13_00.mdl",
              DefenceMagicLocal::Figure(1, 120, 300, 120, 0x90800080u, 0xC0400040u));
    ctx.Write("/Battle/Magic/DM01_00.mdl",
              DefenceMagicLocal::Figure(1, 150, 150, 10, 0xC0FFC040u, 0xFFFFFFFFu));
    ctx.Write("/Battle/Magic/DM03_00.mdl",
              DefenceMagicLocal::Figure(6, 150, 150, 10, 0xC040FFFFu, 0xFFFFFFFFu));
    ctx.Write("/Battle/Magic/DM01_00.spranm", DefenceMagicLocal::Motes({200, 220, 255, 255}));
    ctx.Write("/Battle/Magic/DM03_00.spranm", DefenceMagicLocal::Motes({255, 255, 200, 255}));
    ctx.Write("/Battle/Magic/DM02_00.mdl",
              DefenceMagicLocal::Figure(1, 100, 200, 100, 0x80FF00FFu, 0xC0FF80FFu));
    ctx.Write("/Battle/Magic/DM02_01.mdl",
              DefenceMagicLocal::Figure(1, 100, 200, 100, 0x800080FFu, 0xC080C0FFu));
}
