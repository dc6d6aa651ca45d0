// The magic shop: the customer buys field, attack and defence magic from the shop's sixteen goods
// (a new battle magic trades in the one held), paying cash or by debit card; sells items, field
// magic and equipment at half price; raids the cat shopkeeper in a rock-paper-scissors duel; or
// leaves. Computer customers drive the same menus through preset choices and virtual key presses.
//
// The script runs the opening, the main menu and the leaving; buying (its panel and lists),
// selling and the raid are coroutines of their own on the shop's stack, after which the script
// shows the main menu again or leaves.
#pragma once

#include "shop/base/ShopKit.h"

#include <array>
#include <memory>
#include <vector>

namespace Shop {

class ShopMagic : public ShopKit {
public:
    class CoBuy;
    class CoSell;
    class CoRaid;

    // Main menu panels.
    static constexpr int kBuy = 0;
    static constexpr int kSell = 1;
    static constexpr int kRaid = 2;
    static constexpr int kLeave = 3;
    // Buy panels (and the lists they open).
    static constexpr int kFieldMagic = 0;
    static constexpr int kAttackMagic = 1;
    static constexpr int kDefenceMagic = 2;
    // The row format of the buy and pocket sell lists.
    static constexpr TextID kRowFormat = 3869;

    // The shop of number shop; null (with a line in the log) for a number without a stock row.
    static std::shared_ptr<ShopMagic> Create(int shop);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Runs after every draw while the shop is open: the idle shopkeeper and its prop, the goods
    // help of the open list, the virtual keys and the trail timers.
    static void DrawHook(QXFramework::Behaviour::Ptr owner);

    // The computer's main-menu panel when it buys nothing: sell or raid by its wishes, else leave.
    void CpuSelectMenu();
    // The stock slot a computer customer buys from each list (-1 none); each sets cpuPayIndex when
    // it buys.
    int CpuSelectMagic();
    int CpuSelectAttackMagic();
    int CpuSelectDefenceMagic();
    // The purchase choice of the list the buy panel opened, for the payment question.
    void CpuChoosePurchase() override;

    // Fills SelectWindow 3 with the goods (categories[k], ids[k]): icon, name and price for the
    // current payer, in colour 1 when the balance does not cover it (with cash, less the trade-in
    // of the held battle magic of heldCategory).
    void BuildBuyList(TextID rowFormat, const std::vector<int>& categories, const std::vector<int>& ids, int heldCategory,
                      int heldId);
    // The shopkeeper's prop (sprite 11): kPropShown shows it, kPropIdle plays its idle, kPropAway
    // puts it away.
    static constexpr int kPropShown = 11, kPropIdle = 12, kPropAway = 13;
    void SetPropAnime(const Ptr& owner, int kind);

    int savedPayIndex = 0;
    int shopHand = 0;
    int playerHand = 0;
    int chosenGoods = 0;
    int listEntered = 0;
    int tradeInValue = 0;
    int price = 0;
    int menuCursor = 0;
    int subCursor = 0;
    int listTop = 0;
    int listCursor = 0;
    std::array<int, 4> attackCategory{};
    std::array<int, 4> attackId{};
    std::array<int, 4> defenceCategory{};
    std::array<int, 4> defenceId{};

    // How a dealing ended: back to the main menu, through the leaving steps, or at once (a lost
    // connection has started the way back to the title).
    enum class DealingEnd { Menu, Leave, Abort };
    DealingEnd dealingEnd = DealingEnd::Menu;

protected:
    explicit ShopMagic(int shop);

private:
    // Shows or hides the fronts and backs of the main row (slots 0, 1, 2 and 4) or of a
    // three-panel row (slots 0-3), those that exist.
    void ShowPanels(bool shown, bool subRow);
};

} // namespace Shop
