// The field items' effect sets under "/Field/Effect/". Every sequence an item scene waits for plays
// once and ends; the sequences that loop are those whose sprites the scenes hide or move away.
//
// "EFFECT22_00.spranm" the Block Bone: sequence 0 the rock the user turns into (a cracked grey
// boulder), sequence 15 a four-frame sparkle, sequence 13 the same sparkle slower (the curse
// gathering over its target, 32 ticks). The stat-lowering spells use the same set: sequence 0 their
// glow, 1 and 2 the label's backing as it opens and closes, 3-10 the labels opening and closing (AT
// 3 and 4, MG 5 and 6, SP 7 and 8, DF 9 and 10), each one frame of 12 ticks that ends; Vacuum plays
// the opening labels and sequence 11, the sparkle's four frames of 4 ticks, ending.
//
// The sets of the Potion, the Elixir, the crystals, the Gold Bug, the Grab Robots, the White Arrow
// and the Field Warp (ticks are frames of the board; a sprite that flies lives as long as its
// flight takes):
//   EFFECT03_00   0 the Potion's green glow (140 ticks, so it outlasts the scene's 120 frames), 1 the
//                 haze that sinks with a piece Vanish melts (shown looping)
//   EFFECT28_03   the Elixir: 0 a ring (32), 1 the glow (looping), 2 a burst (30), 3 and 6 sparks
//                 (100, longer than any flight to the view's edge), 5 and 8 twinkles (24)
//   EFFECT26_00 .. EFFECT26_03, EFFECT13_00 .. EFFECT13_03   a crystal each (0, 1, 2, 3; 4, 5, 6 and
//                 the Multi Crystal's "?"): 0 it appears (24), 1 it flashes (18), 2 its number (45)
//   EFFECT23_01   0 and 1 the ghosts' pale bursts of Fraidy Cat and Haunt (5 frames of 4 ticks);
//                 the Gold Bug: 2 the insect rising (60, held at its end), 3 the insect glittering
//                 away (60; it decides how long the glitter lasts), 4 a glitter (20)
//   EFFECT34_00, EFFECT35_00   the Grab Robot and the Grab Robot G: 0 the robot appears (32, held),
//                 1 it comes back with the loot (looping), 2 it flies (looping), 3 it poses (30, held)
//   EFFECT24_00   the White Arrow: 5 the arrow (looping), 6 the bow drawn (24, held), 7 the shot's
//                 flash (18), 8 a trail mark (12), 9 the light Raruzez comes out of (looping)
//   EFFECT38_00, EFFECT39_00   the Field Warp: 0 and 2 sparkles (looping; they rise away), 4-7 the
//                 characters of four types (one frame, held), 8 the last flash (24), 9 the piece
//                 melting away (30), 10 and 11 the burst's sparks (80, longer than their flight)
#include "Canvas.h"
#include "DataGen.h"
#include "EffectCells.h"
#include "Lettering.h"
#include "SpriteAnimeWriter.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ItemEffectsLocal {

using namespace DataGen;

constexpr Rgba kRock{150, 140, 130, 255};
constexpr Rgba kRockEdge{90, 84, 78, 255};
constexpr Rgba kLabel{255, 255, 255, 255}; // the glint
constexpr Rgba kSparkle{255, 250, 170, 255};
constexpr Rgba kBacking{40, 30, 70, 255};
// The label colours of AT, MG, SP and DF.
constexpr Rgba kLabels[4] = {
    {240, 90, 70, 255}, {170, 110, 240, 255}, {90, 210, 120, 255}, {90, 150, 240, 255}};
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
        f.parts.push_back({left, top, float(kStrip), 8, left / kWidth, top / kHeight,
                           (left + float(kStrip)) / kWidth, (top + 8) / kHeight});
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

// ---- the sets of the item scenes ----

Rgba Faded(Rgba c, int alpha) {
    return {c.r, c.g, c.b, std::uint8_t(alpha)};
}

// A disc of radius r (pixels) with a paler halo, centred in the cell.
Cell Glow(int size, int r, Rgba colour, std::uint32_t time) {
    return {size,
            [size, r, colour](Canvas& c, int l, int t) {
                c.Disc(2 * l + size, 2 * t + size, 2 * r + 6, Faded(colour, 110));
                c.Disc(2 * l + size, 2 * t + size, 2 * r, colour);
            },
            time};
}

// A ring of radius r and the given thickness.
Cell Ring(int size, int r, int thickness, Rgba colour, std::uint32_t time) {
    return {size,
            [size, r, thickness, colour](Canvas& c, int l, int t) {
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
                        const int d2 = dx * dx + dy * dy;
                        if (d2 <= 4 * r * r && d2 >= 4 * (r - thickness) * (r - thickness))
                            c.Put(l + x, t + y, colour);
                    }
            },
            time};
}

// A four-armed sparkle of arm length a.
Cell Sparkle(int size, int a, Rgba colour, std::uint32_t time) {
    return {size,
            [size, a, colour](Canvas& c, int l, int t) {
                const int m = size / 2;
                c.Fill(l + m - a, t + m - 1, 2 * a, 2, colour);
                c.Fill(l + m - 1, t + m - a, 2, 2 * a, colour);
                c.Fill(l + m - 1, t + m - 1, 2, 2, Rgba{255, 255, 255, 255});
            },
            time};
}

std::vector<Cell> Repeat(const Cell& cell, int frames) {
    return std::vector<Cell>(std::size_t(frames), cell);
}

// Horizontal bands that shift a little frame by frame: the haze that sinks with a vanishing piece.
Cell Haze(int shift) {
    static constexpr Rgba kHaze{190, 170, 255, 200};
    static constexpr Rgba kHazeLine{240, 230, 255, 255};
    return {32,
            [shift](Canvas& c, int l, int t) {
                for (int band = 0; band < 5; ++band) {
                    const int y = t + 4 + 6 * band + (band + shift) % 2;
                    c.Fill(l + 4 + (shift + band) % 3, y, 24, 2, band % 2 == 0 ? kHazeLine : kHaze);
                }
            },
            6};
}

// The Potion: a green glow that swells and fades; and Vanish's haze.
Bytes Potion() {
    constexpr Rgba kGreen{120, 240, 140, 255};
    std::vector<Cell> glow;
    for (int k = 0; k < 14; ++k)
        glow.push_back(Glow(32, 6 + (k < 7 ? k : 14 - k), Faded(kGreen, 255 - 8 * k), 10));
    return SetOf({{0, glow}, {1, {Haze(0), Haze(1), Haze(2), Haze(3)}}});
}

// The Elixir's golden light.
Bytes Elixir() {
    constexpr Rgba kGold{255, 220, 110, 255};
    constexpr Rgba kWhite{255, 255, 240, 255};
    return SetOf({
        {0,
         {Ring(48, 8, 3, kGold, 8), Ring(48, 13, 3, kGold, 8), Ring(48, 18, 3, kGold, 8),
          Ring(48, 22, 2, kWhite, 8)}},
        {1, {Glow(48, 14, kGold, 10), Glow(48, 16, kWhite, 10)}},
        {2,
         {Glow(48, 8, kWhite, 6), Glow(48, 14, kWhite, 6), Glow(48, 19, kGold, 6), Glow(48, 21, kGold, 6),
          Ring(48, 22, 2, kGold, 6)}},
        {3, Repeat(Sparkle(16, 5, kGold, 25), 4)},
        {5,
         {Sparkle(16, 2, kWhite, 6), Sparkle(16, 4, kWhite, 6), Sparkle(16, 3, kGold, 6),
          Sparkle(16, 1, kGold, 6)}},
        {6, Repeat(Sparkle(16, 6, kWhite, 25), 4)},
        {8,
         {Sparkle(16, 3, kGold, 6), Sparkle(16, 5, kGold, 6), Sparkle(16, 3, kWhite, 6),
          Sparkle(16, 1, kWhite, 6)}},
    });
}

// A crystal of the value: a blue gem, its flash, and its number beneath ("?" for the Multi Crystal).
Cell Gem(int size, int width, Rgba colour, std::uint32_t time) {
    return {size,
            [size, width, colour](Canvas& c, int l, int t) {
                const int m = size / 2;
                for (int j = 0; j < size - 8; ++j) {
                    const int half = j < size / 3 ? width * j / (size / 3)
                                                  : width * (size - 8 - j) / (size - 8 - size / 3);
                    c.Fill(l + m - half, t + 4 + j, 2 * half, 1, colour);
                }
                c.Fill(l + m - 1, t + 6, 2, size - 12, Rgba{255, 255, 255, 200});
            },
            time};
}

Bytes Crystal(int value) {
    const Rgba gem = value == 7 ? Rgba{230, 130, 250, 255} : Rgba{110, 200, 255, 255};
    const Cell number{48,
                      [value](Canvas& c, int l, int t) {
                          c.Disc(2 * l + 48, 2 * t + 48, 40, Rgba{20, 40, 90, 220});
                          if (value == 7) {
                              Lettering::Style style;
                              style.outline = Rgba{0, 0, 0, 255};
                              Lettering::Instance().Draw(c, l + 12, t + 10, 24, 28, "?", style);
                          } else {
                              c.Number(l + 24 - Canvas::NumberWidth(value, 5) / 2, t + 12, value, 5,
                                       Rgba{255, 255, 255, 255});
                          }
                      },
                      15};
    return SetOf({
        {0, {Gem(48, 4, gem, 6), Gem(48, 9, gem, 6), Gem(48, 13, gem, 6), Gem(48, 16, gem, 6)}},
        {1,
         {Gem(48, 16, Rgba{255, 255, 255, 255}, 6), Glow(48, 20, Faded(gem, 200), 6), Gem(48, 16, gem, 6)}},
        {2, {number, number, number}},
    });
}

// The ghosts' pale bursts (EFFECT23_01 sequences 0 and 1, 5 frames of 4 ticks) and the Gold Bug.
Cell Insect(int wings, std::uint32_t time, int alpha = 255) {
    return {32,
            [wings, alpha](Canvas& c, int l, int t) {
                const Rgba gold{250, 200, 40, std::uint8_t(alpha)};
                const Rgba dark{150, 100, 20, std::uint8_t(alpha)};
                const Rgba wing{255, 250, 200, std::uint8_t(alpha * 2 / 3)};
                c.Disc(2 * l + 32 - 2 * wings - 8, 2 * t + 26, 10, wing);
                c.Disc(2 * l + 32 + 2 * wings + 8, 2 * t + 26, 10, wing);
                c.Disc(2 * l + 32, 2 * t + 36, 14, gold);
                c.Disc(2 * l + 32, 2 * t + 20, 8, dark);
                c.Fill(l + 15, t + 14, 2, 14, dark);
                c.Fill(l + 13, t + 5, 1, 4, dark); // feelers
                c.Fill(l + 18, t + 5, 1, 4, dark);
            },
            time};
}

Bytes GoldBug() {
    constexpr Rgba kGhost{190, 190, 230, 255};
    std::vector<Cell> ghost0, ghost1, rising, glittering;
    for (int i = 0; i < 5; ++i) {
        const Rgba c{std::uint8_t(kGhost.r - 40 * i > 0 ? kGhost.r - 40 * i : 0),
                     std::uint8_t(kGhost.g - 40 * i > 0 ? kGhost.g - 40 * i : 0),
                     std::uint8_t(kGhost.b - 40 * i), 255};
        ghost0.push_back(Glow(32, 4 + 2 * i, c, 4));
        ghost1.push_back(Glow(32, 5 + 2 * i, c, 4));
    }
    for (int i = 0; i < 6; ++i) {
        rising.push_back(Insect(i % 2 == 0 ? 0 : 2, 10));
        glittering.push_back(Insect(i % 2 == 0 ? 2 : 0, 10, 255 - 35 * i));
    }
    return SetOf({
        {0, ghost0},
        {1, ghost1},
        {2, rising},
        {3, glittering},
        {4,
         {Sparkle(16, 2, Rgba{255, 240, 120, 255}, 5), Sparkle(16, 5, Rgba{255, 230, 90, 255}, 5),
          Sparkle(16, 4, Rgba{255, 255, 200, 255}, 5), Sparkle(16, 2, Rgba{255, 255, 255, 255}, 5)}},
    });
}

// A robot: a boxy body with an antenna, eyes and a grabbing claw (raised when it poses), the loot
// held under it on the way back.
Cell Robot(Rgba body, int pose, std::uint32_t time, bool loot = false) {
    return {40,
            [body, pose, loot](Canvas& c, int l, int t) {
                const Rgba dark{std::uint8_t(body.r / 2), std::uint8_t(body.g / 2), std::uint8_t(body.b / 2),
                                255};
                c.Fill(l + 19, t + 2, 2, 6, dark);
                c.Disc(2 * l + 40, 2 * t + 4, 3, Rgba{255, 80, 60, 255});
                c.Fill(l + 10, t + 8, 20, 16, body);
                c.Frame(l + 10, t + 8, 20, 16, dark);
                c.Fill(l + 14, t + 13, 4, 4, Rgba{40, 220, 255, 255});
                c.Fill(l + 22, t + 13, 4, 4, Rgba{40, 220, 255, 255});
                const int arm = pose == 2 ? -6 : pose == 1 ? 2 : 0;
                c.Fill(l + 5, t + 14 + arm, 5, 3, dark);
                c.Fill(l + 30, t + 14 + arm, 5, 3, dark);
                c.Fill(l + 14, t + 24, 12, 4, dark); // the thruster
                if (pose == 1) c.Disc(2 * l + 40, 2 * t + 62, 6, Rgba{255, 200, 80, 255});
                if (loot) c.Fill(l + 15, t + 29, 10, 8, Rgba{180, 120, 60, 255});
            },
            time};
}

Bytes GrabRobot(Rgba body) {
    return SetOf({
        {0, {Robot(body, 0, 8), Robot(body, 2, 8), Robot(body, 0, 8), Robot(body, 2, 8)}},
        {1, {Robot(body, 1, 6, true), Robot(body, 0, 6, true)}},
        {2, {Robot(body, 1, 6), Robot(body, 0, 6)}},
        {3, {Robot(body, 2, 10), Robot(body, 0, 10), Robot(body, 2, 10)}},
    });
}

// The White Arrow: the arrow pointing up, the bow drawn, the shot's flash, its trail and the light.
constexpr Rgba kArrowWhite{250, 250, 255, 255};
constexpr Rgba kFeather{200, 220, 255, 255};

Bytes WhiteArrow() {
    constexpr Rgba kWhite = kArrowWhite;
    const Cell arrow{32,
                     [](Canvas& c, int l, int t) {
                         c.Arrow(l + 10, t + 1, 12, 8, false, kArrowWhite);
                         c.Fill(l + 15, t + 9, 2, 16, kArrowWhite);
                         c.Fill(l + 12, t + 24, 8, 2, kFeather);
                         c.Fill(l + 12, t + 27, 8, 2, kFeather);
                     },
                     8};
    std::vector<Cell> bow;
    for (int k = 0; k < 4; ++k)
        bow.push_back({32,
                       [k](Canvas& c, int l, int t) {
                           c.Fill(l + 6, t + 8 + k, 20, 2, Rgba{160, 110, 60, 255});
                           c.Fill(l + 15, t + 2, 2, 28, Rgba{250, 250, 255, 255});
                       },
                       6});
    return SetOf({
        {5, {arrow}},
        {6, bow},
        {7, {Glow(32, 8, kWhite, 6), Glow(32, 12, kFeather, 6), Glow(32, 6, kWhite, 6)}},
        {8, {Glow(16, 3, kWhite, 4), Glow(16, 2, kFeather, 4), Glow(16, 1, kFeather, 4)}},
        {9, {Glow(48, 16, Faded(kWhite, 200), 8), Glow(48, 18, Faded(kFeather, 200), 8)}},
    });
}

// The Field Warp: a character of each type as its piece shows it (a head over a coloured body), the
// sparkles, the flash, the melting piece and the sparks of the burst.
Cell Character(int type, std::uint32_t time) {
    return {24,
            [type](Canvas& c, int l, int t) {
                const int hue = (type * 40) % 256;
                const Rgba body{std::uint8_t(hue), std::uint8_t(255 - hue), 128, 255};
                const Rgba feet{std::uint8_t(hue / 2), 60, std::uint8_t(255 - hue / 2), 255};
                c.Disc(2 * l + 24, 2 * t + 16, 8, Rgba{240, 200, 160, 255});
                c.Fill(l + 8, t + 12, 8, 8, body);
                c.Fill(l + 8, t + 20, 3, 4, feet);
                c.Fill(l + 13, t + 20, 3, 4, feet);
            },
            time, true};
}

Bytes FieldWarp(int firstType) {
    constexpr Rgba kBlue{150, 200, 255, 255};
    constexpr Rgba kWhite{255, 255, 255, 255};
    std::vector<Cell> melt;
    for (int k = 0; k < 5; ++k)
        melt.push_back(Glow(32, 10 - 2 * k, Faded(kBlue, 255 - 40 * k), 6));
    Sequences sequences{
        {0, {Sparkle(16, 3, kBlue, 6), Sparkle(16, 5, kWhite, 6)}},
        {2, {Sparkle(16, 4, kWhite, 6), Sparkle(16, 2, kBlue, 6)}},
        {8,
         {Glow(48, 10, kWhite, 6), Glow(48, 18, kWhite, 6), Glow(48, 22, kBlue, 6),
          Ring(48, 23, 2, kBlue, 6)}},
        {9, melt},
        {10, Repeat(Sparkle(16, 4, kBlue, 20), 4)},
        {11, Repeat(Sparkle(16, 5, kWhite, 20), 4)},
    };
    for (int k = 0; k < 4; ++k)
        sequences[std::uint32_t(4 + k)] = {Character(firstType + k, 1)};
    return SetOf(sequences);
}

} // namespace ItemEffectsLocal

MASU_DATAGEN(ItemEffects) {
    const std::string effect = "/Field/Effect/";
    ctx.Write(effect + "EFFECT22_00.spranm", ItemEffectsLocal::BlockBone());
    ctx.Write(effect + "EFFECT03_00.spranm", ItemEffectsLocal::Potion());
    ctx.Write(effect + "EFFECT28_03.spranm", ItemEffectsLocal::Elixir());
    for (int n = 0; n < 4; ++n) {
        ctx.Write(effect + "EFFECT26_0" + std::to_string(n) + ".spranm", ItemEffectsLocal::Crystal(n));
        ctx.Write(effect + "EFFECT13_0" + std::to_string(n) + ".spranm", ItemEffectsLocal::Crystal(4 + n));
    }
    ctx.Write(effect + "EFFECT23_01.spranm", ItemEffectsLocal::GoldBug());
    ctx.Write(effect + "EFFECT34_00.spranm", ItemEffectsLocal::GrabRobot({170, 180, 200, 255}));
    ctx.Write(effect + "EFFECT35_00.spranm", ItemEffectsLocal::GrabRobot({240, 200, 70, 255}));
    ctx.Write(effect + "EFFECT24_00.spranm", ItemEffectsLocal::WhiteArrow());
    ctx.Write(effect + "EFFECT38_00.spranm", ItemEffectsLocal::FieldWarp(0));
    ctx.Write(effect + "EFFECT39_00.spranm", ItemEffectsLocal::FieldWarp(4));
}
