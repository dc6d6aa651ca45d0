// The inn: one night's rest for a fixed fee, which refills the customer's HP in a 60-step animation
// and closes the inn. The panel menu offers the stay and leaving; the HP window beside the money
// window shows the customer's HP throughout. A computer customer decides before the first panel by
// virtual key presses: it stays only when it wishes to rest and can pay.
#pragma once

#include "shop/base/ShopKit.h"

#include <array>
#include <memory>

namespace Shop {

class ShopInn : public ShopKit {
public:
    static constexpr int kStay = 0;
    static constexpr int kLeave = 1;

    static std::shared_ptr<ShopInn> Create(int shop);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Runs after every draw while the inn is open: the resting shopkeeper, the virtual keys and the
    // trail timers.
    static void DrawHook(QXFramework::Behaviour::Ptr owner);
    // Rewrites the money window (slot 2), creating and opening it when it is not open.
    void DispMoney();

    int step = 0;
    float shownHp = 0.0f;
    float hpStep = 0.0f;
    int cursor = 0;
    int waitCounter = 0;

protected:
    explicit ShopInn(int shop);

private:
    void ShowPanels(bool shown);
    // The HP window (slot 3): the label, the meter and the HP over the maximum.
    void DrawHp();

    std::array<int, 60> m_restHp{};
};

} // namespace Shop
