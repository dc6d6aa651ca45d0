// Raiding the item shop: the shopkeeper's question, the opening words and the online barrier,
// rock-paper-scissors bouts until one is decided, then a prize drawn from the raid prizes: a win
// takes it into the pocket; a loss makes the customer wanted for three times its list price, with
// the poster. Either way the visit ends; a lost connection ends it at once, and a refusal goes back
// to the main menu.
#pragma once

#include "shop/base/CoJankenBout.h"
#include "shop/item/ShopItem.h"

namespace Shop {

class ShopItem::CoRaid : public QXFramework::Behaviour::Co {
public:
    // Frames the decided hands stay on show.
    static constexpr int kRevealWait = 60;

    explicit CoRaid(ShopItem& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool End(ShopItem::DealingEnd end);

    ShopItem& m_shop;
    std::shared_ptr<CoJankenBout> m_bout;
    int m_frames = 0;
};

} // namespace Shop
