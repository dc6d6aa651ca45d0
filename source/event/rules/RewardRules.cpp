/*
 * Chooses and applies rewards directly on player and village records, with CRandom as the one
 * shared source of chance. The pickers only read the records and answer with an id or index, or a
 * negative value when there is nothing to give; taking the thing away is left to the caller.
 * AddOwnTreasure, RaiseStat, DevelopVillage and AuditVillages are the ones that write. The number
 * of draws a picker uses depends on the records, so a changed loop or an added early exit also
 * shifts every later draw from the generator.
 */
#include "event/rules/RewardRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstddef>

namespace Event::RewardRules {

namespace RewardRulesLocal {

constexpr unsigned kWideRange = 0x7fffffff;
constexpr int kStatCap = 999;
constexpr int kCityLevel = 2;
constexpr int kGoddessBase = 15;
constexpr int kGoddessStep = 3;
constexpr int kLotteryOutcomes = 256;

unsigned WideDraw() {
    return CRandom::GetInstance()->Next(kWideRange);
}

// The dearest filled slot of a pocket (the later slot on equal prices); -1 when it is empty.
template <class Price> int DearestSlot(const std::array<unsigned int, 16>& slots, Price price) {
    // best holds the id found in the slot, not the slot's index; 0 marks an empty slot, so -1
    // cannot be mistaken for an id.
    int best = -1;
    long long bestPrice = 0;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const unsigned id = slots[slot];
        if (id == 0) continue;
        const long long p = price(id);
        // The test on best lets the first filled slot in at any price, even 0; >= rather than > is
        // what makes the later of two equal prices win.
        if (best < 0 || p >= bestPrice) {
            best = int(id);
            bestPrice = p;
        }
    }
    return best;
}

bool HoldsAny(const std::array<unsigned int, 16>& slots) {
    return std::any_of(slots.begin(), slots.end(), [](unsigned id) { return id != 0; });
}

} // namespace RewardRulesLocal

bool GoddessComes(unsigned r, int rank) {
    // The clamp keeps the modulus between 12 (rank 1) and 3 (rank 4). Without it rank 5 would give
    // 15 - 15 = 0 and a division by zero.
    const int clamped = std::clamp(rank, 1, 4);
    const unsigned modulus = unsigned(RewardRulesLocal::kGoddessBase - RewardRulesLocal::kGoddessStep * clamped);
    return r % modulus == 0;
}

const std::array<LotteryRow, 55> TreasureLottery{{
    {0, 4},  {1, 1},  {2, 1},  {5, 2},  {6, 7},  {8, 4},  {9, 4},  {10, 4}, {11, 4}, {13, 1}, {18, 8},
    {19, 6}, {25, 7}, {26, 8}, {27, 8}, {28, 8}, {29, 8}, {30, 8}, {31, 5}, {35, 6}, {36, 6}, {37, 6},
    {38, 6}, {39, 6}, {42, 8}, {43, 8}, {44, 8}, {45, 8}, {46, 6}, {47, 4}, {48, 1}, {50, 1}, {51, 1},
    {52, 1}, {53, 1}, {57, 7}, {58, 7}, {59, 4}, {60, 4}, {61, 4}, {62, 4}, {63, 4}, {64, 4}, {65, 4},
    {66, 4}, {67, 4}, {68, 4}, {69, 4}, {70, 4}, {71, 4}, {78, 2}, {79, 2}, {80, 2}, {81, 2}, {86, 6},
}};

int LotteryTreasure(unsigned r) {
    unsigned sum = 0;
    for (const LotteryRow& row : TreasureLottery) {
        sum += unsigned(row.weight);
        // The comparison is strict: r = 3 stops at the first row (4 > 3), while r = 4 passes it
        // and stops at the second (5 > 4), treasure 1.
        if (sum > r) return row.id;
    }
    // Treasure 0 therefore has 5 of the 256 outcomes: 0-3 through its own row and 255 through this
    // fallback.
    return 0;
}

int DrawTreasure() {
    const unsigned r = CRandom::Rand() % RewardRulesLocal::kLotteryOutcomes;
    return LotteryTreasure(r);
}

int PickTreasure(const GameWork::PlayerParam& player) {
    const auto held = [&](std::size_t id) { return (player.trs[id] & Game::kTreasureCountMask) != 0; };
    bool any = false;
    for (std::size_t id = 0; id < player.trs.size(); ++id) any = any || held(id);
    // The sweep below ends only on a held id, so an empty table has to leave here or it would loop
    // forever.
    if (!any) return -1;
    for (;;) {
        for (std::size_t id = 0; id < player.trs.size(); ++id) {
            // An id that is not held uses no draw. Lower ids are favoured: in one sweep the first
            // held id is taken with about 1 chance in 10, the second with about 9 in 100.
            if (!held(id)) continue;
            if (RewardRulesLocal::WideDraw() % 10 == 0) return int(id);
        }
    }
}

void AddOwnTreasure(GameWork::PlayerParam& player, int id, int delta) {
    if (id < 0 || id >= Game::kTreasureKinds) return;
    unsigned int& entry = player.trs[std::size_t(id)];
    // The count is worked out as a signed int so that a loss greater than the holding stops at 0
    // instead of wrapping: 1 held and delta -3 gives 0.
    const int count = std::clamp(int(entry & Game::kTreasureCountMask) + delta, 0, Game::kMaxTreasureCount);
    unsigned int flag = entry & Game::kTreasureFlag;
    if (delta > 0) flag = Game::kTreasureFlag;
    // The entry is rebuilt from the mark and the count alone; a delta of 0 leaves the mark as it
    // was.
    entry = flag | unsigned(count);
}

int PickGoods(const GameWork::PlayerParam& player, int& kind) {
    const bool items = RewardRulesLocal::HoldsAny(player.item);
    const bool magic = RewardRulesLocal::HoldsAny(player.magic);
    if (!items && !magic) return -1;
    bool takeMagic = magic;
    // The generator advances only when both kinds are held; with a single kind the choice is
    // already settled by takeMagic's first value.
    if (items && magic) takeMagic = (CRandom::Rand() & 1) != 0;
    if (takeMagic) {
        kind = GameWork::kGoodsMagic;
        return RewardRulesLocal::DearestSlot(player.magic, [](unsigned id) {
            // An id beyond the table is priced 0, which keeps the lookup in bounds; it can still
            // be chosen when nothing dearer is held.
            return id < GameWork::MagicTable.size() ? GameWork::MagicTable[id].price : 0;
        });
    }
    kind = GameWork::kGoodsItem;
    return RewardRulesLocal::DearestSlot(player.item, [](unsigned id) {
        return id < GameWork::ItemTable.size() ? GameWork::ItemTable[id].price : 0;
    });
}

int PickArms(const GameWork::PlayerParam& player, int& kind) {
    // slots and kinds run in parallel, so an entry moved in one must move in the other.
    const std::array<unsigned, 5> slots{player.weapon, player.armor, player.shield, player.p.m_atk, player.p.m_def};
    constexpr std::array<int, 5> kinds{GameWork::kGoodsWeapon, GameWork::kGoodsArmor, GameWork::kGoodsShield,
                                       GameWork::kGoodsAttackMagic, GameWork::kGoodsDefenceMagic};
    if (std::all_of(slots.begin(), slots.end(), [](unsigned id) { return id == 0; })) return -1;
    for (;;) {
        const std::size_t slot = RewardRulesLocal::WideDraw() % slots.size();
        // An empty slot still costs its draw; with only a shield held, the loop draws until the
        // remainder is 2.
        if (slots[slot] == 0) continue;
        kind = kinds[slot];
        return int(slots[slot]);
    }
}

int PickVillage(std::span<const GameWork::VILLAGE> villages, int player, bool skipCities) {
    // Two flags tell the two failures apart: a player whose only villages have lv 2 and 3 owns
    // some, but with skipCities set none is drawable.
    bool owns = false;
    bool drawable = false;
    for (const GameWork::VILLAGE& village : villages) {
        if (int(village.owner) != player) continue;
        owns = true;
        if (!(skipCities && int(village.lv) >= RewardRulesLocal::kCityLevel)) drawable = true;
    }
    if (!owns) return kNoVillage;
    if (!drawable) return kAllSkipped;
    // The loop ends because the first pass found at least one village that passes both tests
    // below; the skip conditions in the two passes must stay the same.
    for (;;) {
        for (std::size_t v = 0; v < villages.size(); ++v) {
            const GameWork::VILLAGE& village = villages[v];
            if (int(village.owner) != player) continue;
            if (skipCities && int(village.lv) >= RewardRulesLocal::kCityLevel) continue;
            if (RewardRulesLocal::WideDraw() % 10 == 0) return int(v);
        }
    }
}

int MoneyShare(int money) {
    // The halving rounds down what is kept, so the odd unit is handed over: 101 gives 101 - 50 =
    // 51.
    return money - money / 2;
}

int SavingsShareToAll(int savings) {
    // Three whole quarters are kept and the entire remainder goes along: 11 gives 11 - 3 x 2 = 5.
    return savings - 3 * (savings / 4);
}

int SavingsShareToOne(int savings) {
    return savings - 2 * (savings / 3);
}

int GodMoney(int week) {
    constexpr int kPerWeek = 5000;
    return week * kPerWeek;
}

int DrawPowerGain() {
    return int(CRandom::Rand() % 2) + 2;
}

void RaiseStat(int& value, int gain) {
    value = std::min(value + gain, RewardRulesLocal::kStatCap);
}

void DevelopVillage(GameWork::VILLAGE& village) {
    // The shift must be taken before lv is overwritten: lv 0 shifts by 2, lv 1 by 1. The lower
    // bound of 0 prevents a negative shift for higher levels and leaves their income alone.
    const int shift = std::max(0, RewardRulesLocal::kCityLevel - int(village.lv));
    village.income <<= shift;
    village.lv = unsigned(RewardRulesLocal::kCityLevel);
    village.next = 0;
}

AuditResult AuditVillages(std::span<GameWork::VILLAGE> villages, int player) {
    AuditResult result;
    for (GameWork::VILLAGE& village : villages) {
        if (int(village.owner) != player) continue;
        // The collected funds are only reported in amount, for the caller to credit, whereas the
        // treasures are booked to the player right here. Clearing both means a second audit does
        // not collect them again.
        result.amount += village.total;
        village.total = 0;
        // The funds are taken before this test, so a village without a treasure (-1) still pays.
        if (village.trs == -1) continue;
        ++result.treasures;
        Game::AddTreasure(player, village.trs, 1);
        village.trs = -1;
    }
    return result;
}

const std::array<StagePair, 9> StageTreasures{{
    {12, -1}, {86, -1}, {13, 30}, {19, 27}, {45, 81}, {55, 28}, {80, 29}, {46, 26}, {89, 72},
}};

std::optional<StagePair> StageTreasuresOf(int story) {
    if (story < 1 || story > int(StageTreasures.size())) return std::nullopt;
    // Chapters count from 1 and the array from 0: story 3 reads entry 2, {13, 30}.
    return StageTreasures[std::size_t(story - 1)];
}

} // namespace Event::RewardRules
