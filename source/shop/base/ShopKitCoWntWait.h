// The theft check of a purchase: with another player's card the shopkeeper may notice; the caught
// buyer gets a bounty and a wanted poster, and loses the card. Result 0 go on, -1 caught.
#pragma once

#include "shop/base/ShopKit.h"

namespace Shop {

class ShopKit::CoWntWait : public QXFramework::Behaviour::Co {
public:
    explicit CoWntWait(ShopKit& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopKit& m_shop;
    int m_frames = 0;
};

} // namespace Shop
