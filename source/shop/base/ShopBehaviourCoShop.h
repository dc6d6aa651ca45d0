// One shop visit on the square dispatch's stack: adds the shop to the dispatch's Main, waits at the
// online barrier, starts the shop's script and waits until the shop's stack is empty, then removes
// the shop from Main. Whenever a visit ends (also when it is dropped early) the music is stopped with
// a 30-frame fade, the board's draw hooks are given back to the board and the computer's question
// preset (the shops' panel choice) is set back to yes.
#pragma once

#include "shop/base/ShopBehaviour.h"

namespace Shop {

class ShopBehaviour::CoShop : public QXFramework::Behaviour::Co {
public:
    explicit CoShop(std::shared_ptr<ShopBehaviour> shop) : m_shop(std::move(shop)) {}
    ~CoShop() override;

    bool operator()(QXFramework::Behaviour::Ptr dispatch) override;
    const std::shared_ptr<ShopBehaviour>& GetShop() const { return m_shop; }

private:
    // Takes the shop out of Main, gives the board its draw hooks back (not while the board mode
    // goes) and stops the music.
    void End(bool giveHooksBack);

    std::shared_ptr<ShopBehaviour> m_shop;
    QXFramework::Main* m_main = nullptr;
    QXFramework::Behaviour::Ptr m_dispatch;
};

} // namespace Shop
