// Selling in the weapon shop: the sell panel (items, field magic, equipment) and the list of the
// chosen kind; each sale pays half the list price into the customer's cash. The lists stay open
// across sales until they are cancelled or empty; cancelling the panel goes back to the main menu.
#pragma once

#include "shop/arms/ShopArms.h"

namespace Shop {

class ShopArms::CoSell : public QXFramework::Behaviour::Co {
public:
    explicit CoSell(ShopArms& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    // The number of rows of the open list.
    int Count() const;
    // The list's close, then back to the sell panel.
    bool CloseList(const QXFramework::Behaviour::Ptr& owner);

    ShopArms& m_shop;
    int m_code = 0;
    int m_frames = 0;
    bool m_sorted = false;
};

} // namespace Shop
