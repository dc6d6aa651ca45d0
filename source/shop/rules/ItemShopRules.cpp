/*
 * Judges item purchases, counts and marks treasures for the appraisal, and carries out fusions on
 * the player record. A treasure entry packs its count and an appraised flag into one word;
 * counting and listing look for a count without the flag, and marking sets the flag, so the count
 * and the readings must be taken before MarkAppraised runs. CanFuse only tests and Fuse does not
 * repeat the test, so CanFuse has to come first.
 */
#include "shop/rules/ItemShopRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/TreasureTable.h"

namespace Shop {

namespace ItemShopRulesLocal {

constexpr unsigned int kPocketSlots = 16;
constexpr int kLastKind = 4;

bool Unappraised(unsigned int entry) {
    return (entry & Game::kTreasureCountMask) != 0 && (entry & Game::kTreasureFlag) == 0;
}

int CountIn(const unsigned int* entries) {
    int count = 0;
    for (int i = 0; i < Game::kTreasureKinds; ++i) {
        const int kind = GameWork::TreasureTable[std::size_t(i)].kind;
        if (Unappraised(entries[i]) && kind >= 0 && kind <= kLastKind) ++count;
    }
    return count;
}

// Wholly zero entries stay zero, so a treasure that was never held gets no flag.
void MarkIn(unsigned int* entries) {
    for (int i = 0; i < Game::kTreasureKinds; ++i)
        if (entries[i] != 0) entries[i] |= Game::kTreasureFlag;
}

} // namespace ItemShopRulesLocal

bool ItemPocketFull(const GameWork::PlayerParam& player) {
    return player.n_item == player.m_item || player.n_item >= ItemShopRulesLocal::kPocketSlots;
}

ItemPurchase CheckItemPurchase(std::int64_t money, int price, const GameWork::PlayerParam& player) {
    if (money < price) return ItemPurchase::ShortMoney;
    if (ItemPocketFull(player)) return ItemPurchase::PocketFull;
    return ItemPurchase::Allowed;
}

int CountUnappraised(const GameWork::PlayerParam& player) {
    int count = ItemShopRulesLocal::CountIn(player.trs.data());
    // A kind unappraised in both stores counts twice: 3 own and 2 shared kinds give 5, a fee of
    // 500.
    if (const unsigned int* shared = Game::AllianceTreasures(player)) count += ItemShopRulesLocal::CountIn(shared);
    return count;
}

std::int64_t AppraisalFee(int kinds) {
    return std::int64_t(kinds) * kAppraisalFeePerKind;
}

std::vector<int> UnappraisedReadings(const GameWork::PlayerParam& player, bool alliance) {
    std::vector<int> ids;
    const unsigned int* entries = alliance ? Game::AllianceTreasures(player) : player.trs.data();
    if (!entries) return ids;
    for (int i = 0; i < Game::kTreasureKinds; ++i)
        if (ItemShopRulesLocal::Unappraised(entries[i])) ids.push_back(i);
    return ids;
}

void MarkAppraised(GameWork::PlayerParam& player) {
    ItemShopRulesLocal::MarkIn(player.trs.data());
    if (unsigned int* shared = Game::AllianceTreasures(player)) ItemShopRulesLocal::MarkIn(shared);
}

int RaidPrize(std::uint32_t draw) {
    // The modulo keeps any draw inside the table: draw 33 gives index 1, item 3.
    return RaidPrizeTable[draw % kRaidPrizeCount];
}

bool CanFuse(const GameWork::PlayerParam& player, const FusionRecipe& recipe) {
    if (player.union_p != -1) return false;
    for (const int part : recipe.parts)
        if ((player.trs[std::size_t(part)] & Game::kTreasureCountMask) == 0) return false;
    return int(player.trs[std::size_t(recipe.result)] & Game::kTreasureCountMask) < Game::kMaxTreasureCount;
}

void Fuse(int player, const FusionRecipe& recipe) {
    if (player < 0 || player >= GameWork::GetPlayerCount()) return;
    for (const int part : recipe.parts) Game::AddTreasure(player, part, -1);
    Game::AddTreasure(player, recipe.result, 1);
    // The flag goes on after the count is added, so the fused treasure is left out of the next
    // appraisal count and its fee.
    GameWork::GetPlayerParam(player).trs[std::size_t(recipe.result)] |= Game::kTreasureFlag;
}

} // namespace Shop
