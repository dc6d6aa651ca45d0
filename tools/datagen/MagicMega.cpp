// The files of the three grand spells in "/Battle/Magic":
// - Mega Meteor: "MM00_00.mdl" (model 278, the tilted surface), "MM00_01.mdl" (model 279, part 0 the
//   asteroid, part 1 its shell), "MM00_02.mdl" (animated model 46, the burst: one short motion),
//   "MM00_03.mdl" (animated model 47, a small meteor: object 0 its glow, object 1 the rock; one
//   motion), "MM00_04.mdl" (model 280, the starry backdrop), "MM00_05.mdl" (model 281, the crater)
//   and "MM00_00.spranm" (the crater's fire, sequence 0 looping);
// - Mega Freeze: "MM01_00.mdl" (model 282, the backdrop: parts 0, 1 and 2), "MM01B_00.mdl"
//   (animated model 48, the Ice Dragon: seven objects, object 6 its head at the mouth, six
//   motions), "MM01B_01.mdl" (animated model 49, the block: object 0 its frame, object 1 the ice that
//   shatters; two motions) and "MM01B_02.mdl" (animated model 50, the flare: one motion);
// - Mega Plasma: "MM02_00.mdl" (animated model 51, the impact: two motions), "MM02_01.mdl" ...
//   "MM02_03.mdl" and "MM02_05.mdl" (animated models 52-55: the burst, the ring, the bolt and the
//   column, one motion each), "MM02_04.mdl" (model 283, a storm cloud) and "MM02_00.spranm"
//   (sequence 0 a spark, 1 the glare; both play once).
// Every motion is a few short key frames, so a motion played once ends within a few frames.
#include "Canvas.h"
#include "DataGen.h"
#include "ModelWriter.h"
#include "SpriteAnimeWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MagicMegaLocal {

using namespace DataGen;

// Colours are packed red in the low byte, alpha in the high byte.
constexpr std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

constexpr Coord kRoot{0, 0, 0, 1, 1, 1, 0, 0, 0};

// One box per colour, the objects of a model without nodes.
Bytes Boxes(const std::vector<std::array<float, 3>>& sizes, const std::vector<std::uint32_t>& colours) {
    ModelWriter w;
    for (std::size_t k = 0; k < sizes.size(); ++k)
        w.Box(sizes[k][0], sizes[k][1], sizes[k][2], colours[k]);
    return w.Finish();
}

// An animated model of boxes at the given places (node k + 1 drives object k) with `motions`
// motions.
Bytes Animated(const std::vector<std::array<float, 3>>& sizes, const std::vector<std::uint32_t>& colours,
               const std::vector<Coord>& places, int motions) {
    ModelWriter w;
    for (std::size_t k = 0; k < sizes.size(); ++k)
        w.Box(sizes[k][0], sizes[k][1], sizes[k][2], colours[k]);
    w.Animate(motions, places);
    return w.Finish();
}

// One sequence a colour, `frames` frames each: a disc of that colour that grows and fades (the
// player's flags decide whether it loops).
Bytes Discs(const std::vector<Rgba>& colours, int frames) {
    constexpr int kCell = 32;
    const int pictures = int(colours.size()) * frames;
    Canvas canvas(std::uint32_t(pictures * kCell), kCell);
    SpriteAnimeFile file;
    const float width = float(canvas.Width());
    for (int p = 0; p < pictures; ++p) {
        const Rgba c = colours[std::size_t(p / frames)];
        const int step = p % frames;
        const int x = p * kCell;
        canvas.Disc(2 * x + kCell, kCell, 12 + step * 4, {c.r, c.g, c.b, std::uint8_t(c.a - step * 40)});
        canvas.Disc(2 * x + kCell, kCell, 6, {255, 255, 255, 255});
        const float fx = float(x);
        file.parts.push_back(
            {fx, 0, float(kCell), float(kCell), fx / width, 0, (fx + float(kCell)) / width, 1});
        file.sprites.push_back({std::uint32_t(p), 0, -1, kCell / 2, kCell / 2});
        file.groups.push_back({std::uint32_t(p)});
        file.frames.push_back({std::uint32_t(p), 3, std::uint32_t(p / frames)});
    }
    file.image = canvas.Image();
    return file.Write();
}

// The Ice Dragon: a body, four neck pieces rising toward the caster's opponent, a tail, and the
// head (object 6) at the mouth, high up and forward.
Bytes Dragon() {
    const std::uint32_t ice = Pack(150, 200, 255, 255), pale = Pack(210, 235, 255, 255);
    std::vector<std::array<float, 3>> sizes{{220, 160, 160}, {70, 70, 70},  {65, 65, 65}, {60, 60, 60},
                                            {55, 55, 55},    {60, 40, 180}, {110, 70, 80}};
    std::vector<std::uint32_t> colours{ice, ice, ice, ice, ice, pale, pale};
    std::vector<Coord> places{{0, 0, 0, 1, 1, 1, 0, -300, 0},  {0, 0, 0, 1, 1, 1, 0, -220, 0},
                              {0, 0, 0, 1, 1, 1, 0, -380, 0},  {0, 0, 0, 1, 1, 1, 40, -540, 0},
                              {0, 0, 0, 1, 1, 1, 90, -690, 0}, {0, 0, 0, 1, 1, 1, -200, 60, 0},
                              {0, 0, 0, 1, 1, 1, 180, -800, 0}};
    return Animated(sizes, colours, places, 6);
}

} // namespace MagicMegaLocal

MASU_DATAGEN(MagicMega) {
    const std::string magic = "/Battle/Magic/";
    const std::uint32_t rock = MagicMegaLocal::Pack(120, 90, 70, 255),
                        fire = MagicMegaLocal::Pack(255, 140, 40, 160);

    // Mega Meteor.
    ctx.Write(magic + "MM00_00.mdl",
              MagicMegaLocal::Boxes({{2000, 20, 2000}}, {MagicMegaLocal::Pack(110, 80, 60, 255)}));
    ctx.Write(magic + "MM00_01.mdl", MagicMegaLocal::Boxes({{600, 600, 600}, {650, 650, 650}},
                                                           {rock, MagicMegaLocal::Pack(255, 90, 40, 110)}));
    ctx.Write(magic + "MM00_02.mdl",
              MagicMegaLocal::Animated({{300, 300, 300}}, {MagicMegaLocal::Pack(255, 200, 80, 200)},
                                       {MagicMegaLocal::kRoot}, 1));
    ctx.Write(magic + "MM00_03.mdl",
              MagicMegaLocal::Animated({{60, 60, 60}, {40, 40, 40}}, {fire, rock},
                                       {MagicMegaLocal::kRoot, {0, 0, 0, 1, 1, 1, 0, 0, 0}}, 1));
    ctx.Write(magic + "MM00_04.mdl",
              MagicMegaLocal::Boxes({{8000, 8000, 20}}, {MagicMegaLocal::Pack(20, 20, 60, 255)}));
    ctx.Write(magic + "MM00_05.mdl",
              MagicMegaLocal::Boxes({{200, 2, 200}}, {MagicMegaLocal::Pack(50, 30, 20, 230)}));
    ctx.Write(magic + "MM00_00.spranm", MagicMegaLocal::Discs({{255, 150, 40, 240}}, 4));

    // Mega Freeze.
    ctx.Write(magic + "MM01_00.mdl",
              MagicMegaLocal::Boxes({{6000, 3000, 20}, {5000, 10, 5000}, {7000, 2500, 30}},
                                    {MagicMegaLocal::Pack(80, 110, 170, 255),
                                     MagicMegaLocal::Pack(200, 220, 255, 255),
                                     MagicMegaLocal::Pack(40, 60, 120, 255)}));
    ctx.Write(magic + "MM01B_00.mdl", MagicMegaLocal::Dragon());
    ctx.Write(magic + "MM01B_01.mdl",
              MagicMegaLocal::Animated(
                  {{180, 10, 180}, {160, 240, 160}},
                  {MagicMegaLocal::Pack(200, 230, 255, 200), MagicMegaLocal::Pack(160, 210, 255, 220)},
                  {{0, 0, 0, 1, 1, 1, 0, -5, 0}, {0, 0, 0, 1, 1, 1, 0, -240, 0}}, 2));
    ctx.Write(magic + "MM01B_02.mdl",
              MagicMegaLocal::Animated({{260, 260, 260}}, {MagicMegaLocal::Pack(230, 245, 255, 160)},
                                       {MagicMegaLocal::kRoot}, 1));

    // Mega Plasma.
    const std::uint32_t bolt = MagicMegaLocal::Pack(210, 225, 255, 230);
    ctx.Write(magic + "MM02_00.mdl",
              MagicMegaLocal::Animated({{120, 40, 120}}, {bolt}, {{0, 0, 0, 1, 1, 1, 0, -40, 0}}, 2));
    ctx.Write(magic + "MM02_01.mdl",
              MagicMegaLocal::Animated({{20, 20, 160}}, {bolt}, {{0, 0, 0, 1, 1, 1, 0, -60, 160}}, 1));
    ctx.Write(magic + "MM02_02.mdl",
              MagicMegaLocal::Animated({{15, 15, 120}}, {bolt}, {{0, 0, 0, 1, 1, 1, 0, -10, 120}}, 1));
    ctx.Write(magic + "MM02_03.mdl",
              MagicMegaLocal::Animated({{25, 1000, 25}}, {bolt}, {{0, 0, 0, 1, 1, 1, 0, -1000, 0}}, 1));
    ctx.Write(magic + "MM02_04.mdl",
              MagicMegaLocal::Boxes({{600, 80, 600}}, {MagicMegaLocal::Pack(50, 50, 70, 210)}));
    ctx.Write(magic + "MM02_05.mdl",
              MagicMegaLocal::Animated({{80, 1000, 80}}, {MagicMegaLocal::Pack(180, 200, 255, 180)},
                                       {MagicMegaLocal::kRoot}, 1));
    ctx.Write(magic + "MM02_00.spranm",
              MagicMegaLocal::Discs({{200, 220, 255, 255}, {255, 255, 255, 200}}, 3));
}
