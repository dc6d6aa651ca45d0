/*
 * Supplies the item shop's side of a raid whose steps run in CoShopRaid: a table of text numbers
 * and settings, and hooks that store the outcome in the shop. DrawPrize leaves the prize in the
 * shop's chosenGoods, which PrizeId and TakePrize read, so the draw has to come first.
 */
#include "shop/item/ShopItemCoRaid.h"

#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"
#include "shop/rules/ItemShopRules.h"

namespace Shop {

namespace ShopItemCoRaidLocal {

// No bias: a computer customer plays its drawn hand against the shopkeeper's.
constexpr CoShopRaid::Style kStyle{.question = 3074,
                                   .questionVoice = 2,
                                   .words = {3075, 3076},
                                   .wordCount = 2,
                                   .tie = 3077,
                                   .lost = 3106,
                                   .lostVoice = 3,
                                   .won = 3107,
                                   .reported = 3108,
                                   .reportedVoice = 4,
                                   .poster = 3109,
                                   .revealWait = ShopItem::CoRaid::kRevealWait,
                                   .prizeWithTheWalk = true};

} // namespace ShopItemCoRaidLocal

// kStyle is a namespace constant and lives as long as the program, so the base may keep a
// reference to it.
ShopItem::CoRaid::CoRaid(ShopItem& shop)
    : CoShopRaid(shop, {shop.shopHand, shop.playerHand}, ShopItemCoRaidLocal::kStyle), m_shop(shop) {}

void ShopItem::CoRaid::SetEnding(Ending ending) {
    // Whatever is neither Menu nor Leave becomes Abort, so a new Ending value would land there
    // until it gets a case here.
    m_shop.dealingEnd = ending == Ending::Menu    ? DealingEnd::Menu
                        : ending == Ending::Leave ? DealingEnd::Leave
                                                  : DealingEnd::Abort;
}

void ShopItem::CoRaid::DrawPrize() {
    m_shop.chosenGoods = RaidPrize(CRandom::Rand());
}

int ShopItem::CoRaid::PrizeCategory() const {
    return GameWork::kGoodsItem;
}

int ShopItem::CoRaid::PrizeId() const {
    return m_shop.chosenGoods;
}

bool ShopItem::CoRaid::TakePrize(int acting) {
    // With a full pocket the customer chooses what to drop here.
    return GameWork::GoodsScenes::GetItem(m_shop, acting, m_shop.chosenGoods, 0, 0, 1);
}

} // namespace Shop
