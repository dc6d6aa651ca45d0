/*
 * Fits the common shop raid to the weapon shop. CoShopRaid runs the duel and calls the overrides
 * here, which draw and hand over the prize, move the companion and record how the raid ended.
 * DrawPrize has to come before PrizeCategory, PrizeId and TakePrize, because they read what it
 * leaves in the shop. The ending goes into dealingEnd for the shop's script.
 */
#include "shop/arms/ShopArmsCoAttack.h"

#include "foundation/records/PlayerParam.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/GoodsCategory.h"
#include "random/CRandom.h"
#include "shop/rules/ShopRules.h"

namespace Shop {

namespace ShopArmsCoAttackLocal {

constexpr int kCompanion = 11;

// The opponent's hand is kept in tradeInId, which the attack does not use otherwise.
constexpr CoShopRaid::Style kStyle{.question = 10,
                                   .questionVoice = 1,
                                   .words = {11, 12, 13},
                                   .wordCount = 3,
                                   .tie = 14,
                                   .lost = 26,
                                   .lostVoice = 2,
                                   .won = 27,
                                   .reported = 28,
                                   .reportedVoice = 3,
                                   .poster = 29,
                                   .revealWait = 50,
                                   .biased = true,
                                   .prizeWithTheWalk = true};

} // namespace ShopArmsCoAttackLocal

ShopArms::CoAttack::CoAttack(ShopArms& shop)
    : CoShopRaid(shop, {shop.tradeInId, shop.playerHand}, ShopArmsCoAttackLocal::kStyle), m_shop(shop) {}

void ShopArms::CoAttack::SetEnding(Ending ending) {
    // An ending that is neither Menu nor Leave is passed on as Abort.
    m_shop.dealingEnd = ending == Ending::Menu    ? DealingEnd::Menu
                        : ending == Ending::Leave ? DealingEnd::Leave
                                                  : DealingEnd::Abort;
}

void ShopArms::CoAttack::DrawPrize() {
    const GameWork::PlayerParam* customer = m_shop.customerPlayerParam;
    if (!customer) return;
    // The drawn code holds category and id in one number. It is kept whole in chosenGoods for
    // TakePrize and split by the two masks into slot 0 for PrizeCategory and PrizeId; the three
    // must stay in step, or the prize named and the prize handed over would differ.
    const std::uint32_t prize =
        AttackPrize(CRandom::Rand(), customer->weapon, customer->armor, customer->shield);
    m_shop.chosenGoods = int(prize);
    m_shop.goodsCategory[0] = prize & GameWork::kGoodsCategoryMask;
    m_shop.goodsId[0] = prize & GameWork::kGoodsIdMask;
}

int ShopArms::CoAttack::PrizeCategory() const {
    return int(m_shop.goodsCategory[0]);
}

int ShopArms::CoAttack::PrizeId() const {
    return int(m_shop.goodsId[0]);
}

bool ShopArms::CoAttack::TakePrize(int acting) {
    return GameWork::GoodsScenes::GetArms(m_shop, acting, m_shop.chosenGoods, 10, 1);
}

void ShopArms::CoAttack::AtQuestion(const Ptr&) {
    PlaceCompanion(-38, -34);
}

void ShopArms::CoAttack::AtRefusal() {
    PlaceCompanion(-54, -44);
}

void ShopArms::CoAttack::AtWalkBack() {
    PlaceCompanion(-54, -44);
}

void ShopArms::CoAttack::PlaceCompanion(int x, int y) {
    using namespace ShopArmsCoAttackLocal;
    // A missing object, or one without a position, gives null from the cast and nothing moves.
    if (auto* place = dynamic_cast<QXFramework::Position*>(m_shop.GetObject(kCompanion).get()))
        place->SetPosition(x, y);
}

} // namespace Shop
