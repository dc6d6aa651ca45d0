// Raiding the magic shop: the shopkeeper's question, the opening words and the online barrier,
// rock-paper-scissors bouts until one is decided, then a field magic from the raid's prize list for
// a win, or a bounty of three times that magic's price and the wanted poster for a loss. Either way
// the visit ends; a lost connection ends it at once.
#pragma once

#include "shop/base/CoJankenBout.h"
#include "shop/magic/ShopMagic.h"

namespace Shop {

class ShopMagic::CoRaid : public QXFramework::Behaviour::Co {
public:
    explicit CoRaid(ShopMagic& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool End(ShopMagic::DealingEnd end);

    ShopMagic& m_shop;
    std::shared_ptr<CoJankenBout> m_bout;
    int m_frames = 0;
};

} // namespace Shop
