/*
 * Maps a magic to its union spell, passing numbers outside the table through unchanged.
 */
#include "battle/rules/state/UnionMagicTable.h"

namespace Battle {

int GetUnionMagic(int magic) {
    if (magic < 0 || magic >= static_cast<int>(UnionMagicTable.size())) return magic;
    return UnionMagicTable[static_cast<std::size_t>(magic)];
}

} // namespace Battle
