// Buying in the weapon shop: the payment choice, the list of the shop's goods with the comparison
// under the cursor, the theft check, the trade-in of the equipped piece the goods replace and the
// money check; the list stays open for further purchases until it is cancelled.
#pragma once

#include "shop/arms/ShopArms.h"

namespace Shop {

class ShopArms::CoBuy : public QXFramework::Behaviour::Co {
public:
    explicit CoBuy(ShopArms& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopArms& m_shop;
    int m_code = 0;
};

} // namespace Shop
