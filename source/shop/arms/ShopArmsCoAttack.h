// Attacking the weapon shop: the shopkeeper's question, the opening words and the online barrier,
// rock-paper-scissors bouts until one is decided (the shopkeeper's hand turned in a computer's
// favour under automatic input), then the prize (one piece better than what the customer wears)
// for a win, or a bounty of three times its price and the wanted poster for a loss. Either way the
// visit ends; a lost connection ends it at once. The shopkeeper's companion steps forward for it.
#pragma once

#include "shop/arms/ShopArms.h"
#include "shop/base/CoShopRaid.h"

namespace Shop {

class ShopArms::CoAttack : public CoShopRaid {
public:
    explicit CoAttack(ShopArms& shop);

private:
    void SetEnding(Ending ending) override;
    void DrawPrize() override;
    int PrizeCategory() const override;
    int PrizeId() const override;
    bool TakePrize(int acting) override;
    void AtQuestion(const Ptr& owner) override;
    void AtRefusal() override;
    void AtWalkBack() override;
    // Puts the shopkeeper's companion at (x, y).
    void PlaceCompanion(int x, int y);

    ShopArms& m_shop;
};

} // namespace Shop
