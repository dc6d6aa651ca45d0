// A deposit or a withdrawal at the bank: refused without money (deposit) or savings (withdrawal);
// otherwise the savings and the money editor open, the customer types an amount up to the
// maximum that keeps money and savings within their nine digits, confirms it, and the amount moves
// between the acting player's money and the bank's player's savings. The first deposit issues the
// acting player's debit card. Always ends back at the menu.
#pragma once

#include "shop/bank/ShopBank.h"

namespace Shop {

class ShopBank::CoSavings : public QXFramework::Behaviour::Co {
public:
    CoSavings(ShopBank& shop, bool withdrawal) : m_shop(shop), m_withdrawal(withdrawal) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool End();
    // The largest amount the customer may type now.
    int Maximum() const;

    ShopBank& m_shop;
    bool m_withdrawal;
    int m_cardText = 0;
};

} // namespace Shop
