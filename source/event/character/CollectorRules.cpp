/*
 * Decides the collector's visits from a player's treasure entries, the price table and random
 * draws. The scene's memory between visits is clctTrs: CollectorSettleRequest writes it after an
 * answer, and DrawCollectorVariant reads it to choose the next visit. Some functions draw from
 * CRandom themselves, while the computer's refusals and the sale treasure take a draw from the
 * caller.
 */
#include "event/character/CollectorRules.h"

#include "foundation/records/PlayerParam.h"
#include "gamework/rules/TreasureTable.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Event {

namespace CollectorRulesLocal {

constexpr int kTreasures = 100;

// Percent chance by treasure id, ten ids a row.
constexpr std::array<std::int16_t, kTreasures> kSellChance{
    50, 20, 5,  70, 70,  100, 100, 100, 50, 50, // 0-9
    50, 50, 20, 20, 100, 100, 100, 100, 50, 50, // 10-19
    0,  5,  5,  5,  5,   30,  50,  50,  50, 50, // 20-29
    50, 50, 30, 30, 30,  50,  50,  50,  50, 50, // 30-39
    20, 20, 95, 95, 80,  20,  20,  65,  5,  20, // 40-49
    20, 20, 20, 20, 5,   5,   5,   95,  95, 50, // 50-59
    50, 50, 50, 50, 50,  50,  50,  50,  50, 50, // 60-69
    50, 50, 10, 0,  20,  20,  20,  20,  10, 10, // 70-79
    10, 10, 10, 10, 10,  5,   20,  45,  20, 0,  // 80-89
    0,  0,  0,  0,  5,   5,   5,   5,   0,  0,  // 90-99
};

constexpr unsigned int kLowBits = 0xFFFF;
// The flag lies inside the low 16 bits, so it has to be masked out of a count. A count of at most
// 99 fits in the seven bits below it and cannot disturb it.
constexpr unsigned int kAppraised = 0x80;
constexpr int kMaxCount = 99;
constexpr std::uint32_t kSaleChance = 4;
constexpr std::uint32_t kPickChance = 10;
constexpr int kBuyFactor = 3;
constexpr int kReturnFactor = 5;

bool ValidTreasure(int treasure) {
    return treasure >= 0 && treasure < kTreasures;
}

} // namespace CollectorRulesLocal

int CollectorSellChance(int treasure) {
    if (!CollectorRulesLocal::ValidTreasure(treasure)) return 0;
    return CollectorRulesLocal::kSellChance[static_cast<std::size_t>(treasure)];
}

CollectorVariant DrawCollectorVariant(int clctTrs) {
    // The test is against -1 because 0 is a real treasure id.
    if (clctTrs != -1) return CollectorVariant::kReturn;
    return CRandom::Rand() % CollectorRulesLocal::kSaleChance == 0 ? CollectorVariant::kSale
                                                                   : CollectorVariant::kBuy;
}

int CollectorOwnCount(const GameWork::PlayerParam& player, int treasure) {
    if (!CollectorRulesLocal::ValidTreasure(treasure)) return 0;
    // An entry of 0x10083 gives 0x83 after the low-bits mask and 3 without the flag.
    return static_cast<int>(player.trs[static_cast<std::size_t>(treasure)] & CollectorRulesLocal::kLowBits &
                            ~CollectorRulesLocal::kAppraised);
}

bool CollectorHoldsOwnTreasure(const GameWork::PlayerParam& player) {
    for (int i = 0; i < CollectorRulesLocal::kTreasures; ++i)
        if (CollectorOwnCount(player, i) != 0) return true;
    return false;
}

int DrawCollectorRequest(const GameWork::PlayerParam& player) {
    if (!CollectorHoldsOwnTreasure(player)) return -1;
    // Low ids are favoured because they are tried first: holding ids 3 and 50, the first pass
    // picks 3 with a chance of 10 percent and 50 with 9.
    for (;;)
        for (int i = 0; i < CollectorRulesLocal::kTreasures; ++i)
            if (CollectorOwnCount(player, i) != 0 && CRandom::Rand() % CollectorRulesLocal::kPickChance == 0)
                return i;
}

int CollectorPrice(CollectorVariant variant, int treasure) {
    if (!CollectorRulesLocal::ValidTreasure(treasure)) return 0;
    const int price = GameWork::TreasureTable[static_cast<std::size_t>(treasure)].price;
    switch (variant) {
    case CollectorVariant::kBuy:
        return CollectorRulesLocal::kBuyFactor * price;
    case CollectorVariant::kReturn:
        return CollectorRulesLocal::kReturnFactor * price;
    default:
        return price;
    }
}

bool CollectorCpuRefusesToSell(std::uint32_t draw, int treasure) {
    // For id 0, with a chance of 50, a draw of 1249 leaves 49 and he sells, while 1250 leaves 50
    // and he refuses. A chance of 0 refuses on every draw, 100 on none.
    return static_cast<int>(draw % 100u) >= CollectorSellChance(treasure);
}

int CollectorSaleTreasure(std::uint32_t draw) {
    return kCollectorSaleList[draw % kCollectorSaleList.size()];
}

bool CollectorCpuRefusesToBuy(std::uint32_t draw) {
    return draw % 100u == 0;
}

unsigned int CollectorAddTreasureOwn(GameWork::PlayerParam& player, int treasure, int n) {
    if (!CollectorRulesLocal::ValidTreasure(treasure)) return 0;
    unsigned int& word = player.trs[static_cast<std::size_t>(treasure)];
    const int count =
        static_cast<int>(word & CollectorRulesLocal::kLowBits & ~CollectorRulesLocal::kAppraised);
    // A count of 98 plus 3 stops at 99, and 2 minus 5 stops at 0. An entry brought down to 0 still
    // keeps its appraised flag.
    const int next = std::clamp(count + n, 0, CollectorRulesLocal::kMaxCount);
    word = static_cast<unsigned int>(next) | (word & CollectorRulesLocal::kAppraised);
    return word;
}

void CollectorSettleRequest(GameWork::PlayerParam& player, CollectorVariant variant, bool sold, int treasure,
                            int dayNumber) {
    // Only a refused kBuy leaves a request, which makes the next draw a kReturn. The other
    // outcomes reset clctTrs and leave clctTn as it was.
    if (!sold && variant == CollectorVariant::kBuy) {
        player.clctTrs = treasure;
        player.clctTn = dayNumber;
        return;
    }
    player.clctTrs = -1;
}

} // namespace Event
