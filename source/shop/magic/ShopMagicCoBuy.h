// Buying in the magic shop: the buy panel (field, attack or defence magic), the payment choice and
// the list of the shop's goods of that kind, the theft check, the money and pocket checks and the
// trade-in of the held battle magic. A list stays open for further purchases until it is cancelled,
// which goes back to the buy panel; cancelling the panel goes back to the main menu.
#pragma once

#include "shop/magic/ShopMagic.h"

namespace Shop {

class ShopMagic::CoBuy : public QXFramework::Behaviour::Co {
public:
    explicit CoBuy(ShopMagic& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    // The categories and ids of the open list, from the shop's stock row.
    void StockOfList(std::vector<int>& categories, std::vector<int>& ids);
    // Fills the open list for the current payer and held battle magic.
    void BuildList();
    // Writes the held attack or defence magic into window 4; true when the writing waits.
    bool ShowHeld();
    // The computer's purchase choice of the open list.
    int CpuChoice();

    ShopMagic& m_shop;
    int m_code = 0;
};

} // namespace Shop
