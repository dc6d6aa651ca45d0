// The square Raruzez was last sent to by a White Arrow: read by the world map, the computer players,
// the events and the boss scenes. It belongs to the game being played, though no save keeps it: a
// new game and a loaded one start from (0, 0), so that nothing of an earlier game of the run stays.
#pragma once

namespace GameWork {

struct BoardSquareXY {
    int x = 0;
    int y = 0;
    bool operator==(const BoardSquareXY&) const = default;
};

extern BoardSquareXY RaruzezSquare;

} // namespace GameWork
