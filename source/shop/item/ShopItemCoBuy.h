// Buying in the item shop: the payment choice, the list of the shop's eight items with the
// description under the cursor, the theft check, the money and pocket checks and the purchase
// question; the list stays open for further purchases until it is cancelled.
#pragma once

#include "shop/item/ShopItem.h"

namespace Shop {

class ShopItem::CoBuy : public QXFramework::Behaviour::Co {
public:
    explicit CoBuy(ShopItem& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopItem& m_shop;
};

} // namespace Shop
