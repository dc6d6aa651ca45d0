// Appraising in the item shop: the appraiser is fetched, the number of unappraised kinds shown and
// 100 G a kind asked; paid, the readings of each treasure (the customer's own, then the
// alliance's) are heard or skipped, and every held treasure is marked appraised either way. Back to
// the main menu.
#pragma once

#include "shop/item/ShopItem.h"

#include <vector>

namespace Shop {

class ShopItem::CoAppraise : public QXFramework::Behaviour::Co {
public:
    explicit CoAppraise(ShopItem& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopItem& m_shop;
    std::vector<int> m_readings;
};

} // namespace Shop
