// What the start of a player's turn does to the game record before any turn check: every player's
// status words and flags are normalised, and the player whose turn begins has its last-place
// counter and, as the devil, its gauge brought forward.
#pragma once

namespace GameWork {
class PlayerParam;
}

namespace Game {

// Bits of a player's `flg` word that the turn start reads or writes.
namespace PlayerFlag {
constexpr unsigned kLongLast = 0x2;          // last place for 14 turns without an alliance
constexpr unsigned kDevil = 0x4;             // the player is the devil
constexpr unsigned kHellDue = 0x100;         // due to enter hell
constexpr unsigned kHellSelected = 0x200;    // chosen to enter hell
constexpr unsigned kFigurePending = 0x10000; // the piece changes to w_type
constexpr unsigned kTurnStartCleared = 0x20000;
constexpr unsigned kDevilGaugeCleared = 0x20000000;
} // namespace PlayerFlag

// Turns in last place that set the long-last bit.
constexpr int kLongLastTurns = 14;
constexpr int kDevilGaugeMax = 100;

// One player's record at every turn start (of any player): the square-sharing and swamp statuses
// (9, 8) become 1 when set, an escape sets status 23, a puppet's control ends (unless the game was
// just loaded), the return point is cleared on a main continent, and bit 0x20000 is cleared for
// the current player (unless just loaded). A pending figure change is taken: `type` := `w_type`
// and the bit cleared; the return value tells the caller to rebuild the piece.
bool NormalisePlayerAtTurnStart(GameWork::PlayerParam& player, bool isCurrent, bool justLoaded);

// The per-turn rules of the player whose turn begins: the last-place counter (not for type 8)
// counts up while the rank equals the player count and returns to 0 otherwise; the long-last bit
// follows the counter and the alliance; the devil's gauge (bit 0x4, not just after a load) sets
// status 10 to 5, clears bit 0x20000000 and grows by 9, 6 or 4 by how the treasures were handed
// (0, 1, other), at most to 100.
void ApplyTurnStartRules(GameWork::PlayerParam& current, int playerCount, int treasureHanded,
                         bool justLoaded);

} // namespace Game
