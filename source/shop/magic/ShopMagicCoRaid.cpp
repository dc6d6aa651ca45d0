/*
 * Supplies the magic shop's side of a raid to the shared CoShopRaid flow: the message numbers, the
 * two hands, the prize and the way the visit ends. The drawn prize lives in the shop's
 * chosenGoods, so DrawPrize has to run before PrizeId or TakePrize reads it.
 */
#include "shop/magic/ShopMagicCoRaid.h"

#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"
#include "shop/rules/MagicShopRules.h"

namespace Shop {

namespace ShopMagicCoRaidLocal {

// No computer bias: the cat plays fair.
constexpr CoShopRaid::Style kStyle{.question = 3402,
                                   .questionVoice = 1,
                                   .words = {3403, 3404},
                                   .wordCount = 2,
                                   .tie = 3405,
                                   .lost = 3414,
                                   .lostVoice = 2,
                                   .won = 3415,
                                   .reported = 3416,
                                   .reportedVoice = 3,
                                   .poster = 3417,
                                   .revealWait = 60};

} // namespace ShopMagicCoRaidLocal

ShopMagic::CoRaid::CoRaid(ShopMagic& shop)
    : CoShopRaid(shop, {shop.shopHand, shop.playerHand}, ShopMagicCoRaidLocal::kStyle), m_shop(shop) {}

// An ending that is neither Menu nor Leave is stored as Abort, so a newly added Ending value would
// abort the dealing unless it gets a case here.
void ShopMagic::CoRaid::SetEnding(Ending ending) {
    m_shop.dealingEnd = ending == Ending::Menu    ? DealingEnd::Menu
                        : ending == Ending::Leave ? DealingEnd::Leave
                                                  : DealingEnd::Abort;
}

void ShopMagic::CoRaid::DrawPrize() {
    // The prize is drawn once the shopkeeper is back, before the winner is looked at.
    m_shop.chosenGoods = RaidStake(CRandom::Rand());
}

int ShopMagic::CoRaid::PrizeCategory() const {
    return GameWork::kGoodsMagic;
}

int ShopMagic::CoRaid::PrizeId() const {
    return m_shop.chosenGoods;
}

// Hands the acting player the id stored by DrawPrize and passes on GetMagic's result unchanged.
bool ShopMagic::CoRaid::TakePrize(int acting) {
    return GameWork::GoodsScenes::GetMagic(m_shop, acting, m_shop.chosenGoods, 0, 0, 1);
}

void ShopMagic::CoRaid::AtQuestion(const Ptr& owner) {
    m_shop.SetPropAnime(owner, kPropAway);
}

} // namespace Shop
