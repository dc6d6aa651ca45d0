// The files of the status-giving abilities in "/Battle/Ability":
// - "SP22_00.mdl" (animated model 68): Charm's heart, one looping motion;
// - "SP25_00.mdl" (animated model 70): Fear's horror, two motions (the second played once); its
//   first node carries the ring; "SP25_00.spranm": sequence 0 the ring's sprite, 1 the centre;
// - "SP12_00.spranm": Poison's sequence 0, the drop (played once and held on its last frame), and
//   sequence 1, the burst (looping);
// - "SP24_00.mdl" (animated model 69): Roar's model, two motions; "SP24_00.spranm": sequence 0,
//   played once;
// - "SP15_00.mdl" and "SP15_01.mdl" (animated models 66 and 67): Petrify's stone and its overlay,
//   eleven motions each (the overlay's chain then starts at battle animation 58).
// Every motion and sequence ends after a few frames.
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace StatusAbilitiesLocal {

using namespace DataGen;

// A model of boxes (width, height, depth, ABGR colour) stacked upwards, with `motions` motions.
Bytes Figure(const std::vector<std::array<float, 3>>& boxes, std::uint32_t colour, int motions) {
    ModelWriter w;
    std::vector<Coord> places;
    float y = 0.0f;
    for (const auto& b : boxes) {
        w.Box(b[0], b[1], b[2], colour);
        places.push_back({0, 0, 0, 1, 1, 1, 0, y - b[1] * 0.5f, 0});
        y = 0.0f - b[1] * 0.5f;
    }
    w.Animate(motions, places);
    return w.Finish();
}

// Sprites: `sequences` sequences of `frames` frames each, a disc of the sequence's colour that
// grows frame by frame.
Bytes Discs(const std::vector<Rgba>& colours, int frames) {
    constexpr int kCell = 32;
    const int sequences = int(colours.size());
    Canvas canvas(std::uint32_t(kCell * frames * sequences), kCell);
    SpriteAnimeFile file;
    const float width = float(canvas.Width()), height = float(canvas.Height());
    for (int s = 0; s < sequences; ++s)
        for (int f = 0; f < frames; ++f) {
            const int p = s * frames + f, x = p * kCell;
            canvas.Disc(2 * x + kCell, kCell, 10 + f * 5, colours[std::size_t(s)]);
            const float fx = float(x);
            file.parts.push_back({fx, 0, float(kCell), float(kCell), fx / width, 0,
                                  (fx + float(kCell)) / width, float(kCell) / height});
            file.sprites.push_back({std::uint32_t(p), 0, -1, kCell / 2, kCell / 2});
            file.groups.push_back({std::uint32_t(p)});
            file.frames.push_back({std::uint32_t(p), 4, std::uint32_t(s)});
        }
    file.image = canvas.Image();
    return file.Write();
}

} // namespace StatusAbilitiesLocal

MASU_DATAGEN(StatusAbilities) {
    const std::string folder = "/Battle/Ability/";
    ctx.Write(folder + "SP22_00.mdl", StatusAbilitiesLocal::Figure({{40, 36, 12}}, 0xE08040FFu, 1));
    ctx.Write(folder + "SP25_00.mdl",
              StatusAbilitiesLocal::Figure({{80, 120, 40}, {50, 50, 50}}, 0xE0202060u, 2));
    ctx.Write(folder + "SP25_00.spranm",
              StatusAbilitiesLocal::Discs({{255, 40, 40, 200}, {120, 0, 0, 220}}, 4));
    ctx.Write(folder + "SP12_00.spranm",
              StatusAbilitiesLocal::Discs({{200, 60, 220, 230}, {240, 120, 255, 200}}, 4));
    ctx.Write(folder + "SP24_00.mdl", StatusAbilitiesLocal::Figure({{200, 200, 20}}, 0x8060E060u, 2));
    ctx.Write(folder + "SP24_00.spranm", StatusAbilitiesLocal::Discs({{120, 255, 120, 200}}, 5));
    ctx.Write(folder + "SP15_00.mdl",
              StatusAbilitiesLocal::Figure({{160, 40, 160}, {120, 200, 120}}, 0xFF8090A0u, 11));
    ctx.Write(folder + "SP15_01.mdl", StatusAbilitiesLocal::Figure({{170, 240, 170}}, 0x80C0C8D0u, 11));
}
