// Selling in the magic shop: the sell panel (items, field magic, equipment) and the list of the
// chosen kind; each sale pays half the list price into the customer's cash. The lists stay open
// across sales until they are cancelled or empty; cancelling the panel goes back to the main menu.
// The shopkeeper shows his prop while a list is open; the pocket lists' descriptions come from the
// shop's draw hook, and the equipment list has no opening pause.
#pragma once

#include "shop/base/CoShopSell.h"
#include "shop/magic/ShopMagic.h"

namespace Shop {

class ShopMagic::CoSell : public CoShopSell {
public:
    explicit CoSell(ShopMagic& shop);

private:
    void ShowSellRow(bool shown) override;
    void ChangeToMainRow(const Ptr& owner) override;
    void EndAtMenu() override;
    void SetListHelp() override;
    void BeforeWhat(const Ptr& owner) override;
    void BeforeLeaving(const Ptr& owner) override;

    ShopMagic& m_shop;
};

} // namespace Shop
