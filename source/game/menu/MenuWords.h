// The words the turn menu shares with the turn cycle, the screens it starts and the later turn
// steps: the movement limit, whether an item was used this turn, the points handed to a computer
// player's decision, the rows the selection window refuses, and the results that the checks and
// screens started from the menu leave for it.
#pragma once

#include "game/rules/DestinationSearch.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Game {

// 0 none, 3 footsore (one square), 24 paralysed (no movement).
extern std::int32_t MoveLimit;
// 1 after a use that spent points this turn; the turn set-up clears it.
extern std::int32_t ItemUsedThisTurn;
// The item and magic points handed to a computer player's decision, both -1 when either is below 0.
extern std::array<std::int32_t, 2> CpuUsePoints;
// Rows of the command window that a choice refuses (the locked Settings row); emptied after every
// key wait of the menu.
extern std::vector<int> DisabledRows;
// The fighters of a board battle: the acting player and those it meets.
extern std::vector<int> BattleEntry;
// The number of squares the destination search found: Game::DestCount of
// game/rules/DestinationSearch.h.

// Results the menu reads from the checks and screens it starts.
// The start-of-turn status check: a movement limit, or -1 when the turn is lost.
extern std::int32_t PlayerStatusResult;
// The blackmail check: not 0 when the turn is handed over.
extern std::int32_t GoodsTurnOver;
// The wandering girls: 0 nothing, else a use result.
extern std::int32_t GirlsResult;
// The settings screen: below 0 leaves the game.
extern std::int32_t SettingResult;
// The devil's events: 1 ends the turn.
extern std::int32_t DevilEventResult;
// The outcome of the last item or magic use (0-4).
extern std::int32_t GoodsUseState;
// The computer player's turn command: 0 it uses an item, 1 it casts field magic, -1 anything else.
extern std::int32_t CpuTurnCommand;
// The word events, shops and item effects share; the move command clears it.
extern std::int32_t EventWork;

} // namespace Game
