// The effect sprite set of the Block Bone, "/Field/Effect/EFFECT22_00.spranm": sequence 0 the rock
// the user turns into (a cracked grey boulder), sequence 15 a four-frame sparkle, sequence 13 the
// same sparkle slower (the curse gathering over its target, 32 ticks). The field spells that share
// the set (the stat-lowering spells, Vacuum) play sequences 1-11: the sparkle's four frames, 4 ticks
// each, ending. The other item effect sets are written by the units of their own sequences.
#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

namespace {

using namespace DataGen;

constexpr Rgba kRock{150, 140, 130, 255};
constexpr Rgba kRockEdge{90, 84, 78, 255};
constexpr Rgba kLabel{255, 255, 255, 255}; // the glint
constexpr Rgba kSparkle{255, 250, 170, 255};

// Atlas: the rock 32 x 32 at (0, 0); the sparkle frames 8 x 8 from (32, 0), growing then fading.
Bytes BlockBone() {
    Canvas canvas(64, 32);
    canvas.Disc(32, 34, 30, kRockEdge);
    canvas.Disc(32, 34, 26, kRock);
    canvas.Fill(10, 12, 6, 2, kRockEdge); // cracks
    canvas.Fill(15, 13, 2, 6, kRockEdge);
    canvas.Fill(19, 20, 5, 2, kRockEdge);
    canvas.Fill(8, 8, 4, 2, kLabel); // a glint
    const int arms[4] = {1, 2, 3, 2};
    for (int frame = 0; frame < 4; ++frame) {
        const int left = 32 + 8 * frame;
        canvas.Fill(left + 4 - arms[frame], 3, 2 * arms[frame], 2, kSparkle);
        canvas.Fill(left + 3, 4 - arms[frame], 2, 2 * arms[frame], kSparkle);
    }
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kRgba8, std::uint16_t(canvas.Width()), std::uint16_t(canvas.Height()),
                              canvas.Pixels());
    f.parts.push_back({0, 0, 32, 32, 0, 0, 0.5f, 1});
    for (int frame = 0; frame < 4; ++frame) {
        const float left = float(32 + 8 * frame);
        f.parts.push_back({left, 0, 8, 8, left / 64, 0, (left + 8) / 64, 0.25f});
    }
    f.sprites.push_back({0, 0, -1, 16, 16});
    for (std::uint32_t frame = 0; frame < 4; ++frame)
        f.sprites.push_back({1 + frame, 0, -1, 4, 4});
    for (std::uint32_t s = 0; s < 5; ++s)
        f.groups.push_back({s});
    f.frames.push_back({0, 30, 0});
    for (std::uint32_t frame = 0; frame < 4; ++frame)
        f.frames.push_back({1 + frame, 8, 13});
    for (std::uint32_t frame = 0; frame < 4; ++frame)
        f.frames.push_back({1 + frame, 4, 15});
    for (const std::uint32_t sequence : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u})
        for (std::uint32_t frame = 0; frame < 4; ++frame)
            f.frames.push_back({1 + frame, 4, sequence});
    return f.Write();
}

} // namespace

MASU_DATAGEN(ItemEffects) {
    ctx.Write("/Field/Effect/EFFECT22_00.spranm", BlockBone());
}
