// The warp of the castle and the church: the world map over the room, the list of the open
// continents but the customer's own, the fee (the week x 200, half with treasure 19) and, when paid,
// the customer's piece on the church square of the chosen continent (the castle's for continent 0).
// A cancelled or refused warp puts the room back; a completed one leaves the map up for the shop to
// close.
#pragma once

#include "shop/castle/ShopTemple.h"

namespace Shop {

class ShopTemple::CoWarp : public QXFramework::Behaviour::Co {
public:
    CoWarp(ShopTemple& shop, const WarpTexts& texts) : m_shop(shop), m_texts(texts) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopTemple& m_shop;
    WarpTexts m_texts;
    bool m_warped = false;
    int m_frames = 0;
};

} // namespace Shop
