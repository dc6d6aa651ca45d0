// The files of the sealing, draining, swapping and banishing spells in "/Battle/Magic":
// - the animated models 36 "M03_00" and 37 "M03_01" (one motion each): the vortex of the seals (and
//   Giga Drain's black hole), a dark disc standing on edge, one per seal colour;
// - model 270 "M03_02": Giga Drain's sky, one wide dark plate;
// - "M03_00.spranm": the motes Giga Drain pulls in, sequence 0 a small pale disc that loops;
// - the animated models 42 "M10_00" (four motions: rise, open, trail, close and sink), 43 "M10_01"
//   (two motions: the spirit rising, then vanishing), 44 "M10_03" (one motion: the apparition) and
//   model 275 "M10_02" (the ring under the gate), for Banish;
// - models 271 "M08_00", 272 "M08_01" (Drain's orb in object 0) and 273 "M09_00", 274 "M09_01"
//   (Swap's orb), with "M08_00.spranm" and "M09_00.spranm": sequence 0 the glow at the orb's core,
//   1 the bluish orbiting sprite, 2 the reddish one, 3 the core's reddish glow; all loop.
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MagicDrainLocal {

using namespace DataGen;

constexpr std::uint32_t Abgr(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// A vortex: a flat dark disc on edge (object 0) with a brighter core (object 1), one motion.
Bytes Vortex(std::uint32_t rim) {
    ModelWriter w;
    w.Box(160, 160, 8, rim);
    w.Box(60, 60, 10, Abgr(10, 0, 20, 255));
    w.Animate(1, {{0, 0, 0, 1, 1, 1, 0, 0, 0}, {0, 0, 45, 1, 1, 1, 0, 0, 0}});
    return w.Finish();
}

Bytes Plate(float half, float thick, std::uint32_t colour) {
    ModelWriter w;
    w.Box(half, thick, half, colour);
    return w.Finish();
}

// The gate: two tall doors (objects 0 and 1) over a lintel, `motions` motions.
Bytes Gate(int motions) {
    ModelWriter w;
    w.Box(120, 400, 20, Abgr(90, 60, 110, 255));
    w.Box(120, 400, 20, Abgr(70, 40, 90, 255));
    w.Box(300, 40, 40, Abgr(40, 30, 50, 255));
    w.Animate(
        motions,
        {{0, 0, 0, 1, 1, 1, -130, -400, 0}, {0, 0, 0, 1, 1, 1, 260, 0, 0}, {0, 0, 0, 1, 1, 1, 130, -420, 0}});
    return w.Finish();
}

// An apparition: a tall pale shape, `motions` motions.
Bytes Spirit(int motions, float height) {
    ModelWriter w;
    w.Box(height * 0.2f, height * 0.5f, height * 0.2f, Abgr(200, 220, 255, 160));
    w.Box(height * 0.12f, height * 0.12f, height * 0.12f, Abgr(255, 255, 255, 200));
    w.Animate(motions, {{0, 0, 0, 1, 1, 1, 0, -height * 0.5f, 0}, {0, 0, 0, 1, 1, 1, 0, -height * 0.6f, 0}});
    return w.Finish();
}

// A static orb: a glowing box in object 0.
Bytes Orb(std::uint32_t colour) {
    ModelWriter w;
    w.Box(12, 12, 12, colour);
    return w.Finish();
}

// Looping sprite sequences, one disc colour each, two short frames per sequence.
Bytes Glows(const std::vector<Rgba>& colours) {
    constexpr int kCell = 16, kFrames = 2;
    const int pictures = int(colours.size()) * kFrames;
    Canvas canvas(static_cast<std::uint32_t>(pictures * kCell), kCell);
    SpriteAnimeFile file;
    const float width = static_cast<float>(canvas.Width());
    for (int p = 0; p < pictures; ++p) {
        const Rgba& c = colours[static_cast<std::size_t>(p / kFrames)];
        const int x = p * kCell;
        canvas.Disc(2 * x + kCell, kCell, 14 - (p % kFrames) * 4, c);
        canvas.Disc(2 * x + kCell, kCell, 4, {255, 255, 255, 255});
        const float fx = static_cast<float>(x);
        file.parts.push_back({fx, 0, kCell, kCell, fx / width, 0, (fx + kCell) / width, 1});
        file.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, kCell / 2, kCell / 2});
        file.groups.push_back({static_cast<std::uint32_t>(p)});
    }
    file.image = canvas.Image();
    for (std::uint32_t sequence = 0; sequence < colours.size(); ++sequence)
        for (std::uint32_t f = 0; f < kFrames; ++f)
            file.frames.push_back({sequence * kFrames + f, 3, sequence});
    return file.Write();
}

} // namespace MagicDrainLocal

MASU_DATAGEN(MagicDrain) {
    const std::string magic = "/Battle/Magic/";
    ctx.Write(magic + "M03_00.mdl", MagicDrainLocal::Vortex(MagicDrainLocal::Abgr(60, 90, 200, 220)));
    ctx.Write(magic + "M03_01.mdl", MagicDrainLocal::Vortex(MagicDrainLocal::Abgr(200, 110, 40, 220)));
    ctx.Write(magic + "M03_02.mdl", MagicDrainLocal::Plate(3000, 10, MagicDrainLocal::Abgr(20, 10, 40, 255)));
    ctx.Write(magic + "M03_00.spranm", MagicDrainLocal::Glows({{220, 200, 255, 255}}));

    ctx.Write(magic + "M10_00.mdl", MagicDrainLocal::Gate(4));
    ctx.Write(magic + "M10_01.mdl", MagicDrainLocal::Spirit(2, 600));
    ctx.Write(magic + "M10_02.mdl", MagicDrainLocal::Plate(500, 6, MagicDrainLocal::Abgr(120, 40, 40, 200)));
    ctx.Write(magic + "M10_03.mdl", MagicDrainLocal::Spirit(1, 400));

    const std::vector<DataGen::Rgba> glows{
        {255, 255, 255, 255}, {200, 200, 255, 255}, {255, 200, 200, 255}, {255, 160, 160, 255}};
    ctx.Write(magic + "M08_00.mdl", MagicDrainLocal::Orb(MagicDrainLocal::Abgr(120, 120, 140, 200)));
    ctx.Write(magic + "M08_01.mdl", MagicDrainLocal::Orb(MagicDrainLocal::Abgr(160, 80, 200, 220)));
    ctx.Write(magic + "M08_00.spranm", MagicDrainLocal::Glows(glows));
    ctx.Write(magic + "M09_00.mdl", MagicDrainLocal::Orb(MagicDrainLocal::Abgr(120, 140, 120, 200)));
    ctx.Write(magic + "M09_01.mdl", MagicDrainLocal::Orb(MagicDrainLocal::Abgr(200, 200, 240, 220)));
    ctx.Write(magic + "M09_00.spranm", MagicDrainLocal::Glows(glows));
}
