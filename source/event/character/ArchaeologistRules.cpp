/*
 * Decides where a dig takes place, what it yields and costs, how a computer player answers, and
 * which treasures count as appraised. Chance enters only as a draw value or a draw callback, so
 * equal inputs and draws give equal answers. The village pick relies on the ownership check to be
 * sure that its endless scan can end, and the appraisal writes through the span that
 * ArchaeologistTreasureWords selects, so it changes the stored words themselves.
 */
#include "event/character/ArchaeologistRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/TreasureTable.h"

#include <algorithm>

namespace Event {

namespace ArchaeologistRulesLocal {

constexpr std::uint32_t kVillagePick = 10;
constexpr int kCpuBuysFromCategory = 2;
constexpr int kCpuMoneyShare = 3;

} // namespace ArchaeologistRulesLocal

bool ArchaeologistOwnsVillage(std::span<const GameWork::VILLAGE> villages, int player) {
    return std::any_of(villages.begin(), villages.end(),
                       [player](const GameWork::VILLAGE& v) { return static_cast<int>(v.owner) == player; });
}

int ArchaeologistPickVillage(std::span<const GameWork::VILLAGE> villages, int player,
                             const std::function<std::uint32_t()>& draw) {
    if (!ArchaeologistOwnsVillage(villages, player)) return -1;
    for (;;)
        for (std::size_t v = 0; v < villages.size(); ++v)
            if (static_cast<int>(villages[v].owner) == player &&
                draw() % ArchaeologistRulesLocal::kVillagePick == 0)
                return static_cast<int>(v);
}

int ArchaeologistFindFor(std::uint32_t draw) {
    // Draw 260 gives r = 4: the first sum, 4, is not above it, the second, 6, is, so treasure 5 is
    // found. The strict comparison gives an entry as many values of r as its weight.
    const int r = static_cast<int>(draw % kArchaeologistWeightTotal);
    int sum = 0;
    for (const ArchaeologistFind& find : ArchaeologistFindTable) {
        sum += find.weight;
        if (sum > r) return find.treasure;
    }
    // The weights add up to 256, so the walk always ends above.
    return ArchaeologistFindTable.back().treasure;
}

int ArchaeologistPrice(int treasure) {
    return GameWork::TreasureTable.at(static_cast<std::size_t>(treasure)).price / 2;
}

bool ArchaeologistCpuRefusesDig(std::uint32_t draw) {
    return draw % 2 == 0;
}

bool ArchaeologistCpuRefusesFind(int held, int category, int money, int price,
                                 const std::function<std::uint32_t()>& draw) {
    using namespace ArchaeologistRulesLocal;
    if (held == 0 || category >= kCpuBuysFromCategory) return false;
    // The division drops the remainder: at price 100, money 302 still refuses (100 <= 100) and 303
    // goes on to the draw.
    if (held >= Game::kMaxTreasureCount || category == 0 || money / kCpuMoneyShare <= price) return true;
    return draw() % 2 == 0;
}

std::span<unsigned int> ArchaeologistTreasureWords(GameWork::PlayerParam& player) {
    if (unsigned int* shared = Game::AllianceTreasures(player))
        return {shared, static_cast<std::size_t>(Game::kTreasureKinds)};
    return {player.trs.data(), player.trs.size()};
}

void ArchaeologistAppraise(GameWork::PlayerParam& player, int treasure) {
    const std::span<unsigned int> words = ArchaeologistTreasureWords(player);
    if (treasure < 0 || static_cast<std::size_t>(treasure) >= words.size()) return;
    unsigned int& word = words[static_cast<std::size_t>(treasure)];
    // The flag is masked out first, so a word holding nothing but the flag does not count as a
    // held treasure.
    if ((word & ~Game::kTreasureFlag) != 0) word |= Game::kTreasureFlag;
}

} // namespace Event
