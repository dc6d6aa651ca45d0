// The board maps read a moment ago, kept in memory: a few map kinds' files with their pictures
// decoded (FieldMap::Files), the most recently used first. Going back to a map kind held here
// (the player's map after a rock's map was shown, the next turn's board) builds the map from
// memory: no file is read, no picture decoded and no loader thread started. Only sets whose
// files were all read are kept, so a missing or damaged map is reported each time it is asked
// for. The files are checked once in each data folder, at the first lookup there, not at every
// lookup. The store holds CPU data only; the game thread makes the textures from it. Game thread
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
    // The bytes held at most (files and decoded pixels). Four placeholder kinds hold about 1.4 MB;
    // sixteen leave room for maps several times their size and bound what full-size maps may take.
    static constexpr std::size_t kBudget = std::size_t{16} << 20;

    // The files of kind read from the current program folder, now the most recently used; null
    // when they are not held (or the data folder no longer showed one of them when it was checked).
    static std::shared_ptr<const FieldMap::Files> Find(std::int32_t kind);
    // Keeps a complete set of files in place of one of the same kind, dropping the least recently
    // used kinds beyond the capacity or the budget. An incomplete set, or one heavier than the whole
    // budget, is not kept (false): it is read again when next asked for.
    static bool Keep(std::shared_ptr<const FieldMap::Files> files);
    // Drops every set (when the board's resources are released).
    static void Release();
    // The kinds held and the bytes they hold (files and decoded pixels).
    static std::size_t Size();
    static std::size_t Bytes();
};

} // namespace QX2D
