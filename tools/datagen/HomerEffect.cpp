// The Hungry Homer's effect set, "/Field/Effect/EFFECT43_00.spranm": sequence 0 the creature
// waddling (it loops while it walks out and back), 1 the bite (a one-shot that ends), 2 the
// creature looking about for food (loops), 3 the puff of smoke it goes away in (a one-shot that
// ends). The dark's lifting shares the file: 4 the glow over the square, 5 and 6 the bright motes
// that fly out to the screen's edges (every one a finite list of frames).
#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include <functional>
#include <vector>

namespace HomerEffectLocal {

using namespace DataGen;

constexpr Rgba kBody{230, 150, 60, 255};
constexpr Rgba kBelly{250, 215, 150, 255};
constexpr Rgba kEye{30, 20, 20, 255};
constexpr Rgba kMouth{150, 30, 40, 255};
constexpr Rgba kSmoke{220, 220, 225, 255};
constexpr int kCell = 32;

// One frame: its picture in a 32 x 32 cell and how long it shows.
struct Cell {
    std::function<void(Canvas&, int left, int top)> draw;
    std::uint32_t time;
};

// The creature: a round body with a belly, eyes looking left, centre or right, and its mouth shut,
// open or wide open.
Cell Creature(int look, int mouth, int lift, std::uint32_t time) {
    return {[look, mouth, lift](Canvas& c, int l, int t) {
                const int top = t - lift;
                c.Disc(2 * l + 32, 2 * top + 36, 26, kBody);
                c.Disc(2 * l + 32, 2 * top + 42, 16, kBelly);
                c.Fill(l + 10 + look, top + 10, 3, 4, kEye);
                c.Fill(l + 19 + look, top + 10, 3, 4, kEye);
                if (mouth > 0) c.Fill(l + 12, top + 17, 8, 2 * mouth, kMouth);
                c.Fill(l + 8, t + 29, 5, 3, kBody); // feet
                c.Fill(l + 19, t + 29, 5, 3, kBody);
            },
            time};
}

Cell Smoke(int radius, std::uint32_t time) {
    return {[radius](Canvas& c, int l, int t) {
                c.Disc(2 * l + 32, 2 * t + 32, 2 * radius, kSmoke);
                c.Disc(2 * l + 20, 2 * t + 40, radius, kSmoke);
                c.Disc(2 * l + 44, 2 * t + 24, radius, kSmoke);
            },
            time};
}

// A glow: a bright disc with a paler halo.
Cell Glow(int radius, Rgba colour, std::uint32_t time) {
    return {[radius, colour](Canvas& c, int l, int t) {
                c.Disc(2 * l + 32, 2 * t + 32, radius + 4, {colour.r, colour.g, colour.b, 120});
                c.Disc(2 * l + 32, 2 * t + 32, radius, colour);
            },
            time};
}

Bytes Homer() {
    const std::vector<std::vector<Cell>> sequences{
        {Creature(0, 0, 0, 8), Creature(0, 0, 2, 8)},
        {Creature(0, 1, 0, 6), Creature(0, 3, 0, 6), Creature(0, 1, 0, 6), Creature(0, 3, 0, 6),
         Creature(0, 0, 0, 10)},
        {Creature(-3, 0, 0, 20), Creature(0, 0, 0, 10), Creature(3, 0, 0, 20), Creature(0, 0, 0, 10)},
        {Smoke(6, 6), Smoke(10, 6), Smoke(13, 8), Smoke(8, 6)},
        {Glow(12, {255, 250, 200, 255}, 10), Glow(18, {255, 240, 170, 255}, 10),
         Glow(24, {255, 255, 230, 255}, 10)},
        {Glow(6, {255, 255, 210, 255}, 8), Glow(8, {255, 240, 160, 255}, 8)},
        {Glow(4, {210, 240, 255, 255}, 8), Glow(6, {180, 220, 255, 255}, 8)},
    };
    constexpr std::uint32_t kWidth = 256;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (const auto& sequence : sequences)
        for (std::size_t i = 0; i < sequence.size(); ++i)
            places.push_back(atlas.Place(kCell, kCell));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(kWidth, height);
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    std::uint32_t index = 0;
    for (std::uint32_t s = 0; s < sequences.size(); ++s)
        for (const Cell& cell : sequences[s]) {
            const auto [left, top] = places[index];
            cell.draw(canvas, left, top);
            f.sprites.push_back({index, 0, -1, kCell / 2, kCell});
            f.groups.push_back({index});
            f.frames.push_back({index, cell.time, s});
            ++index;
        }
    f.image = ImageDescriptor(kRgba8, std::uint16_t(canvas.Width()), std::uint16_t(canvas.Height()),
                              canvas.Pixels());
    f.parts = atlas.Parts(height);
    return f.Write();
}

} // namespace HomerEffectLocal

MASU_DATAGEN(HomerEffect) {
    ctx.Write("/Field/Effect/EFFECT43_00.spranm", HomerEffectLocal::Homer());
}
