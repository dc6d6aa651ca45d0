// Robbing the bank: the clerk's question; the list of the other players' revenue at this bank, from
// which the robber picks a target (a computer the richest); the guard's entrance and words and the
// online barrier; rock-paper-scissors bouts until the robber has won two or lost one (ties never
// count). Two wins take the target's revenue here; a loss makes the bank's player wanted with a
// bounty of twice that revenue and shows the poster. Either way the visit ends; a lost connection
// ends it at once. A refused robbery goes back to the menu.
#pragma once

#include "shop/bank/ShopBank.h"
#include "shop/base/CoJankenBout.h"

namespace Shop {

class ShopBank::CoRob : public QXFramework::Behaviour::Co {
public:
    explicit CoRob(ShopBank& shop) : m_shop(shop) {}
    // A robbery dropped while its target list is up (a lost connection) lifts the list's mask of
    // the cancel button.
    ~CoRob() override;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // The guard's bias: the weapon shop's computer bias, but only before the robber's first win.
    static CoJankenBout::Bias GuardBias(const ShopBank& shop);

private:
    bool End(ShopBank::ServiceEnd end);
    void ShowWins();

    ShopBank& m_shop;
    std::shared_ptr<CoJankenBout> m_bout;
    int m_speech = 0;
    bool m_cancelMasked = false;
};

} // namespace Shop
