// The computer players' work block: what a computer player's decisions of this turn leave for the
// roulette, the shops, the inn, the bank and the later steps of the turn. The turn set-up of a
// computer player (Cpu::InitTurn) resets it; a human's turn leaves it alone. The preset wheels are
// the roulette's Game::ForcedRouletteValues: one array, held here.
// The CPU target word (whom an aimed item or spell of the computer player is for) is one variable
// too: Game::CpuChosenTarget (game/cursor/CoCursorMove.h), which the decisions write and the board
// cursor and the target list read.
#pragma once

#include "gamework/cpu/CpuGoalList.h"

#include <array>
#include <cstdint>

namespace GameWork {

struct CpuWork {
    static constexpr int kVillageMarks = 56;

    // The value 0-6 each roulette wheel shows instead of spinning, -1 = spin.
    std::array<std::int32_t, 5> presetWheels{-1, -1, -1, -1, -1};
    // Wishes the inn, shops and bank read (and clear when they act on them); 1 = wished.
    int healWish = 0;
    int itemStockWish = 0;
    int treasureSaleWish = 0;
    int itemBrowseWish = 0;
    int magicStockWish = 0;
    int magicBrowseWish = 0;
    int armsStockWish = 0;
    int armsBrowseWish = 0;
    int depositWish = 0;
    int withdrawWish = 0;
    int bankAttackWish = 0;
    // 1 when the player can pay for the trip to the trip continent.
    int tripFunds = 0;
    int castleChurchWish = 0;
    CpuGoalList goals;
    // The kind of the goal that chose the trip continent; kept from turn to turn.
    int tripGoalKind = 0;
    // The square chosen before the roll, -1 -1 = none.
    int targetX = -1;
    int targetY = -1;
    // 1 for each village whose square the player can reach this turn.
    std::array<int, kVillageMarks> villageMarks{};
    // The row to pick on the item page or on the magic page of the Use menu, -1 = none; for the
    // devil the item index holds the chosen devil event.
    int useItemIndex = -1;
    int useMagicIndex = -1;
    // The continent chosen as this turn's trip destination, -1 = none.
    int tripContinent = -1;

    // The start of a computer player's turn: wheels, wishes, target square, use-menu indices and
    // trip continent back to their start values; the goals, village marks and trip goal kind are
    // left to the steps that fill them.
    void ResetTurn();
};

// The one work block of the program.
extern CpuWork CpuWorkBlock;

} // namespace GameWork
