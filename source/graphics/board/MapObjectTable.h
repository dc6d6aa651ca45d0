// The objects placed on each board map: village signboards (kind 1; x, y are the village's square,
// the i-th such entry belongs to village i) and decorations (kinds 0 and 2-12). The anime number
// names a sprite set (anime / 16) and a sequence (anime % 16).
#pragma once

#include <cstdint>
#include <vector>

namespace QX2D {

struct MapObjectEntry {
    std::int32_t kind, anime, x, y;
};

// The entries of a map kind 0-33, without the end entry; empty for other kinds.
const std::vector<MapObjectEntry>& MapObjectTable(std::int32_t mapKind);

} // namespace QX2D
