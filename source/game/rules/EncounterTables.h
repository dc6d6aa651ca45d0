// The monsters met on battle squares: two weighted tables, one keyed by the area of the main board
// (maps 0-3, the player's `ct`) and one by the map for the other maps, both also keyed by the square
// kind. Each list's weights add up to 100.
#pragma once

#include <cstdint>
#include <span>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

struct EncounterChance {
    std::int32_t monster;
    std::int32_t weight;
};

struct EncounterRow {
    std::int32_t key; // area (`ct`) or map
    std::int32_t kind;
    std::span<const EncounterChance> list;
};

inline constexpr int kEncounterAreaRows = 33;
inline constexpr int kEncounterMapRows = 38;
// The shadow monster met by a player whose `mdr` is set.
inline constexpr int kShadowMonster = 176;

std::span<const EncounterRow> EncounterTableByArea();
std::span<const EncounterRow> EncounterTableByMap();

// The monster a fighter meets on a square of squareKind: the shadow when `mdr` is set, the flag
// bit 0x10000 is clear and a first draw is odd; else a draw mod 100 walked down the list of the
// first row for (area or map, kind). -1 when no row matches (the draws made stay made).
int ChooseEncounterMonster(const GameWork::Param& fighter, const GameWork::PlayerParam& player, int squareKind);

} // namespace Game
