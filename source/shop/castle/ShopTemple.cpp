#include "shop/castle/ShopTemple.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "game/board/WarpOverlay.h"
#include "game/menu/MenuWork.h"
#include "game/rules/BoardAreas.h"
#include "shop/castle/ShopTempleCoWarp.h"

namespace Shop {

namespace ShopTempleLocal {

constexpr int kMoneySlot = 2;
constexpr int kOverlayObject = 5;
constexpr TextID kMoneyText = 1160;

} // namespace ShopTempleLocal

void ShopTemple::DispMoney() {
    using namespace ShopTempleLocal;
    RefreshCustomer();
    if (!customerParam) return;
    if (QXFramework::Main::GetWindow(kMoneySlot)) WindowClear(kMoneySlot);
    if (!IsWindowOpen(kMoneySlot)) {
        WindowCreate(kMoneySlot, 184, 48, 360, 96, 0);
        WindowEnable(kMoneySlot, 0x8000);
    }
    const int money = customerParam->money;
    WindowAddString(kMoneySlot, GetText(kMoneyText), {QXFramework::String_Arg::FromNumber(money)}, {money < 0 ? 1 : 0, 0},
                    {0, 0});
}

void ShopTemple::StartWarp(const WarpTexts& texts) {
    StartCo(MakeCo<CoWarp>(*this, texts));
}

void ShopTemple::PreviewWarp() {
    if (Game::MenuWork::Get().inputState != Game::MenuWork::kInputOtherList) return;
    RefreshCustomer();
    if (!customerPlayerParam) return;
    Game::WarpOverlay::Paint(*this, ShopTempleLocal::kOverlayObject, Game::AreaIndex, customerPlayerParam->ct,
                             GetSelCursor(listHandle), Game::MenuWork::Get().helpRow);
}

} // namespace Shop

