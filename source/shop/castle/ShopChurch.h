// The church: it offers, unprompted, to destroy every cursed piece the customer wears for its list
// price, asks a devil to turn back (which ends the visit), and otherwise shows the panel menu:
// repent (this church becomes the revival point), cure status ailments for a price, warp to the
// church of another continent (once two continents are open) and leaving. Computer customers answer
// every question yes and choose their panel, cure row and destination through the same screens.
#pragma once

#include "shop/castle/ShopTemple.h"

#include <array>
#include <memory>

namespace Shop {

class ShopChurch : public ShopTemple {
public:
    static constexpr int kRepent = 0;
    static constexpr int kCure = 1;
    static constexpr int kWarp = 2;

    // Churches 0-7; a number without a church of its own makes none (with a line in the log).
    static std::shared_ptr<ShopChurch> Create(int shop);

    bool operator()(QXFramework::Behaviour::Ptr self) override;
    void PlanCpuPanel() override;
    bool StartService(const Ptr& self) override;

    // Runs after every draw while the church is open: the shopkeeper's rest and blink, the lit
    // continent of the warp map, the virtual keys and the trail timers.
    static void DrawHook(QXFramework::Behaviour::Ptr owner);

    // A cure row's price for the customer (half with treasure 18, the alliance's included).
    int CurePrice(int row) const;
    // The row a computer customer cures, or -1.
    int CpuCureChoice() const;
    // Sets the computer's panel before each panel menu.
    void CpuPanelPlan();

    int index = 0;
    int count = 0;
    int curseWindowOpen = 0;
    std::array<int, 3> slotCategory{};
    std::array<int, 3> slotId{};
    std::array<unsigned int*, 3> slotRef{};
    int cureListShown = 0;
    // Whether each cure row names an ailment the customer has.
    std::array<bool, 7> curable{};

protected:
    explicit ShopChurch(int shop);

private:
    void CountCures();
    void BuildCureList();
    int Treasure18() const;
    int m_cureRow = 0;
};

} // namespace Shop
