// Raiding the item shop: the shopkeeper's question, the opening words and the online barrier,
// rock-paper-scissors bouts until one is decided, then a prize drawn from the raid prizes as the
// shopkeeper walks back: a win takes it into the pocket; a loss makes the customer wanted for three
// times its list price, with the poster. Either way the visit ends; a lost connection ends it at
// once, and a refusal goes back to the main menu.
#pragma once

#include "shop/base/CoShopRaid.h"
#include "shop/item/ShopItem.h"

namespace Shop {

class ShopItem::CoRaid : public CoShopRaid {
public:
    // Frames the decided hands stay on show.
    static constexpr int kRevealWait = 60;

    explicit CoRaid(ShopItem& shop);

private:
    void SetEnding(Ending ending) override;
    void DrawPrize() override;
    int PrizeCategory() const override;
    int PrizeId() const override;
    bool TakePrize(int acting) override;

    ShopItem& m_shop;
};

} // namespace Shop
