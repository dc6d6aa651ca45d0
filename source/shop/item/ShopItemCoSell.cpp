/*
 * Adapts the general selling coroutine, CoShopSell, to the item shop by giving it the shop's
 * cursor and list fields, a style table and hooks for panels, ending and help. The visible result
 * of a dealing is the shop's dealingEnd, which is set to Menu here.
 */
#include "shop/item/ShopItemCoSell.h"

#include "game/menu/MenuWork.h"
#include "gamework/goods/GoodsHelp.h"

namespace Shop {

namespace ShopItemCoSellLocal {

constexpr CoShopSell::Style kStyle{.nothing = 3122,
                                   .what = 3123,
                                   .question = 3121,
                                   .pocketFormat = ShopItem::kRowFormat,
                                   .equipmentFormat = 109,
                                   .pocketInputState = Game::MenuWork::kInputOtherList,
                                   .sortsItems = true};

} // namespace ShopItemCoSellLocal

ShopItem::CoSell::CoSell(ShopItem& shop)
    : CoShopSell(shop, {shop.subCursor, shop.listEntered, shop.chosenGoods, shop.listTop, shop.listCursor},
                 ShopItemCoSellLocal::kStyle),
      m_shop(shop) {}

void ShopItem::CoSell::ShowSellRow(bool shown) {
    m_shop.ShowPanels(shown, true);
}

void ShopItem::CoSell::ChangeToMainRow(const Ptr& owner) {
    m_shop.ChgCoPanel(owner, 0, 1, 2, 6, 3, 4);
}

void ShopItem::CoSell::EndAtMenu() {
    m_shop.dealingEnd = DealingEnd::Menu;
}

void ShopItem::CoSell::SetListHelp() {
    // The lambdas capture the shop pointer and not this coroutine, so a call made after the sale
    // coroutine is gone still finds its object. The shop itself must outlive the window function.
    ShopItem* shop = &m_shop;
    if (shop->subCursor == kEquipment) {
        shop->WindowSetFunc(
            kListSlot, [shop](QXFramework::Behaviour::Ptr) { shop->ShowArmsHelp(); }, 0);
    } else {
        // The pocket's goods help writes the description of the row under the cursor.
        shop->WindowSetFunc(
            kListSlot,
            [shop](QXFramework::Behaviour::Ptr) {
                GameWork::GoodsHelp::DispGoodsHelp(*shop, ListHandle, 1, 0);
            },
            0);
    }
}

} // namespace Shop
