#include "shop/castle/ShopTemple.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/script/Main.h"
#include "game/board/WarpOverlay.h"
#include "game/menu/MenuWork.h"
#include "game/rules/BoardAreas.h"
#include "shop/castle/ShopTempleCoDevilPrompt.h"
#include "shop/castle/ShopTempleCoWarp.h"

namespace Shop {

namespace ShopTempleLocal {

constexpr int kMoneySlot = 2;
constexpr int kOverlayObject = 5;
constexpr TextID kMoneyText = 1160;
constexpr unsigned int kDevilType = 8;
constexpr unsigned int kKeepsDevilFlag = 0x10000;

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

bool ShopTemple::AsksDevil() const {
    using namespace ShopTempleLocal;
    return customerParam && customerPlayerParam && customerParam->type == kDevilType &&
           (customerPlayerParam->flg & kKeepsDevilFlag) == 0;
}

void ShopTemple::StartDevilPrompt(const DevilTexts& texts) {
    StartCo(MakeCo<CoDevilPrompt>(*this, texts));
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

