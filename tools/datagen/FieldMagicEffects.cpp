// The placeholder effect sets of the field spells, under "/Field/Effect/" and "/Field/Player/".
// Each sequence a spell plays is a short burst of coloured discs that grows and fades; none loops
// by itself (a sprite loops only when its draw word asks), so every sequence a spell waits for ends.
//
// Files, sequences and frames (every frame 4 ticks, except where a sprite must live while it flies:
// those frames last longer, as given):
//   EFFECT33_00 (Magma)              0-5                     5 frames each; 0 and 1 (the fireballs)
//                                                            32 ticks, 2 and 3 (embers) 16, 4 (the
//                                                            great fireball) 64
//   EFFECT41_00 (Quake)              0, 1, 4, 6, 8-10, 12    5 frames each
//   EFFECT21_00 .. EFFECT21_05 (Volt DX bolts)  0           5 frames
//   EFFECT37_00 (bombs, mirrors)     0-6                     5 frames each; 3-6 (the bomb, its
//                                                            glow and trail) 16 ticks
//   EFFECT37_01                      0                       5 frames
//   EFFECT37_02, EFFECT37_03 (mirrors)  0-2                  5 frames each
//   EFFECT05_00 (Nitroglycerin, Puppeteer)  0-2               5 frames each
//   EFFECT42_00 (the guardian; the assaults)  0-3, 5, 6, 8-11, 12-14  5 frames each; the assault
//                                    burst's CRandom draws follow which of its sprites exist, and
//                                    those leave by their height alone, so these lengths change
//                                    only the picture
//   PL_DMG_00, PL_DMG_01 (a player hit by Magma, by Volt)  0-8, one per character type  5 frames each
// The sets of the other spells, 5 frames each unless a spell's own line below says otherwise:
//   EFFECT06_00 (Cobra Strike)       0-5
//   EFFECT07_00 (Time Out, Sleepy Time)  0-2; sequence 1 (a sheep's dust trail, 20 ticks) decides
//                                    how often Sleepy Time redraws a trail's jitter
//   EFFECT08_00 (Sore Feet, Purse Cutter; Seal and the grudge from the language folders)
//                                    0-11, 13, 14 in the data folder; 0-3, 8-11, 13, 14 in each
//                                    language folder
//   EFFECT09_00, EFFECT09_01 (Transfer, Telekinesis, Mix-up)  0-2, 5, 7; 2-4
//   EFFECT23_00, EFFECT23_01 (Fraidy Cat, Haunt, the ghost grudge)  0-4; 0-1 (EFFECT23_01 is written
//                                    with the Gold Bug's sequences by ItemEffects). Sequence 3 of
//                                    EFFECT23_00 (a spark, 20 ticks) decides how many sparks Fraidy
//                                    Cat places in its 40 frames (20), each two draws
//   EFFECT25_00 .. EFFECT25_02 (Beast Tamer, the blocking item, the Heaven Horn)  0, 1, 3, 5, 7, 9;
//                                    0-3; 0-2, 4. The Heaven Horn shows sequence 0 as its angel and
//                                    the others as the sparkles of its light; 7 and 9 fly in to the
//                                    piece, 10 ticks a frame
//   EFFECT30_00 (C'mere!)            0, 1, 4
//   EFFECT36_00 (Sozzle)             0-7
//   EFFECT40_00 (the missile grudge) 0, 2-14 in the data folder; 9-14 in each language folder
//   EFFECT46_00 (the darkness grudge)  0-6, 8, 9; Mad Mirage's ghost (3) shows for its 5 frames (20
//                                    ticks) and then frees its place, so it decides how often the
//                                    ghosts' position draws are made
//   EFFECT04_00 (the Rugged Rock)    0
//   EFFECT31_00, EFFECT31_01 (Mystery; both also in each language folder)  0-12; 0-7, 10-13.
//                                    Mystery waits for sequences 10 and 12 of EFFECT31_00
//   EFFECT31_02                      0
#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include "Languages.h"

#include <map>
#include <string>
#include <vector>

namespace FieldMagicEffectsLocal {

using namespace DataGen;

constexpr int kCell = 32;
constexpr int kFrames = 5;
constexpr std::uint32_t kFrameTime = 4;

// A set of the given sequence numbers, each kFrames cells of a burst in colour, a little
// different per sequence so that they can be told apart.
Bytes Burst(const std::vector<std::uint32_t>& sequences, Rgba colour,
            const std::map<std::uint32_t, std::uint32_t>& longer = {}) {
    constexpr std::uint32_t kWidth = 256;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (std::size_t s = 0; s < sequences.size(); ++s)
        for (int i = 0; i < kFrames; ++i)
            places.push_back(atlas.Place(kCell, kCell));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(kWidth, height);
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale;
    std::uint32_t index = 0;
    for (std::size_t s = 0; s < sequences.size(); ++s)
        for (int i = 0; i < kFrames; ++i) {
            const auto [left, top] = places[index];
            const int fade = 40 * i;
            const Rgba c{std::uint8_t(colour.r > fade ? colour.r - fade : 0),
                         std::uint8_t(colour.g > fade ? colour.g - fade : 0),
                         std::uint8_t(colour.b > fade ? colour.b - fade : 0), 255};
            const int radius = 8 + 5 * i + int(s % 3) * 2;
            canvas.Disc(2 * left + kCell, 2 * top + kCell, radius, c);
            canvas.Disc(2 * left + kCell, 2 * top + kCell, radius / 2, Rgba{255, 255, 255, 255});
            f.sprites.push_back({index, 0, -1, kCell / 2, kCell});
            f.groups.push_back({index});
            const auto time = longer.find(sequences[s]);
            f.frames.push_back({index, time == longer.end() ? kFrameTime : time->second, sequences[s]});
            ++index;
        }
    f.image = ImageDescriptor(kRgba8, std::uint16_t(canvas.Width()), std::uint16_t(canvas.Height()),
                              canvas.Pixels());
    f.parts = atlas.Parts(height);
    return f.Write();
}

std::vector<std::uint32_t> Range(std::uint32_t first, std::uint32_t last) {
    std::vector<std::uint32_t> r;
    for (std::uint32_t s = first; s <= last; ++s)
        r.push_back(s);
    return r;
}

} // namespace FieldMagicEffectsLocal

MASU_DATAGEN(FieldMagicEffects) {
    const std::string effect = "/Field/Effect/";
    ctx.Write(effect + "EFFECT33_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 5), {250, 110, 30, 255},
                                            {{0, 32}, {1, 32}, {2, 16}, {3, 16}, {4, 64}}));
    ctx.Write(effect + "EFFECT41_00.spranm",
              FieldMagicEffectsLocal::Burst({0, 1, 4, 6, 8, 9, 10, 12}, {170, 120, 70, 255}));
    for (int k = 0; k <= 5; ++k)
        ctx.Write(effect + "EFFECT21_0" + std::to_string(k) + ".spranm",
                  FieldMagicEffectsLocal::Burst({0}, {250, 240, std::uint8_t(90 + 20 * k), 255}));
    ctx.Write(effect + "EFFECT37_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 6), {240, 240, 200, 255},
                                            {{3, 16}, {4, 16}, {5, 16}, {6, 16}}));
    ctx.Write(effect + "EFFECT37_01.spranm", FieldMagicEffectsLocal::Burst({0}, {250, 200, 80, 255}));
    ctx.Write(effect + "EFFECT37_02.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 2), {150, 220, 250, 255}));
    ctx.Write(effect + "EFFECT37_03.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 2), {190, 250, 250, 255}));
    ctx.Write(effect + "EFFECT05_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 2), {255, 160, 40, 255}));
    ctx.Write(
        effect + "EFFECT42_00.spranm",
        FieldMagicEffectsLocal::Burst({0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14}, {200, 90, 230, 255}));
    ctx.Write("/Field/Player/PL_DMG_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 8), {240, 80, 40, 255}));
    ctx.Write("/Field/Player/PL_DMG_01.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 8), {250, 250, 120, 255}));
    ctx.Write(effect + "EFFECT06_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 5), {120, 200, 60, 255}));
    ctx.Write(effect + "EFFECT07_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 2), {140, 140, 250, 255}));
    ctx.Write(
        effect + "EFFECT08_00.spranm",
        FieldMagicEffectsLocal::Burst({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}, {230, 200, 120, 255}));
    ctx.Write(effect + "EFFECT09_00.spranm",
              FieldMagicEffectsLocal::Burst({0, 1, 2, 5, 7}, {200, 120, 250, 255}));
    ctx.Write(effect + "EFFECT09_01.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(2, 4), {160, 100, 230, 255}));
    ctx.Write(effect + "EFFECT23_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 4), {220, 220, 240, 255}));
    ctx.Write(effect + "EFFECT25_00.spranm",
              FieldMagicEffectsLocal::Burst({0, 1, 3, 5, 7, 9}, {120, 220, 120, 255}, {{7, 10}, {9, 10}}));
    ctx.Write(effect + "EFFECT25_01.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 3), {100, 200, 160, 255}));
    ctx.Write(effect + "EFFECT25_02.spranm",
              FieldMagicEffectsLocal::Burst({0, 1, 2, 4}, {80, 180, 200, 255}));
    ctx.Write(effect + "EFFECT30_00.spranm", FieldMagicEffectsLocal::Burst({0, 1, 4}, {250, 210, 150, 255}));
    ctx.Write(effect + "EFFECT36_00.spranm",
              FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 7), {250, 150, 200, 255}));
    ctx.Write(
        effect + "EFFECT40_00.spranm",
        FieldMagicEffectsLocal::Burst({0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {200, 60, 60, 255}));
    ctx.Write(effect + "EFFECT46_00.spranm",
              FieldMagicEffectsLocal::Burst({0, 1, 2, 3, 4, 5, 6, 8, 9}, {90, 60, 120, 255}));
    ctx.Write(effect + "EFFECT04_00.spranm", FieldMagicEffectsLocal::Burst({0}, {150, 130, 110, 255}));
    const DataGen::Bytes mystery =
        FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(0, 12), {230, 120, 250, 255});
    const DataGen::Bytes mysterySymbols =
        FieldMagicEffectsLocal::Burst({0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13}, {250, 230, 90, 255});
    ctx.Write(effect + "EFFECT31_00.spranm", mystery);
    ctx.Write(effect + "EFFECT31_01.spranm", mysterySymbols);
    ctx.Write(effect + "EFFECT31_02.spranm", FieldMagicEffectsLocal::Burst({0}, {250, 180, 220, 255}));
    for (const DataGen::Language& language : DataGen::kLanguages) {
        if (*language.folder == '\0') continue;
        ctx.Write(effect + language.folder + "EFFECT08_00.spranm",
                  FieldMagicEffectsLocal::Burst({0, 1, 2, 3, 8, 9, 10, 11, 13, 14}, {230, 200, 120, 255}));
        ctx.Write(effect + language.folder + "EFFECT40_00.spranm",
                  FieldMagicEffectsLocal::Burst(FieldMagicEffectsLocal::Range(9, 14), {200, 60, 60, 255}));
        ctx.Write(effect + language.folder + "EFFECT31_00.spranm", mystery);
        ctx.Write(effect + language.folder + "EFFECT31_01.spranm", mysterySymbols);
    }
}
