// The treasure fusion as the customer leaves the item shop: each of the three recipes is tried
// once, in order; for a complete set of four parts the shopkeeper walks in (once per leave), tells
// of the treasure, and the parts become the legendary one, born appraised.
#pragma once

#include "shop/item/ShopItem.h"

namespace Shop {

class ShopItem::CoFusion : public QXFramework::Behaviour::Co {
public:
    explicit CoFusion(ShopItem& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopItem& m_shop;
    int m_line = 0;
};

} // namespace Shop
