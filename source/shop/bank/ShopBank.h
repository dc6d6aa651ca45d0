// The bank: on arrival it pays out the revenue that the bank's player's villages on its continent
// have earned (not during a strike or the Friday story) and replaces a lost debit card; its menu
// takes deposits (the first one issues the card), pays withdrawals, lets the customer try to rob
// another player's revenue in a two-win rock-paper-scissors duel with the guard, or leaves.
// Computer customers drive the same screens through their bank wishes, preset choices and typed
// amounts.
//
// Money always moves through the acting player's own cash; savings, revenue, the robbery counters
// and the bounty belong to the bank's player (posterPlayer: the acting player, or the player it is
// linked to). The script runs the opening, the menu and the leaving; a deposit or withdrawal and a
// robbery are coroutines of their own on the shop's stack.
#pragma once

#include "game/script/Maker.h"
#include "shop/base/ShopKit.h"
#include "shop/rules/BankRules.h"

#include <array>
#include <memory>

namespace Shop {

class ShopBank : public ShopKit {
public:
    class CoSavings;
    class CoRob;

    // The bank of continent shop (0-8); null (with a line in the log) for another number.
    static std::shared_ptr<ShopBank> Create(int shop);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Runs after every draw while the bank is open: the clerks' rest and idle animations (from the C
    // generator only), the virtual keys and the panel trail.
    static void DrawHook(QXFramework::Behaviour::Ptr owner);
    // The computer's menu panel from its bank wishes (clearing those it reads), into the panel
    // choice.
    void ChooseCpuCommand();
    // Shows the acting player's money in window 7 (opened without a wait when closed).
    void DispMoney();
    // Hides the guard's companions (sprites 11 and 12); with show 0 makes them anew beside him.
    void SetGuardParts(int show);
    // Fills the robbery's target rows for this visit (targetCount, targetPlayer, targetRevenue).
    void CollectTargets();

    // Unlocks an achievement for a player (granted only to a human of this machine).
    static Game::Maker<void(int player, int achievement)> unlockAchievement;

    int menuCursor = 0;
    int amount = 0;
    int cpuAmount = 0;
    int cpuMax = 0;
    int scanIndex = 0;
    int targetCount = 0;
    std::array<int, kMaxRobTargets> targetPlayer{};
    std::array<int*, kMaxRobTargets> targetRevenue{};
    // The row of the target list the robber chose.
    int targetRow = 0;
    int wins = 0;
    int guardHand = 0;
    int playerHand = 0;
    int loot = 0;
    int waitCounter = 0;
    // The revenue paid on arrival.
    int revenue = 0;

    // How a service ended: back to the menu, through the leaving steps, or at once (a lost
    // connection has started the way back to the title).
    enum class ServiceEnd { Menu, Leave, Abort };
    ServiceEnd serviceEnd = ServiceEnd::Menu;

protected:
    explicit ShopBank(int shop);

private:
    void ShowPanels(bool shown);
};

} // namespace Shop
