/*
 * Adapts the shared CoShopSell flow to the magic shop by handing it the shop's cursor and list
 * fields, a style, and overrides for panels, help text and the shopkeeper's prop. The prop is
 * shown before the question of what to sell and put away before leaving.
 */
#include "shop/magic/ShopMagicCoSell.h"

#include "game/menu/MenuWork.h"

namespace Shop {

namespace ShopMagicCoSellLocal {

constexpr CoShopSell::Style kStyle{.nothing = 3421,
                                   .what = 3422,
                                   .question = 3420,
                                   .pocketFormat = ShopMagic::kRowFormat,
                                   .equipmentFormat = 109,
                                   .pocketInputState = Game::MenuWork::kInputOtherList,
                                   .equipmentClearsInput = true,
                                   .equipmentChoosesGoods = true};

} // namespace ShopMagicCoSellLocal

ShopMagic::CoSell::CoSell(ShopMagic& shop)
    : CoShopSell(shop, {shop.subCursor, shop.listEntered, shop.chosenGoods, shop.listTop, shop.listCursor},
                 ShopMagicCoSellLocal::kStyle),
      m_shop(shop) {}

void ShopMagic::CoSell::ShowSellRow(bool shown) {
    m_shop.ShowPanels(shown, true);
}

void ShopMagic::CoSell::ChangeToMainRow(const Ptr& owner) {
    m_shop.ChgCoPanel(owner, 0, 1, 2, 3, 0, 4);
}

void ShopMagic::CoSell::EndAtMenu() {
    m_shop.dealingEnd = DealingEnd::Menu;
}

// Installs a help callback for the equipment list alone, so subCursor must already hold the chosen
// kind when this runs.
void ShopMagic::CoSell::SetListHelp() {
    // The pocket lists' descriptions are written by the draw hook's goods help.
    if (m_shop.subCursor != kEquipment) return;
    // The lambda captures this pointer to the shop instead of this, so the window's callback does
    // not depend on the coroutine object still existing.
    ShopMagic* shop = &m_shop;
    shop->WindowSetFunc(
        kListSlot, [shop](QXFramework::Behaviour::Ptr) { shop->ShowArmsHelp(); }, 0);
}

void ShopMagic::CoSell::BeforeWhat(const Ptr& owner) {
    m_shop.SetPropAnime(owner, kPropShown);
}

void ShopMagic::CoSell::BeforeLeaving(const Ptr& owner) {
    m_shop.SetPropAnime(owner, kPropAway);
}

} // namespace Shop
