// Selling in the item shop: the sell row (items, field magic, equipment) and the list of the
// chosen kind; each sale pays half the list price into the customer's cash. The lists stay open
// across sales until they are cancelled or empty; cancelling the row turns the panels back into the
// main row and returns to the main menu. The pocket lists describe the row under the cursor through
// the goods help; the equipment list has no opening pause.
#pragma once

#include "shop/base/CoShopSell.h"
#include "shop/item/ShopItem.h"

namespace Shop {

class ShopItem::CoSell : public CoShopSell {
public:
    explicit CoSell(ShopItem& shop);

private:
    void ShowSellRow(bool shown) override;
    void ChangeToMainRow(const Ptr& owner) override;
    void EndAtMenu() override;
    void SetListHelp() override;

    ShopItem& m_shop;
};

} // namespace Shop
