/*
 * Works out the results of the spells on goods, where only DrainStat and Cure write to the records
 * passed in. The random choices go through the supplied draw function, so the number and order of
 * calls matter as much as the values. A stat from DrawVacuumStat suits DrainStat, which reaches
 * both players' fields through StatField, and a mode from DrawShuffleMode selects what
 * ShuffleSymbols lists.
 */
#include "gamework/rules/GoodsSpellRules.h"

#include "foundation/records/WorldRecord.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

#include <algorithm>
#include <array>

namespace GameWork::GoodsSpellRules {

namespace GoodsSpellRulesLocal {

constexpr int kMoneySymbol = 62;
constexpr int kMoneySymbols = 5;
constexpr int kShieldSymbol = 30;
constexpr int kAttackMagicSymbol = 44;
constexpr int kDefenceMagicSymbol = 45;

// The status entries Samaritan clears, and the two it clears only at 1.
constexpr std::array<std::size_t, 12> kCured{1, 2, 3, 24, 7, 8, 11, 12, 13, 19, 22, 28};
constexpr std::array<std::size_t, 2> kCuredAtOne{5, 6};

} // namespace GoodsSpellRulesLocal

std::uint32_t GameDraw() {
    return CRandom::Rand();
}

std::optional<PurseCut> PickPurseCut(const PlayerParam& target, const Draw& draw) {
    // Must come before the loop, which could never return with both counts 0.
    if (target.n_item == 0 && target.n_magic == 0) return std::nullopt;
    for (;;) {
        const bool magic = draw() % 2u == 1;
        // A count past the 16 slots of a damaged record picks among the slots there are.
        const unsigned count = std::min<unsigned>(magic ? target.n_magic : target.n_item, 16u);
        // With 3 items and no magic, a draw of 7 picks magic and is retried; then 4 picks items
        // and 8 % 3 gives slot 2.
        if (count == 0) continue;
        return PurseCut{magic, draw() % count};
    }
}

Stat DrawVacuumStat(const Draw& draw) {
    return Stat(int(draw() % unsigned(kStatCount)));
}

int& StatField(PlayerParam& player, Stat stat) {
    switch (stat) {
    case Stat::kAttack: return player.p.b_atk;
    case Stat::kDefence: return player.p.b_def;
    case Stat::kMagic: return player.p.b_mgc;
    case Stat::kSpeed: return player.p.b_spd;
    case Stat::kStamina: break;
    }
    // Stamina sits in PlayerParam itself, not in its Param p; a value outside the enum ends here
    // too.
    return player.b_phy;
}

bool DrainStat(PlayerParam& caster, PlayerParam& target, Stat stat) {
    int& taken = StatField(target, stat);
    // A stat of 2 drops to 1 and a stat of 1 is refused, so draining never brings one to 0.
    if (taken < 2) return false;
    taken -= 1;
    StatField(caster, stat) += 1;
    return true;
}

int DrawShuffleMode(int magic, const Draw& draw) {
    // Drawn before the Soul Shuffle test so that both spells use up one number.
    const std::uint32_t r = draw() % 8u;
    if (magic == kSoulShuffle) return kShuffleAll;
    return r < 4 ? kShuffleMoney : r < 7 ? kShuffleGoods : kShuffleEquipment;
}

std::vector<int> ShuffleSymbols(int player, int mode) {
    using namespace GoodsSpellRulesLocal;
    std::vector<int> symbols;
    if (player < 0 || player >= GetPlayerCount()) return symbols;
    // Reads the live record, so a call after a swap lists the new possessions.
    const PlayerParam& pp = GetPlayerParam(player);
    const Goods& goods = Goods::GetInstance();
    if (mode == kShuffleMoney || mode == kShuffleAll) symbols.assign(kMoneySymbols, kMoneySymbol);
    if (mode == kShuffleGoods || mode == kShuffleAll) {
        for (unsigned slot = 0; slot < pp.n_item && slot < pp.item.size(); ++slot)
            if (pp.item[slot] != 0) symbols.push_back(goods.GetGoodsIcon(kGoodsItem, int(pp.item[slot])));
        for (unsigned slot = 0; slot < pp.n_magic && slot < pp.magic.size(); ++slot)
            if (pp.magic[slot] != 0) symbols.push_back(goods.GetGoodsIcon(kGoodsMagic, int(pp.magic[slot])));
    }
    if (mode == kShuffleEquipment || mode == kShuffleAll) {
        if (pp.weapon != 0) symbols.push_back(goods.GetGoodsIcon(kGoodsWeapon, int(pp.weapon)));
        if (pp.armor != 0) symbols.push_back(goods.GetGoodsIcon(kGoodsArmor, int(pp.armor)));
        if (pp.shield != 0) symbols.push_back(kShieldSymbol);
        if (pp.p.m_atk != 0) symbols.push_back(kAttackMagicSymbol);
        if (pp.p.m_def != 0) symbols.push_back(kDefenceMagicSymbol);
    }
    return symbols;
}

void Cure(Param& target) {
    using namespace GoodsSpellRulesLocal;
    for (const std::size_t entry : kCured)
        target.status[entry] = 0;
    // Any value other than 1 in these entries is left as it is.
    for (const std::size_t entry : kCuredAtOne)
        if (target.status[entry] == 1) target.status[entry] = 0;
    target.hp = target.max_hp;
}

} // namespace GameWork::GoodsSpellRules
