// The square rules of a computer player's walk: which destinations of a roll it never considers
// (the reject pass), which spinner items a goal wants before the roll, the lookups of the
// encounter level tables, and the waypoint search toward a far target: the distances it tries in
// order and the backward search that finds a destination of this roll from which the target lies
// a given number of steps away.
#pragma once

#include "foundation/records/Param.h"
#include "foundation/records/TURN.h"
#include "game/rules/BoardCells.h"
#include "gamework/rules/CpuSquareTables.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace GameWork {

// Status slots the computer player's square rules read.
inline constexpr int kCpuStatusFear = 2;
inline constexpr int kCpuStatusFootsore = 3;
inline constexpr int kCpuStatusWanted = 14;
inline constexpr int kCpuStatusKeepVillages = 31;
// The treasure that lets a piece stop on a damage square unharmed.
inline constexpr int kCpuDamageWard = 28;

// Whether the reject pass strikes a destination of square kind out for fighter (player 0-3, or an
// enemy 4 and above), on the turn record turn: the squares the stop rules would refuse it. The
// village owner is that of the village of a village square (kinds 120-173; ignored for other
// kinds); someoneToFight tells whether a fighter stands on the square, which a frightened fighter
// may not stop beside (asked only when Fear is set).
bool CpuRejectsSquare(int kind, const Param& fighter, int player, const TURN& turn, int villageOwner,
                      const std::function<bool()>& someoneToFight);

// The spinner items (2, 3, 4 and 5 Spinner, Super Spinner, Spin Booster: ids 4-7, 26, 43) a goal of
// goalKind tries, in order; the last usable one is chosen. LevelUp wants spinners only for a trip
// to another continent (tripElsewhere). Empty for the goals that want none.
std::span<const int> CpuSpinnerOrder(int goalKind, bool tripElsewhere);

// The first row of an encounter level table for (place, kind), -1 when none.
int CpuFirstLevelRow(std::span<const CpuEncounterRow> table, int place, int kind);

// The longest distance the waypoint search tries on board map `map`: 20 on map 19, 40 on the other
// special boards (4 and above), 30 on the main board.
int CpuWaypointLimit(int map);
// The distances the waypoint search tries, in order: those of the usable crystals among
// usableItems (in pocket order, by the item effect table; an id equal to the one before is passed
// over; 1, 2, ... 6 for the crystal of any number),
// the die faces (6 down to 1, or 1 up to 6 for a footsore piece), then 7 up to the limit of map.
std::vector<int> CpuWaypointDistances(std::span<const int> usableItems, bool footsore, int map);

// The backward search of one distance: the squares of board from which (targetColumn, targetRow)
// lies exactly steps steps away, in the order found, that are also among the destinations of the
// roll (reachable, as cell positions); the first that acceptable(cell position) takes is the
// waypoint (its cell position), -1 when none. Leaves Game::DestList with the backward search.
int CpuFindWaypoint(const Game::BoardCells& board, int targetColumn, int targetRow, int steps,
                    std::span<const std::int32_t> reachable, const std::function<bool(int cell)>& acceptable);

} // namespace GameWork
