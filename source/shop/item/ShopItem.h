// The item shop: the customer buys items from the shop's eight by cash or debit card; sells items,
// field magic and equipment at half price; has the unappraised treasures appraised for a fee;
// raids the shopkeeper in a rock-paper-scissors duel; or leaves, when a complete set of four
// treasures is fused into a legendary one. Computer customers drive the same menus through preset
// choices and virtual key presses.
//
// The script runs the opening, the main menu and the leaving; each dealing (buying, selling,
// appraising, raiding) and the fusion is a coroutine of its own on the shop's stack.
#pragma once

#include "shop/base/ShopKit.h"

#include <memory>

namespace Shop {

class ShopItem : public ShopKit {
public:
    class CoBuy;
    class CoSell;
    class CoAppraise;
    class CoRaid;
    class CoFusion;

    // Main menu panels.
    static constexpr int kBuy = 0;
    static constexpr int kSell = 1;
    static constexpr int kAppraise = 2;
    static constexpr int kRaid = 3;
    static constexpr int kLeave = 4;
    // The row format of the buy list and of the item and field-magic sell lists.
    static constexpr TextID kRowFormat = 3200;
    // The new-treasure mark, shown while the customer holds unappraised treasures.
    static constexpr int kNewMark = 50;

    // The shop of number shop; null (with a line in the log) for a number without a stock row.
    static std::shared_ptr<ShopItem> Create(int shop);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Runs after every draw while the shop is open: the idle shopkeeper, the description under the
    // cursor of a list, the virtual keys and the trail timers.
    static void DrawHook(QXFramework::Behaviour::Ptr owner);

    // The computer's main-menu panel when it buys nothing: sell, appraise, raid (each wish cleared
    // when used) or leave.
    void CpuSelectMenu();
    // The stock slot a computer customer buys (-1 none); sets cpuPayIndex when it buys.
    int CpuSelectGoods();
    void CpuChoosePurchase() override { CpuSelectGoods(); }

    // Fills SelectWindow 3 with the shop's eight goods: icon, name and the price for the current
    // payer, greyed when the payer's money does not reach it.
    void BuildBuyList(TextID rowFormat);
    // The acting player's unappraised treasure kinds, the alliance's included.
    int CountUnappraised();
    // Shows or hides the panels of the main row (fronts 2-6 and backs 12-16), or of the sell row
    // (2-5 and 12-15).
    void ShowPanels(bool shown, bool sellRow);

    int loopIndex = 0;
    // The shopkeeper's hand in a raid; the number of unappraised kinds during an appraisal.
    int shopHand = 0;
    int playerHand = 0;
    // The raid's prize, or the goods being sold.
    int chosenGoods = 0;
    int listEntered = 0;
    bool fusionWalkedIn = false;
    int price = 0;
    int menuCursor = 0;
    int subCursor = 0;
    int listTop = 0;
    int listCursor = 0;

    // How a dealing ended: back to the main menu, through the leaving steps (without the fusion),
    // or at once (a lost connection has started the way back to the title).
    enum class DealingEnd { Menu, Leave, Abort };
    DealingEnd dealingEnd = DealingEnd::Menu;

protected:
    explicit ShopItem(int shop);
};

} // namespace Shop
