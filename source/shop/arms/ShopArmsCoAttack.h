// Attacking the weapon shop: the shopkeeper's question, the opening words and the online barrier,
// rock-paper-scissors bouts until one is decided, then the prize (one piece better than what the
// customer wears) for a win, or a bounty of three times its price and the wanted poster for a loss.
// Either way the visit ends; a lost connection ends it at once.
#pragma once

#include "shop/arms/ShopArms.h"
#include "shop/base/CoJankenBout.h"

namespace Shop {

class ShopArms::CoAttack : public QXFramework::Behaviour::Co {
public:
    explicit CoAttack(ShopArms& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool End(ShopArms::DealingEnd end);

    ShopArms& m_shop;
    std::shared_ptr<CoJankenBout> m_bout;
    int m_frames = 0;
};

} // namespace Shop
