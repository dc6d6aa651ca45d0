// The payment question: cash and one row per player whose debit card the customer carries, with
// the money each holds; the choice becomes the shop's payer and the money window shows it.
#pragma once

#include "shop/base/ShopKit.h"

namespace Shop {

class ShopKit::CoCrdWait : public QXFramework::Behaviour::Co {
public:
    explicit CoCrdWait(ShopKit& shop) : m_shop(shop) {}

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    bool Decided(const QXFramework::Behaviour::Ptr& owner);

    ShopKit& m_shop;
    std::vector<int> m_payers;
    int m_frames = 0;
    int m_cursor = 0;
    int m_code = 0;
};

} // namespace Shop
