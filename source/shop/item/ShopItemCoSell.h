// Selling in the item shop: the sell row (items, field magic, equipment) and the list of the
// chosen kind; each sale pays half the list price into the customer's cash. The lists stay open
// across sales until they are cancelled or empty; cancelling the row turns the panels back into the
// main row and returns to the main menu.
#pragma once

#include "shop/item/ShopItem.h"

namespace Shop {

class ShopItem::CoSell : public QXFramework::Behaviour::Co {
public:
    explicit CoSell(ShopItem& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    // The number of rows of the open list.
    int Count() const;
    bool CloseList();
    void Refill();

    ShopItem& m_shop;
    int m_frames = 0;
    bool m_sorted = false;
};

} // namespace Shop
