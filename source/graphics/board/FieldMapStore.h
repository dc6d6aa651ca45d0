// The board maps read a moment ago, kept in memory: a few map kinds' files with their pictures
// decoded (FieldMap::Files), the most recently used first. Going back to a map kind held here
// (the player's map after a rock's map was shown, the next turn's board) builds the map from
// memory: no file is read, no picture decoded and no loader thread started. Only sets whose
// files were all read are kept, so a missing or damaged map is reported each time it is asked
// for. The store holds CPU data only; the game thread makes the textures from it. Game thread
// only.
#pragma once

#include "graphics/board/FieldMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace QX2D {

class FieldMapStore {
public:
    // The kinds held at most: the board maps of two seasons and the maps a board scene shows
    // between them.
    static constexpr std::size_t kCapacity = 4;

    // The files of kind read from the current program folder, now the most recently used; null
    // when they are not held (or the data folder no longer shows one of them).
    static std::shared_ptr<const FieldMap::Files> Find(std::int32_t kind);
    // Keeps a complete set of files in place of one of the same kind, dropping the least recently
    // used kind beyond the capacity. An incomplete set is not kept.
    static void Keep(std::shared_ptr<const FieldMap::Files> files);
    // Drops every set (when the board's resources are released).
    static void Release();
    // The kinds held and the bytes they hold (files and decoded pixels).
    static std::size_t Size();
    static std::size_t Bytes();
};

} // namespace QX2D
