// The panel row change: the panel of slot front comes forward, the row collapses onto slot 0 and
// vanishes, the new row is built on slot 0 and fans out to its slots. Each phase stops after 20 steps
// and a missing panel object ends the change.
#pragma once

#include "shop/base/ShopKit.h"

namespace Shop {

class ShopKit::CoSPnlWait : public QXFramework::Behaviour::Co {
public:
    CoSPnlWait(ShopKit& shop, int front, std::array<int, 5> pictures) : m_shop(shop), m_front(front), m_pictures(pictures) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    ShopKit& m_shop;
    int m_front;
    std::array<int, 5> m_pictures;
    int m_steps = 0;
};

} // namespace Shop
