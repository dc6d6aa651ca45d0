// What the Data screen shows of the game record, as rules: the players' ranking by a stat, the
// experience still needed for the next level, the sign of an amount, the title of a title number,
// how a treasure entry is listed, which row of the alliance treasures a page shows and the rows of
// the All Villages list.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace GameWork {
class PlayerParam;
}

namespace Game {

// The Data menu: items Strength, Wealth, Treasure, Alliance, Battle Record and, once an area of the
// world is open (TURN story not 0), All Villages.
enum DataItem : int {
    kDataStrength,
    kDataWealth,
    kDataTreasure,
    kDataAlliance,
    kDataBattleRecord,
    kDataVillages
};
int DataMenuRows(int story);

// One player of a ranking: its index and its rank.
struct RankEntry {
    int player = 0;
    int rank = 0;
};
// The players by value, highest first; equal values keep the player order (a bubble sort that swaps
// only on a strict less-than). Ranks start at 1 and grow by one at each new value (1, 1, 2).
std::vector<RankEntry> RankByValue(std::span<const int> values);

// The experience to show as still needed for the next level: the stored amount, 0 when it is below
// 0 (stored as an unsigned word) or when the level is above 98.
int NextLevelExperience(std::uint32_t next, std::uint32_t level);

// The text type of an amount: 1 below 0, else 0.
inline int AmountTextType(long long amount) {
    return amount < 0 ? 1 : 0;
}

// The title text of a title number 0-64 (657 "Just Some Guy" for 0), 0 (the empty text) for a
// number out of that range, as a damaged record may hold.
inline constexpr TextID kFirstTitleText = 657;
inline constexpr int kTitleCount = 65;
TextID TitleText(int classNo);

// How treasure entry (bit 7 appraised, bits 0-6 the number owned) is listed.
enum class TreasureLine { NotOwned, Unappraised, Appraised };
TreasureLine TreasureLineOf(std::uint32_t entry);
inline int TreasureCountOf(std::uint32_t entry) {
    return int(entry & 0x7Fu);
}

// The row of the alliance treasures the alliance page shows: the player's union_t while it has an
// ally, else the first row whose entries add up to 0; -1 when there is no such row (or union_t names
// no row), which lists every treasure as not owned.
int AllianceTreasureRow(const GameWork::PlayerParam& player, const unsigned int (&rows)[2][100]);
// The treasures the alliance of player holds together (bits 0-6 of each entry of its row); 0
// without an ally or for a row that does not exist.
int AllianceTreasureCount(const GameWork::PlayerParam& player, const unsigned int (&rows)[2][100]);

// The All Villages list: per row a village number, or 100 + area for the header of area 0-8, and
// the number of rows the opened areas fill (the headers of the areas with their villages).
inline constexpr int kVillageRowHeader = 100;
inline constexpr int kVillageRowCount = 63;
extern const std::array<std::int8_t, kVillageRowCount> VillageRowTable;
int VillageListRows(int story);

} // namespace Game
