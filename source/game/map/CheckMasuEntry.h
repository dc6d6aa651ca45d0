// The stop test: may the current fighter stop on a square? It refuses a square under a rock
// (silently), closed villages, banks and shops, and squares a wanted, striking or frightened
// fighter may not use, and shows the reason.
#pragma once

#include <cstdint>

namespace Game {

class GameBehaviour;

// 0 the fighter may stop on the square CheckMasuEntry looked at, -1 not.
extern std::int32_t SquareEntryResult;

inline constexpr int kEntrySquareItself = 4;
enum EntryMode : int {
    kEntryShowReason = 0, // test and show the reason of a refusal
    kEntryRocksOnly = 1,  // only a rock refuses (passing a square)
    kEntryQuiet = 2,      // test without any message
};

// Direction 0-3 first follows the road from (column, row) to the next square (the board cursor
// ends there); 4 tests (column, row) itself. A road that ends in a gap or at the map's edge leads
// to no square: refused without a message. True when it started the refusal message on the
// behaviour's stack (mode 0; the caller yields until the stack is empty), false when
// SquareEntryResult is already final.
bool CheckMasuEntry(GameBehaviour& behaviour, int direction, int column, int row, int mode);

} // namespace Game
