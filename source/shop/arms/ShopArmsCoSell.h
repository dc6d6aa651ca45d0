// Selling in the weapon shop: the sell panel (items, field magic, equipment) and the list of the
// chosen kind; each sale pays half the list price into the customer's cash. The lists stay open
// across sales until they are cancelled or empty; cancelling the panel goes back to the main menu.
// Every list has its own description callback and waits the opening pause, and the pocket lists
// wait in the shop's own input state.
#pragma once

#include "shop/arms/ShopArms.h"
#include "shop/base/CoShopSell.h"

namespace Shop {

class ShopArms::CoSell : public CoShopSell {
public:
    explicit CoSell(ShopArms& shop);

private:
    void ShowSellRow(bool shown) override;
    void ChangeToMainRow(const Ptr& owner) override;
    void EndAtMenu() override;
    void SetListHelp() override;

    ShopArms& m_shop;
};

} // namespace Shop
