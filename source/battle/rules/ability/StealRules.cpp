/*
 * Takes goods or magic uses from an opponent's record. The pocket order is drawn separately and
 * passed to StealGoods, which tries both pockets through one helper and returns after the first
 * success. A negative id from the helper means nothing was taken and sends the loop on.
 */
#include "battle/rules/ability/StealRules.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"

#include <array>

namespace Battle {

namespace StealRulesLocal {

constexpr int kMagicAttractCut = 3;

// One pocket: a random held entry is taken; 0 for an empty pocket (no draw).
int TakeFrom(std::array<unsigned int, 16>& pocket, unsigned int held) {
    // Tested first because the modulo below would divide by zero.
    if (held == 0) return -1;
    const unsigned int k = CRandom::Rand() % held;
    if (k >= pocket.size()) return -1;
    const int id = int(pocket[k]);
    // This leaves a hole in the pocket, which the caller's sort closes.
    pocket[k] = 0;
    return id;
}

} // namespace StealRulesLocal

int DrawStealOrder() { return int(CRandom::Rand() & 1u); }

int StealGoods(GameWork::PlayerParam* victim, int player, int order) {
    if (!victim) return 0;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Order 1 gives items, then magic; order 0 gives magic, then items.
        const bool items = (attempt == 0) == (order == 1);
        if (items) {
            const int id = StealRulesLocal::TakeFrom(victim->item, victim->n_item);
            if (id < 0) continue;
            goods.SortItems(player);
            return GameWork::kGoodsItem + id;
        }
        const int id = StealRulesLocal::TakeFrom(victim->magic, victim->n_magic);
        if (id < 0) continue;
        goods.SortMagic(player);
        return GameWork::kGoodsMagic + id;
    }
    return 0;
}

int MagicAttract(GameWork::Param& victim) {
    // With 5 uses left 2 remain; with 2 left the -1 becomes 0.
    int n = victim.m_atk_n - StealRulesLocal::kMagicAttractCut;
    if (n < 0) n = 0;
    victim.m_atk_n = n;
    return n;
}

} // namespace Battle
