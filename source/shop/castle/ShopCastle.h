// The castle: the butler greets the visitor, pays the sports-day prize to one visitor, gives a
// changed name back for a fee and asks a devil to turn back (which ends the visit); everyone else
// gets the panel menu: the castle as revival point, a free cure, the warp to another continent (once
// two continents are open) and leaving. It opens for a devil as for everybody and has no number.
#pragma once

#include "shop/castle/ShopTemple.h"

#include <memory>

namespace Shop {

class ShopCastle : public ShopTemple {
public:
    static constexpr int kRevival = 0;
    static constexpr int kCure = 1;
    static constexpr int kWarp = 2;

    static std::shared_ptr<ShopCastle> Create();

    bool operator()(QXFramework::Behaviour::Ptr self) override;
    void PlanCpuPanel() override;
    bool StartService(const Ptr& self) override;

    // Runs after every draw while the castle is open: the butler's rest, the lit continent of the
    // warp map, the virtual keys and the trail timers.
    static void DrawHook(QXFramework::Behaviour::Ptr owner);
    // The computer's panel before each menu: leave while it may not shop, the cure for an ailment,
    // the warp when it wishes to travel, else leave.
    void ChooseCpuCommand();
    int GetResult() const { return result; }

    // The loop counter of a scan; the ailments counted.
    int scanIndex = 0;
    int tally = 0;
    // The prize's goods: 0 an item, otherwise magic; and the goods id.
    int goodsKind = 0;
    int goodsId = 0;

protected:
    ShopCastle();
};

} // namespace Shop
