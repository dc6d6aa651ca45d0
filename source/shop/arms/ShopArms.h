// The weapon shop: the customer buys weapons, armour and shields from the shop's eight goods,
// trading in the piece the new one replaces; sells items, field magic and equipment at half price;
// attacks the shopkeeper in a rock-paper-scissors duel; or leaves. Computer customers drive the
// same menus through preset choices and virtual key presses.
//
// The script runs the opening, the main menu and the leaving; each dealing (buying, selling,
// attacking) is a coroutine of its own on the shop's stack, after which the script shows the main
// menu again or leaves.
#pragma once

#include "shop/base/ShopKit.h"

#include <memory>
#include <string>
#include <vector>

namespace Shop {

class ShopArms : public ShopKit {
public:
    class CoBuy;
    class CoSell;
    class CoAttack;

    // Main menu panels.
    static constexpr int kBuy = 0;
    static constexpr int kSell = 1;
    static constexpr int kAttack = 2;
    static constexpr int kLeave = 3;
    // The row format of every list of the shop.
    static constexpr TextID kRowFormat = 109;

    // The shop of number shop; null (with a line in the log) for a number without a stock row.
    static std::shared_ptr<ShopArms> Create(int shop);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Runs after every draw while the shop is open: the idle shopkeeper, the goods help of the sell
    // lists, the comparison of the goods under the buy cursor, the virtual keys and the trail timers.
    static void DrawHook(QXFramework::Behaviour::Ptr owner);

    // The computer's main-menu panel when it buys nothing: sell, attack or leave by its wishes.
    void CpuSelectMenu();
    // The stock slot a computer customer buys (-1 none); sets cpuPayIndex when it buys.
    int CpuSelectGoods();
    void CpuChoosePurchase() override { CpuSelectGoods(); }

    // Fills SelectWindow 3 with the goods (categories[k], ids[k]): icon, name and price for the
    // current payer, greyed when the payer cannot afford it (with cash, the trade-in counts).
    void BuildBuyList(TextID rowFormat, const std::vector<int>& categories, const std::vector<int>& ids);
    // Cursor callbacks of the item and field-magic sell lists: the description under the cursor.
    void ShowItemHelp();
    void ShowMagicHelp();

    int tradeIn = 0;
    int tradeInId = 0;
    int playerHand = 0;
    int chosenGoods = 0;
    int listEntered = 0;
    int price = 0;
    int menuCursor = 0;
    int subCursor = 0;
    int listTop = 0;
    int listCursor = 0;
    std::uint32_t shownCategory = 0;
    std::uint32_t shownId = 0;
    int statNow = 0;
    int statNew = 0;
    int statDiff = 0;
    std::string tradeInName;
    int tradeInValue = 0;

    // How a dealing ended: back to the main menu, through the leaving steps, or at once (a lost
    // connection has started the way back to the title).
    enum class DealingEnd { Menu, Leave, Abort };
    DealingEnd dealingEnd = DealingEnd::Menu;

protected:
    explicit ShopArms(int shop);

private:
    // Shows or hides the fronts and backs of the main row (slots 0, 1, 2 and 4) or the sell row
    // (slots 0-3), those that exist.
    void ShowPanels(bool shown, bool sellRow);
    void WriteComparison();
};

} // namespace Shop
