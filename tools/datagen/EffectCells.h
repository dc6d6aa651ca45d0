// Effect sets built from cells: each frame of a sequence is a square cell with a picture drawn by a
// function and a time, every cell its own part, sprite and group, drawn centred on the sprite's
// position. The board's death, revival and item effects are made this way.
#pragma once

#include "Canvas.h"
#include "DataGen.h"
#include "SpriteAnimeWriter.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace DataGen {

// One frame of a sequence: the picture drawn into a size x size cell, how long it shows, and where
// the part hangs from the drawing position (centred unless anchored at its bottom middle).
struct Cell {
    int size;
    std::function<void(Canvas&, int left, int top)> draw;
    std::uint32_t time;
    bool bottom = false;
};

// The cells of each sequence by its number.
using Sequences = std::map<std::uint32_t, std::vector<Cell>>;

// A set whose sequence k plays the cells of sequences[k] in turn.
inline Bytes SetOf(const Sequences& sequences) {
    constexpr std::uint32_t kWidth = 512;
    Atlas atlas(kWidth);
    std::vector<std::pair<int, int>> places;
    for (const auto& [number, cells] : sequences)
        for (const Cell& cell : cells)
            places.push_back(atlas.Place(cell.size, cell.size));
    const std::uint32_t height = atlas.Height();
    Canvas canvas(kWidth, height);
    SpriteAnimeFile f;
    f.convertInfo = &kLayoutScale; // drawn a pixel to a layout unit
    std::uint32_t index = 0;
    for (const auto& [number, cells] : sequences)
        for (const Cell& cell : cells) {
            const auto [left, top] = places[index];
            cell.draw(canvas, left, top);
            f.sprites.push_back({index, 0, -1, cell.size / 2, cell.bottom ? cell.size : cell.size / 2});
            f.groups.push_back({index});
            f.frames.push_back({index, cell.time, number});
            ++index;
        }
    f.image = ImageDescriptor(kRgba8, std::uint16_t(canvas.Width()), std::uint16_t(canvas.Height()),
                              canvas.Pixels());
    f.parts = atlas.Parts(height);
    return f.Write();
}

// A set whose sequence k plays the cells of sequences[k] in turn (an empty sequence is not there).
inline Bytes SetOf(const std::vector<std::vector<Cell>>& sequences) {
    Sequences numbered;
    for (std::uint32_t s = 0; s < sequences.size(); ++s)
        if (!sequences[s].empty()) numbered[s] = sequences[s];
    return SetOf(numbered);
}

// A four-pointed spark in an 8 x 8 cell, its arms radius long.
inline Cell Spark(int radius, Rgba colour, std::uint32_t time) {
    return {8,
            [radius, colour](Canvas& c, int l, int t) {
                c.Fill(l + 4 - radius, t + 3, 2 * radius, 2, colour);
                c.Fill(l + 3, t + 4 - radius, 2, 2 * radius, colour);
            },
            time};
}

inline Cell Ring(int size, int width, Rgba colour, std::uint32_t time) {
    return {size,
            [size, width, colour](Canvas& c, int l, int t) {
                c.Disc(2 * l + size, 2 * t + size, size - 1, colour);
                c.Disc(2 * l + size, 2 * t + size, size - 1 - 2 * width, Rgba{0, 0, 0, 0});
            },
            time};
}

inline Cell Disc(int size, Rgba colour, std::uint32_t time) {
    return {size,
            [size, colour](Canvas& c, int l, int t) { c.Disc(2 * l + size, 2 * t + size, size - 1, colour); },
            time};
}

} // namespace DataGen
