// Questions about squares of the loaded board map: who stands at the board cursor square
// (CollectTargets), why the current fighter may not stop on a square (SquareEntryRefusal, the
// rules of CheckMasuEntry), whether a jump may land on the cursor square (CheckLandingSquare), and
// the kind a square is dealt with as (RemapSquareKind).
#pragma once

#include "foundation/text/GameText.h"
#include "game/rules/BoardCells.h"

#include <array>
#include <cstdint>
#include <functional>

namespace Game {

// The board cursor square.
struct BoardSquare {
    std::int32_t column = 0;
    std::int32_t row = 0;
};
extern BoardSquare BoardCursor;

// The fighters CollectTargets found: fighter numbers (0-3 players, 4-62 enemies, 63-66 rocks 0-3),
// the entries after the count hold -1.
struct TargetRecord {
    std::array<std::int32_t, 5> fighters{-1, -1, -1, -1, -1};
    std::int32_t count = 0;
};
extern TargetRecord TargetList;

inline constexpr unsigned kTargetStrict = 0x80000000u;
inline constexpr int kFirstRockFighter = 63;

// Who stands at BoardCursor on map loadedMap. The low 31 bits of kindWord are the kind (0-8), the
// top bit the strict flag; type 1 searches monsters and bosses, 2 the boss slot only, 3 rocks. The
// list never holds more than five fighters. Players on the cursor square count only on the current
// fighter's map, or on loadedMap when nobody is the current player. 0 when it holds someone, else -1.
int CollectTargets(unsigned kindWord, int type, int loadedMap);

// The text that refuses the current fighter a stop on a square of kind, or 0 when it may stop
// there. someoneToFight is asked only for a frightened fighter (CollectTargets (5, 1) at the
// square). Kinds 174-179 name no village and are ordinary squares; warps (180 and up) are open.
TextID SquareEntryRefusal(int kind, const std::function<bool()>& someoneToFight);

// The stop rules of CheckMasuEntry on a grid: direction 0-3 first follows the road from (column,
// row) to the next square, 4 takes (column, row) itself; BoardCursor ends on the square tested.
// 0 the current fighter may stop there; -1 refused without a reason to show (a rock of another
// player stands there, or the road runs into a gap or off the map); else the text of the reason.
// Mode 1 (passing) applies only the rock rule; modes 0 and 2 all rules.
int CheckSquareEntry(const BoardCells& board, int direction, int column, int row, int mode, int loadedMap);

// Whether a jump may land on BoardCursor: 0 yes, -1 no. flag 1 also refuses a square under rock
// records 0-3. Off the main board (map 4 or more) every square is open; on it, squares of kind 57
// or 255 are not, and a square must lie in an area that TURN story has opened. matchedArea is
// left with the area of the last rectangle that held the square (unchanged when none did).
int CheckLandingSquareOn(const BoardCells& board, int flag, int loadedMap, std::int32_t& matchedArea);

// The kind a square is dealt with as on map kind mapKind: 59 as 33, 34 as 29, 20 as 22 on map 4
// and as 25 on maps 11 and 12.
int RemapSquareKind(int kind, int mapKind);

} // namespace Game
