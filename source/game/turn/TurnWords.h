// The words a turn's steps leave for the turn cycle and for each other: what the command menu
// decided, what the square dispatch asks of the closing fade, the roulette's total, the end-of-game
// check's answer and the answer about the planned end.
#pragma once

#include <array>
#include <cstdint>

namespace Game {

// The command menu's outcome: 0 = the piece moved (the square dispatch follows), another value =
// the turn ended without a move, the largest int = leave the game for the title.
extern std::int32_t TurnOutcome;
// The square dispatch's result; not 0 skips the closing fade of the turn.
extern std::int32_t MasuResult;
// The total of the last roulette that finished (-1 when it was cancelled).
extern std::int32_t RouletteResult;
// Not 0 while the acting player has called their roll: a one-wheel roulette offers the number.
extern std::int32_t LuckyRollFlag;
// The wheel values a computer player's move planning fixed for the next roulette, -1 = not fixed;
// all -1 again at every turn start. They are the preset wheels of the computer players' work block
// (GameWork::CpuWork): one array under two names.
extern std::array<std::int32_t, 5>& ForcedRouletteValues;
// The end-of-game check's answer: 0 = play on, 1 = the game is over, 2 = the first area was cleared
// and the check has already passed the turn on.
extern std::int32_t EndCheckResult;
// Whether the game ends at the planned week (set by the closing event of the last week).
extern std::int32_t EndAtPlannedWeek;

} // namespace Game
