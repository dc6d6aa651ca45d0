/*
 * Turns raw record values into what a screen lists: row counts, ranks, text ids, treasure states
 * and alliance totals. The functions keep no state and leave their arguments unchanged. Without an
 * ally, AllianceTreasureRow may still name an empty row, while AllianceTreasureCount returns 0.
 */
#include "game/rules/DataRules.h"

#include "foundation/records/PlayerParam.h"
#include "game/rules/BoardAreas.h"

#include <numeric>
#include <utility>

namespace Game {

namespace DataRulesLocal {

constexpr std::uint32_t kHighestLevelWithNext = 98;
constexpr int kTreasures = 100;

} // namespace DataRulesLocal

// The areas of 8, 5, 6, 7, 6, 5, 6, 5 and 6 villages, each after its header.
const std::array<std::int8_t, kVillageRowCount> VillageRowTable{
    100, 0,   1,  2,  3,  4,  5,  6,  7,   101, 8,  9,  10, 11, 12,  102, 13,  14, 15, 16, 17,
    18,  103, 19, 20, 21, 22, 23, 24, 25,  104, 26, 27, 28, 29, 30,  31,  105, 32, 33, 34, 35,
    36,  106, 37, 38, 39, 40, 41, 42, 107, 43,  44, 45, 46, 47, 108, 48,  49,  50, 51, 52, 53,
};

int DataMenuRows(int story) {
    return story != 0 ? 6 : 5;
}

std::vector<RankEntry> RankByValue(std::span<const int> values) {
    std::vector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Writing i + 1 < size also covers an empty list, where size - 1 would wrap around; after pass
    // i the last i + 1 places are final.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        for (std::size_t j = 0; j + 1 < order.size() - i; ++j)
            if (values[std::size_t(order[j])] < values[std::size_t(order[j + 1])])
                std::swap(order[j], order[j + 1]);
    std::vector<RankEntry> ranks;
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Values 30, 50, 30 give player 1 rank 1, then players 0 and 2 both rank 2.
        if (i == 0 || values[std::size_t(order[i])] != values[std::size_t(order[i - 1])]) ++rank;
        ranks.push_back({order[i], rank});
    }
    return ranks;
}

int NextLevelExperience(std::uint32_t next, std::uint32_t level) {
    const auto amount = static_cast<std::int32_t>(next);
    return amount < 0 || level > DataRulesLocal::kHighestLevelWithNext ? 0 : amount;
}

TextID TitleText(int classNo) {
    return classNo >= 0 && classNo < kTitleCount ? kFirstTitleText + classNo : 0;
}

TreasureLine TreasureLineOf(std::uint32_t entry) {
    // The count decides first, so 0x80, appraised but with none owned, is NotOwned.
    if (TreasureCountOf(entry) == 0) return TreasureLine::NotOwned;
    return (entry & 0x80u) ? TreasureLine::Appraised : TreasureLine::Unappraised;
}

int AllianceTreasureRow(const GameWork::PlayerParam& player, const unsigned int (&rows)[2][100]) {
    if (player.union_p != -1) return player.union_t < 2 ? int(player.union_t) : -1;
    for (int row = 0; row < 2; ++row) {
        // The sum is 64 bits wide so that a hundred large entries cannot wrap around to 0 and pass
        // for an empty row.
        unsigned long long sum = 0;
        for (int i = 0; i < DataRulesLocal::kTreasures; ++i)
            sum += rows[row][i];
        if (sum == 0) return row;
    }
    return -1;
}

int AllianceTreasureCount(const GameWork::PlayerParam& player, const unsigned int (&rows)[2][100]) {
    if (player.union_p == -1 || player.union_t >= 2) return 0;
    int count = 0;
    for (int i = 0; i < DataRulesLocal::kTreasures; ++i)
        count += TreasureCountOf(rows[player.union_t][i]);
    return count;
}

int VillageListRows(int story) {
    const OpenAreas open = OpenAreasOf(story);
    // The table puts each header before its villages, so with only the first area and its 8
    // villages open the list is the first 9 rows.
    return open.areas + open.villages;
}

} // namespace Game
