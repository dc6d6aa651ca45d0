// The shared selling script as each of the weapon, item and magic shops plays it, visited through
// the real CoShop by a person at the pad: what the three shops do differently (the equipment list's
// opening pause and the input state after its key wait, the pocket put in order when selling
// starts, the row formats, what choosing an equipment row keeps) for each shop in one table.
#include "shop/base/CounterShopFixture.h"

#include "foundation/text/TextOverride.h"
#include "framework/window/SelectWindow.h"
#include "gamework/rules/Goods.h"
#include "shop/arms/ShopArms.h"
#include "shop/item/ShopItem.h"
#include "shop/magic/ShopMagic.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace CoShopSellTestLocal {

using CounterShopTest::TopIs;

constexpr std::uint32_t D = 0x10, C = 0x20, Left = 0x4, Right = 0x8;
// The Hand Axe, sellable in every shop.
constexpr unsigned kAxe = 4;

// A goods shop with the fields its selling works on.
struct Seller {
    std::shared_ptr<Shop::ShopKit> shop;
    int* listEntered = nullptr;
    int* subCursor = nullptr;
    int* chosenGoods = nullptr;
};

template <class S> Seller SellerOf(std::shared_ptr<S> shop) {
    S* s = shop.get();
    return {std::move(shop), &s->listEntered, &s->subCursor, &s->chosenGoods};
}

// One shop of the table: how to open it and its pocket lists' row format.
struct ShopCase {
    const char* name;
    std::function<Seller()> make;
    TextID pocketFormat;
};

std::vector<ShopCase> Shops() {
    return {{"weapon shop", [] { return SellerOf(Shop::ShopArms::Create(0)); }, Shop::ShopArms::kRowFormat},
            {"item shop", [] { return SellerOf(Shop::ShopItem::Create(0)); }, Shop::ShopItem::kRowFormat},
            {"magic shop", [] { return SellerOf(Shop::ShopMagic::Create(0)); }, Shop::ShopMagic::kRowFormat}};
}

class CoShopSellTest : public CounterShopVisit {};

// The item list waits two frames before its first key wait in every shop; the equipment list waits
// them too only in the weapon shop. While the equipment list waits, a stale input state is set: only
// the magic shop puts it back to none when the key wait ends.
TEST_F(CoShopSellTest, TheEquipmentListsOpeningPauseAndTheInputStateAfterItsKeyWait) {
    struct Expect {
        bool equipmentPause;
        bool clearsInput;
    };
    const std::array<Expect, 3> expected{{{true, false}, {false, false}, {false, true}}};
    const auto shops = Shops();
    for (std::size_t k = 0; k < shops.size(); ++k) {
        SCOPED_TRACE(shops[k].name);
        EnterHuman(kAxe);
        Customer().item[0] = 2;
        Customer().n_item = 1;
        const Seller seller = shops[k].make();
        // Frames a list waits once its window is open before it takes keys, by list (items,
        // equipment).
        std::array<int, 3> paused{};
        std::array<bool, 3> opening{}, opened{};
        bool staleSet = false;
        int stateAfter = -1;
        Game::MenuWork& work = Game::MenuWork::Get();
        // Welcome, sell, items, the prompt, close the list; equipment, the prompt, close the list;
        // cancel the sell row, the cancel that moves to the leave panel, leave.
        Visit(seller.shop, {D, Right, D, D, D, C, Right, Right, D, D, C, C, C, D}, [&] {
            const int list = *seller.subCursor;
            if (list < 0 || list > 2) return;
            const auto at = std::size_t(list);
            if (*seller.listEntered == 0) {
                // Counted from the last window opened before the list takes keys.
                if (TopIs(*seller.shop, "CoWindowEnable")) {
                    opening[at] = true;
                    opened[at] = false;
                    paused[at] = 0;
                } else if (opening[at]) {
                    opened[at] = true;
                }
                if (opened[at]) ++paused[at];
            }
            if (list != 2 || *seller.listEntered == 0) return;
            if (!staleSet && TopIs(*seller.shop, "CoCommandKeyWait")) {
                staleSet = true;
                work.inputState = Game::MenuWork::kInputOtherList;
            } else if (staleSet && stateAfter < 0 && !TopIs(*seller.shop, "CoCommandKeyWait")) {
                stateAfter = work.inputState;
            }
        });
        ASSERT_TRUE(opening[0] && opening[2]) << "both lists opened";
        EXPECT_GE(paused[0], 2) << "the item list's pause";
        if (expected[k].equipmentPause)
            EXPECT_GE(paused[2], 2) << "the equipment list's pause";
        else
            EXPECT_EQ(paused[2], 0) << "the equipment list takes keys at once";
        ASSERT_TRUE(staleSet) << "the equipment list waited for a key";
        EXPECT_EQ(stateAfter,
                  expected[k].clearsInput ? Game::MenuWork::kInputNone : Game::MenuWork::kInputOtherList);
        LeaveBoard();
    }
}

// The pocket is put in order when selling starts, after the opening's own sort: a pocket shuffled
// while the main menu waits is listed in order in every shop.
TEST_F(CoShopSellTest, SellingStartsWithThePocketInOrder) {
    const auto shops = Shops();
    for (const ShopCase& shopCase : shops) {
        SCOPED_TRACE(shopCase.name);
        EnterHuman(kAxe);
        GameWork::PlayerParam& p = Customer();
        // A Panacea behind an empty slot, as a pocket emptied in the middle and not put in order.
        std::array<unsigned, 16> shuffled{};
        shuffled[1] = 21;
        const std::array<unsigned, 16> sorted{21};
        const Seller seller = shopCase.make();
        bool shuffledAtMenu = false, seen = false;
        std::array<unsigned, 16> listed{};
        // Welcome, sell, items, the prompt, close the list, cancel the sell row, the cancel that
        // moves to the leave panel, leave.
        Visit(seller.shop, {D, Right, D, D, D, C, C, C, D}, [&] {
            if (!shuffledAtMenu && TopIs(*seller.shop, "CoMPnlWait")) {
                shuffledAtMenu = true;
                p.item = shuffled;
                p.n_item = 1;
            }
            // The pocket as the item list waits for a key.
            if (!seen && shuffledAtMenu && *seller.subCursor == 0 &&
                TopIs(*seller.shop, "CoCommandKeyWait")) {
                seen = true;
                listed = p.item;
            }
        });
        ASSERT_TRUE(shuffledAtMenu && seen);
        EXPECT_EQ(listed, sorted);
        LeaveBoard();
    }
}

// The item rows use the shop's own format, the equipment rows the weapon shop's in
// every shop; choosing an equipment row (and answering no) makes its goods the chosen goods only in
// the magic shop.
TEST_F(CoShopSellTest, TheRowFormatsOfEachListAndWhatChoosingAnEquipmentRowKeeps) {
    const std::array<bool, 3> choosesGoods{false, false, true};
    const auto shops = Shops();
    for (std::size_t k = 0; k < shops.size(); ++k) {
        SCOPED_TRACE(shops[k].name);
        TextOverride arms(Shop::ShopArms::kRowFormat, "\\pweapon-shop row %s %d");
        TextOverride item(Shop::ShopItem::kRowFormat, "\\pitem-shop row %s %d");
        TextOverride magic(Shop::ShopMagic::kRowFormat, "\\pmagic-shop row %s %d");
        const std::string armsFormat = GetText(Shop::ShopArms::kRowFormat);
        const std::string pocketFormat = GetText(shops[k].pocketFormat);
        EnterHuman(kAxe);
        Customer().item[0] = 2;
        Customer().n_item = 1;
        const Seller seller = shops[k].make();
        constexpr int kUntouched = -5;
        *seller.chosenGoods = kUntouched;
        std::array<std::string, 3> formats;
        int chosenAtQuestion = kUntouched - 1;
        Visit(
            // Welcome, sell, equipment, the prompt, its row, no; close the list; items, the prompt,
            // close the list; cancel the sell row, the cancel that moves to the leave panel, leave.
            seller.shop, {D, Right, D, Right, Right, D, D, D, C, C, Left, Left, D, D, C, C, C, D}, [&] {
                const int list = *seller.subCursor;
                if (list < 0 || list > 2 || !QXFramework::Behaviour::GetSelectWindow(3)) return;
                const auto& rows = seller.shop->listItems;
                const bool waits = TopIs(*seller.shop, "CoCommandKeyWait");
                if (waits && formats[std::size_t(list)].empty() && !rows.empty())
                    formats[std::size_t(list)] = std::string(std::get<0>(rows.front()));
                if (list == 2 && chosenAtQuestion == kUntouched - 1 && TopIs(*seller.shop, "YesNo"))
                    chosenAtQuestion = *seller.chosenGoods;
            });
        EXPECT_EQ(formats[0], pocketFormat);
        EXPECT_EQ(formats[2], armsFormat);
        EXPECT_EQ(chosenAtQuestion, choosesGoods[k] ? int(kAxe) : kUntouched);
        EXPECT_EQ(Customer().weapon, kAxe) << "the answer was no";
        LeaveBoard();
    }
}

// In every shop the equipment list's description callback is set once its window is open, not
// while it opens, and it is there when the list waits for a key.
TEST_F(CoShopSellTest, TheEquipmentListsDescriptionIsSetOnceItsWindowIsOpen) {
    const auto shops = Shops();
    for (std::size_t k = 0; k < shops.size(); ++k) {
        SCOPED_TRACE(shops[k].name);
        EnterHuman(kAxe);
        const Seller seller = shops[k].make();
        bool opening = false, setWhileOpening = false, setAtKey = false;
        // Welcome, sell, equipment, the prompt, close the list; cancel the sell row, the cancel that
        // moves to the leave panel, leave.
        Visit(seller.shop, {D, Right, D, Right, Right, D, D, C, C, C, D}, [&] {
            const auto window = QXFramework::Behaviour::GetSelectWindow(3);
            if (*seller.subCursor != 2 || !window) return;
            if (TopIs(*seller.shop, "CoWindowEnable")) {
                opening = true;
                setWhileOpening |= window->callback != nullptr;
            }
            if (TopIs(*seller.shop, "CoCommandKeyWait")) setAtKey |= window->callback != nullptr;
        });
        EXPECT_TRUE(opening) << "the equipment list opened";
        EXPECT_FALSE(setWhileOpening);
        EXPECT_TRUE(setAtKey);
        LeaveBoard();
    }
}

} // namespace CoShopSellTestLocal
