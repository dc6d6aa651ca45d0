// A computer player's answers in the goods scenes that make a player give something up: the
// discard list of a full pocket (items, field magic) and the choice between equipped and received
// arms or battle magic. Each call queues the virtual presses (Game::CpuKeyPush) that the goods
// scene's menus then read as input, and returns at once; for a human nothing is queued.
#pragma once

namespace GameWork {

class CpuReceive {
public:
    // Chooses count item (field-magic) slots of player in the discard list.
    static void CpDropItem(int player, int count);
    static void CpDropMagic(int player, int count);
    // Chooses the row to give up of the two-row choice: equipped (row 0) or received (row 1).
    static void CpEquipChoice(int player, int category, int equipped, int received);
};

} // namespace GameWork
