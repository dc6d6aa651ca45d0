// The effect sprite set of the Block Bone, "/Field/Effect/EFFECT22_00.spranm": sequence 0 the rock
// the user turns into (a cracked grey boulder), sequence 15 a four-frame sparkle, sequence 13 the
// same sparkle slower (the curse gathering over its target, 32 ticks). The stat-lowering spells use
// the same set: sequence 0 their glow, 1 and 2 the label's backing as it opens and closes, 3-10 the
// labels opening and closing (AT 3 and 4, MG 5 and 6, SP 7 and 8, DF 9 and 10), each one frame of 12
// ticks that ends; Vacuum plays the opening labels and sequence 11, the sparkle's four frames of 4
// ticks, ending. The other item effect sets are written by the units of their own sequences.
#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

namespace {

using namespace DataGen;

constexpr Rgba kRock{150, 140, 130, 255};
constexpr Rgba kRockEdge{90, 84, 78, 255};
constexpr Rgba kLabel{255, 255, 255, 255}; // the glint
constexpr Rgba kSparkle{255, 250, 170, 255};
constexpr Rgba kBacking{40, 30, 70, 255};
// The label colours of AT, MG, SP and DF.
constexpr Rgba kLabels[4] = {{240, 90, 70, 255}, {170, 110, 240, 255}, {90, 210, 120, 255}, {90, 150, 240, 255}};
constexpr float kWidth = 128;
constexpr float kHeight = 64;
constexpr int kStrip = 32;
constexpr std::uint32_t kLabelTime = 12;

// Atlas: the rock 32 x 32 at (0, 0); the sparkle frames 8 x 8 from (32, 0), growing then fading;
// from (0, 32) the label strips, 32 x 8 each: the backing open and closing, then each stat's label
// open and closing.
Bytes BlockBone() {
    Canvas canvas{std::uint32_t(kWidth), std::uint32_t(kHeight)};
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
    for (int strip = 0; strip < 10; ++strip) {
        const int left = kStrip * (strip % 4);
        const int top = 32 + 8 * (strip / 4);
        const Rgba colour = strip < 2 ? kBacking : kLabels[(strip - 2) / 2];
        const int inset = strip % 2 == 0 ? 0 : 4; // the closing strip is narrower
        canvas.Fill(left + inset, top + 1, kStrip - 2 * inset, 6, colour);
    }
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    f.image = ImageDescriptor(kRgba8, std::uint16_t(canvas.Width()), std::uint16_t(canvas.Height()),
                              canvas.Pixels());
    f.parts.push_back({0, 0, 32, 32, 0, 0, 32 / kWidth, 32 / kHeight});
    for (int frame = 0; frame < 4; ++frame) {
        const float left = float(32 + 8 * frame);
        f.parts.push_back({left, 0, 8, 8, left / kWidth, 0, (left + 8) / kWidth, 8 / kHeight});
    }
    for (int strip = 0; strip < 10; ++strip) {
        const float left = float(kStrip * (strip % 4));
        const float top = float(32 + 8 * (strip / 4));
        f.parts.push_back({left, top, float(kStrip), 8, left / kWidth, top / kHeight, (left + float(kStrip)) / kWidth,
                           (top + 8) / kHeight});
    }
    f.sprites.push_back({0, 0, -1, 16, 16});
    for (std::uint32_t frame = 0; frame < 4; ++frame)
        f.sprites.push_back({1 + frame, 0, -1, 4, 4});
    for (std::uint32_t strip = 0; strip < 10; ++strip)
        f.sprites.push_back({5 + strip, 0, -1, kStrip / 2, 4});
    for (std::uint32_t s = 0; s < 15; ++s)
        f.groups.push_back({s});
    f.frames.push_back({0, 30, 0});
    for (std::uint32_t frame = 0; frame < 4; ++frame)
        f.frames.push_back({1 + frame, 8, 13});
    for (std::uint32_t frame = 0; frame < 4; ++frame)
        f.frames.push_back({1 + frame, 4, 15});
    for (std::uint32_t strip = 0; strip < 10; ++strip)
        f.frames.push_back({5 + strip, kLabelTime, 1 + strip});
    for (std::uint32_t frame = 0; frame < 4; ++frame)
        f.frames.push_back({1 + frame, 4, 11});
    return f.Write();
}

} // namespace

MASU_DATAGEN(ItemEffects) {
    ctx.Write("/Field/Effect/EFFECT22_00.spranm", BlockBone());
}
