// Writes a BG file (.mpd) made of square picture cells: the picture holds `parts` cells of `cell`
// pixels in one row, and the map of columns x rows places cell cellAt(x, y) at each spot.
// convertInfo is kLayoutScale for cells drawn three times their size, kScreenScale for cells drawn
// at their own size.
#pragma once

#include "ChunkWriter.h"

#include <cstdint>
#include <vector>

namespace DataGen {

template <class CellAt>
Bytes CellBackground(const Bytes& image, int parts, int cell, int columns, int rows, std::int32_t convertInfo,
                     CellAt cellAt) {
    std::vector<Part> partList;
    const float c = static_cast<float>(cell), width = static_cast<float>(parts * cell);
    for (int p = 0; p < parts; ++p) {
        const float x = static_cast<float>(p * cell);
        partList.push_back({x, 0, c, c, x / width, 0, (x + c) / width, 1});
    }
    ChunkList inner;
    inner.Add("Texture", image).Add("Parts", PartsPayload(partList));
    Bytes cells;
    Append(cells, static_cast<std::uint32_t>(parts));
    Append(cells, static_cast<std::uint16_t>(cell));
    Append(cells, static_cast<std::uint16_t>(cell));
    for (int p = 0; p < parts; ++p) {
        Append(cells, static_cast<std::uint16_t>(p));
        for (int k = 0; k < 4; ++k)
            Append(cells, std::uint16_t{0});
        Append(cells, std::int16_t{-1});
    }
    Bytes map;
    Append(map, static_cast<std::uint16_t>(columns));
    Append(map, static_cast<std::uint16_t>(rows));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            Append(map, static_cast<std::uint16_t>(cellAt(x, y)));
            Append(map, std::uint16_t{0});
        }
    Bytes convert;
    Append(convert, convertInfo);
    return ChunkList()
        .Add("TextureParts", inner.End())
        .Add("ConvertInfo", convert)
        .Add("Cell", cells)
        .Add("Map", map)
        .End();
}

} // namespace DataGen
