// The board's death and revival effects under "/Field/Effect/": "EFFECT00_00.spranm" the ordinary
// death (sequences 0 and 1 the falling sparks, 2 and 3 the two figures that come down the beam, 4
// and 5 the same figures as they rise), "EFFECT01_00.spranm" the disaster (sequence 0 the burst, 1
// the shadow that shrinks onto the board), a rock crumbling (sequence 2, a one-shot) and the
// Countdown's Reaper (sequence 5 the mark that falls on the target, 6 the Reaper that takes hold of
// it; 3 and 4 are not written), "EFFECT28_00.spranm" the revival (0-2 the three one-shot
// bursts, 3 the light, 4 a sparkle that plays for 48 frames, so that more than ten of them can be
// alive at once) and "EFFECT28_01.spranm", "EFFECT28_02.spranm" and "EFFECT28_04.spranm", small
// sets of one sequence that the revival loads beside it ("EFFECT28_03.spranm", the Elixir's, is
// written by ItemEffects). "EFFECT28_02.spranm" also holds Samaritan's sequences: 1 and 2 its
// beats after sequence 0 (each of the three 2 frames of 10 ticks), 3 the ring that grows over the
// target (1 frame, shown looping) and 4 a sparkle (3 frames of 8 ticks). The beats' lengths decide
// how many sparkles Samaritan places, each with two CRandom draws, so they stay as they are.
// Looping sequences loop; every other sequence ends.
#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace DataGen;

constexpr Rgba kSparkGold{255, 230, 120, 255};
constexpr Rgba kSparkWhite{240, 240, 255, 255};
constexpr Rgba kFigure{200, 200, 230, 255};
constexpr Rgba kFigureDark{80, 60, 110, 255};
constexpr Rgba kBurst{255, 120, 40, 255};
constexpr Rgba kShadow{170, 60, 200, 255};
constexpr Rgba kLight{255, 250, 200, 255};
constexpr Rgba kRing{120, 220, 255, 255};
constexpr Rgba kRock{130, 120, 110, 255};
constexpr Rgba kRockDust{200, 190, 170, 255};

// One frame of a sequence: the picture drawn into a size x size cell, and how long it shows.
struct Cell {
    int size;
    std::function<void(Canvas&, int left, int top)> draw;
    std::uint32_t time;
};

// A set whose sequence k plays the cells of sequences[k] in turn. Every cell is its own part,
// sprite and group, drawn centred on the sprite's position.
Bytes SetOf(const std::vector<std::vector<Cell>>& sequences) {
    constexpr std::uint32_t kWidth = 512;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (const auto& sequence : sequences)
        for (const Cell& cell : sequence)
            places.push_back(atlas.Place(cell.size, cell.size));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(kWidth, height);
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    std::uint32_t index = 0;
    for (std::uint32_t s = 0; s < sequences.size(); ++s)
        for (const Cell& cell : sequences[s]) {
            const auto [left, top] = places[index];
            cell.draw(canvas, left, top);
            f.sprites.push_back({index, 0, -1, cell.size / 2, cell.size / 2});
            f.groups.push_back({index});
            f.frames.push_back({index, cell.time, s});
            ++index;
        }
    f.image = ImageDescriptor(kRgba8, std::uint16_t(canvas.Width()), std::uint16_t(canvas.Height()),
                              canvas.Pixels());
    f.parts = atlas.Parts(height);
    return f.Write();
}

Cell Spark(int radius, Rgba colour, std::uint32_t time) {
    return {8,
            [radius, colour](Canvas& c, int l, int t) {
                c.Fill(l + 4 - radius, t + 3, 2 * radius, 2, colour);
                c.Fill(l + 3, t + 4 - radius, 2, 2 * radius, colour);
            },
            time};
}

// A hooded figure 64 x 64; raised arms for the rising pose.
Cell Figure(bool rising, Rgba body) {
    return {64,
            [rising, body](Canvas& c, int l, int t) {
                c.Disc(2 * l + 64, 2 * t + 36, 28, body);
                c.Fill(l + 18, t + 28, 28, 32, body);
                c.Fill(l + 8, t + (rising ? 12 : 32), 10, 6, body);
                c.Fill(l + 46, t + (rising ? 12 : 32), 10, 6, body);
                c.Fill(l + 26, t + 14, 4, 4, kFigureDark);
                c.Fill(l + 34, t + 14, 4, 4, kFigureDark);
            },
            30};
}

Cell Ring(int size, int width, Rgba colour, std::uint32_t time) {
    return {size,
            [size, width, colour](Canvas& c, int l, int t) {
                c.Disc(2 * l + size, 2 * t + size, size - 1, colour);
                c.Disc(2 * l + size, 2 * t + size, size - 1 - 2 * width, Rgba{0, 0, 0, 0});
            },
            time};
}

Cell Disc(int size, Rgba colour, std::uint32_t time) {
    return {size,
            [size, colour](Canvas& c, int l, int t) { c.Disc(2 * l + size, 2 * t + size, size - 1, colour); },
            time};
}

Bytes OrdinaryDeath() {
    return SetOf({
        {Spark(1, kSparkGold, 8), Spark(2, kSparkGold, 8), Spark(3, kSparkGold, 8), Spark(1, kSparkGold, 8)},
        {Spark(1, kSparkWhite, 8), Spark(3, kSparkWhite, 8), Spark(2, kSparkWhite, 8)},
        {Figure(false, kFigure)},
        {Figure(false, kFigureDark)},
        {Figure(true, kFigure)},
        {Figure(true, kFigureDark)},
    });
}

Bytes Disaster() {
    return SetOf({
        {Ring(48, 5, kBurst, 6), Ring(64, 6, kBurst, 6), Ring(96, 8, kBurst, 6), Disc(96, kBurst, 6)},
        {Disc(80, kShadow, 30)},
        {Disc(48, kRock, 6), Ring(48, 10, kRock, 6), Ring(64, 6, kRockDust, 6), Spark(3, kRockDust, 6),
         Spark(1, kRockDust, 6)},
        {},
        {},
        {Ring(64, 4, kShadow, 6), Ring(48, 4, kShadow, 6), Disc(32, kShadow, 8)},
        {Figure(false, kFigureDark), Figure(true, kFigureDark), Ring(64, 6, kShadow, 8)},
    });
}

Bytes Revival() {
    return SetOf({
        {Ring(32, 4, kRing, 8), Ring(48, 5, kRing, 8), Ring(64, 6, kRing, 8)},
        {Ring(64, 4, kLight, 8), Ring(48, 4, kLight, 8)},
        {Disc(32, kLight, 8), Disc(48, kLight, 8), Ring(64, 8, kLight, 8)},
        {Disc(80, kLight, 30)},
        {Spark(1, kSparkWhite, 16), Spark(3, kSparkWhite, 16), Spark(2, kSparkWhite, 16)},
    });
}

Bytes RevivalExtra(Rgba colour) {
    return SetOf({{Spark(2, colour, 10), Spark(3, colour, 10)}});
}

// Samaritan's sequences follow the revival's sequence 0.
Bytes Samaritan(Rgba colour) {
    return SetOf({
        {Spark(2, colour, 10), Spark(3, colour, 10)},
        {Ring(32, 4, kLight, 10), Ring(48, 4, kLight, 10)},
        {Ring(48, 5, kRing, 10), Ring(64, 6, kRing, 10)},
        {Ring(48, 3, kLight, 30)},
        {Spark(1, kSparkWhite, 8), Spark(3, kSparkWhite, 8), Spark(2, kSparkWhite, 8)},
    });
}

} // namespace

MASU_DATAGEN(DeathEffects) {
    ctx.Write("/Field/Effect/EFFECT00_00.spranm", OrdinaryDeath());
    ctx.Write("/Field/Effect/EFFECT01_00.spranm", Disaster());
    ctx.Write("/Field/Effect/EFFECT28_00.spranm", Revival());
    const Rgba extras[4] = {kRing, kLight, kSparkGold, kSparkWhite};
    for (int n = 1; n <= 4; ++n)
        if (n != 3)
            ctx.Write("/Field/Effect/EFFECT28_0" + std::to_string(n) + ".spranm",
                      n == 2 ? Samaritan(extras[n - 1]) : RevivalExtra(extras[n - 1]));
}
