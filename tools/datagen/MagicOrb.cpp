// The files of the absorbing defence magics and of the models two stat abilities load:
// - "/Battle/Magic/DM00_00.mdl" (model 266): the orb, three objects that are its colour variants
//   (0 blue, 1 green, 2 red; an effect draws the one it selects);
// - "/Battle/Magic/DM00_00.spranm": the sparks, one looping animation per colour (0 blue, 1 green,
//   2 red), four short frames each;
// - "/Battle/Ability/MAKI_00.mdl" (model 288, a caltrop) and "/Battle/Ability/SP26_00.mdl" (animated
//   model 71, a note with two short motions).
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace MagicOrbLocal {

using namespace DataGen;

constexpr std::array<Rgba, 3> kOrbColours{{{128, 128, 255, 255}, {128, 255, 128, 255}, {255, 128, 128, 255}}};

std::uint32_t Packed(Rgba c, std::uint8_t alpha) {
    return c.r | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) | (std::uint32_t{alpha} << 24);
}

// The orb: a core box per colour variant, each object one variant.
Bytes Orb() {
    ModelWriter w;
    for (const Rgba& c : kOrbColours)
        w.Box(12, 12, 12, Packed(c, 220));
    return w.Finish();
}

// Sparks: sequence c shrinks a disc of colour c over four frames and loops.
Bytes Sparks() {
    constexpr int kCell = 16, kFrames = 4;
    const int pictures = int(kOrbColours.size()) * kFrames;
    Canvas canvas(static_cast<std::uint32_t>(pictures * kCell), kCell);
    SpriteAnimeFile file;
    for (int p = 0; p < pictures; ++p) {
        const Rgba& c = kOrbColours[static_cast<std::size_t>(p / kFrames)];
        const int x = p * kCell;
        canvas.Disc(2 * x + kCell, kCell, 14 - (p % kFrames) * 3, c);
        canvas.Disc(2 * x + kCell, kCell, 5, {255, 255, 255, 255});
    }
    file.image = canvas.Image();
    const float width = static_cast<float>(canvas.Width());
    for (int p = 0; p < pictures; ++p) {
        const float x = static_cast<float>(p * kCell);
        file.parts.push_back({x, 0, kCell, kCell, x / width, 0, (x + kCell) / width, 1});
        file.sprites.push_back({static_cast<std::uint32_t>(p), 0, -1, kCell / 2, kCell / 2});
        file.groups.push_back({static_cast<std::uint32_t>(p)});
    }
    for (std::uint32_t sequence = 0; sequence < kOrbColours.size(); ++sequence)
        for (std::uint32_t f = 0; f < kFrames; ++f)
            file.frames.push_back({sequence * kFrames + f, 3, sequence});
    return file.Write();
}

Bytes Caltrop() {
    ModelWriter w;
    w.Box(10, 3, 10, 0xFF707880u);
    w.Box(2, 8, 2, 0xFFA0A8B0u);
    return w.Finish();
}

// A note: a head and a stem, with two short motions.
Bytes Note() {
    ModelWriter w;
    w.Box(10, 8, 4, 0xFF40C0F0u);
    w.Box(2, 20, 2, 0xFF40C0F0u);
    w.Animate(2, {{0, 0, 0, 1, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 8, -20, 0}});
    return w.Finish();
}

} // namespace MagicOrbLocal

MASU_DATAGEN(MagicOrb) {
    ctx.Write("/Battle/Magic/DM00_00.mdl", MagicOrbLocal::Orb());
    ctx.Write("/Battle/Magic/DM00_00.spranm", MagicOrbLocal::Sparks());
    ctx.Write("/Battle/Ability/MAKI_00.mdl", MagicOrbLocal::Caltrop());
    ctx.Write("/Battle/Ability/SP26_00.mdl", MagicOrbLocal::Note());
}
