// Selling in the magic shop: the sell panel (items, field magic, equipment) and the list of the
// chosen kind; each sale pays half the list price into the customer's cash. The lists stay open
// across sales until they are cancelled or empty; cancelling the panel goes back to the main menu.
#pragma once

#include "shop/magic/ShopMagic.h"

namespace Shop {

class ShopMagic::CoSell : public QXFramework::Behaviour::Co {
public:
    explicit CoSell(ShopMagic& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    // The number of rows of the open list.
    int Count() const;
    void BuildList();
    bool CloseList();

    ShopMagic& m_shop;
    int m_code = 0;
    int m_frames = 0;
};

} // namespace Shop
