/*
 * Fits the common selling dealing to the weapon shop: CoShopSell runs the panel and the lists,
 * while the overrides here switch the shop's panels, choose the help shown for a list and send the
 * customer back to the main menu.
 */
#include "shop/arms/ShopArmsCoSell.h"

namespace Shop {

namespace ShopArmsCoSellLocal {

constexpr int kSellInput = 5;

constexpr CoShopSell::Style kStyle{.nothing = 33,
                                   .what = 34,
                                   .question = 32,
                                   .pocketFormat = ShopArms::kRowFormat,
                                   .equipmentFormat = ShopArms::kRowFormat,
                                   .pocketInputState = kSellInput,
                                   .sortsItems = true,
                                   .equipmentPause = true};

} // namespace ShopArmsCoSellLocal

ShopArms::CoSell::CoSell(ShopArms& shop)
    : CoShopSell(shop, {shop.subCursor, shop.listEntered, shop.chosenGoods, shop.listTop, shop.listCursor},
                 ShopArmsCoSellLocal::kStyle),
      m_shop(shop) {}

void ShopArms::CoSell::ShowSellRow(bool shown) {
    m_shop.ShowPanels(shown, true);
}

void ShopArms::CoSell::ChangeToMainRow(const Ptr& owner) {
    ShopNpcPose = 0;
    m_shop.ChgCoPanel(owner, 0, 1, 2, 3, 0, 4);
}

void ShopArms::CoSell::EndAtMenu() {
    m_shop.dealingEnd = DealingEnd::Menu;
}

void ShopArms::CoSell::SetListHelp() {
    ShopArms* shop = &m_shop;
    // A subCursor that is neither items nor magic gets the equipment help. The callback keeps a
    // plain pointer, so the shop must outlive the window's use of it.
    const auto callback = shop->subCursor == kItems   ? &ShopArms::ShowItemHelp
                          : shop->subCursor == kMagic ? &ShopArms::ShowMagicHelp
                                                      : &ShopArms::ShowArmsHelp;
    shop->WindowSetFunc(
        kListSlot, [shop, callback](QXFramework::Behaviour::Ptr) { (shop->*callback)(); }, 0);
}

} // namespace Shop
