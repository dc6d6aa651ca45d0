// Raiding the magic shop: the shopkeeper's question, the opening words and the online barrier,
// rock-paper-scissors bouts until one is decided, then a field magic from the raid's prize list for
// a win, or a bounty of three times that magic's price and the wanted poster for a loss. Either way
// the visit ends; a lost connection ends it at once.
#pragma once

#include "shop/base/CoShopRaid.h"
#include "shop/magic/ShopMagic.h"

namespace Shop {

class ShopMagic::CoRaid : public CoShopRaid {
public:
    explicit CoRaid(ShopMagic& shop);

private:
    void SetEnding(Ending ending) override;
    void DrawPrize() override;
    int PrizeCategory() const override;
    int PrizeId() const override;
    bool TakePrize(int acting) override;
    void AtQuestion(const Ptr& owner) override;

    ShopMagic& m_shop;
};

} // namespace Shop
