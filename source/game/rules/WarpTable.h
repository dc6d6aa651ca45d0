// The warp squares (kinds 180-254): row kind - 180 of WarpTable holds the destination map,
// continent and square. The rows of the hell's gates (186-193) take their continent, and 193 its
// square too, from the game record each time a piece uses them, and keep what was written.
#pragma once

#include <array>
#include <cstdint>

namespace GameWork {
class PlayerParam;
class TURN;
} // namespace GameWork

namespace Game {

struct WarpRow {
    std::int32_t map;
    std::int32_t continent;
    std::int32_t x;
    std::int32_t y;
};

constexpr int kFirstWarpKind = 180;
constexpr int kLastWarpKind = 254;
constexpr int kWarpRows = kLastWarpKind - kFirstWarpKind + 1;
// The hell's gates, and the one whose square follows the game record.
constexpr int kFirstHellWarp = 186;
constexpr int kLastHellWarp = 193;
constexpr int kHellSquareWarp = 193;

// The table in force (writable: see the hell's gates above).
extern std::array<WarpRow, kWarpRows> WarpTable;
// The rows as the game starts.
extern const std::array<WarpRow, kWarpRows> InitialWarpTable;

// Whether the piece plays its leaving animation on a warp of this kind (kinds 249, 250, 252-254).
bool WarpPlaysLeaving(int kind);

// Moves the player through warp square kind (180-254): on maps 0-3 the square and continent it
// leaves become its return point (in_x, in_y, in_ct); the hell's gates' rows are written from
// turn; then the player's map, continent and square are the row's. A row of zeros leads nowhere
// and moves nothing. Returns the row used; a kind outside the warps changes nothing and returns a
// row of zeros.
WarpRow UseWarp(int kind, GameWork::PlayerParam& player, const GameWork::TURN& turn);

} // namespace Game
