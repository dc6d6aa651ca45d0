/*
 * Holds the steps that shop counters share, each a plain function working on the ShopKit it is
 * given, with no state kept between calls. BeginCounterOpening and EndCounterOpening enclose the
 * pictures a shop adds while the screen is black. OpenMoneyWindow and FadeOutCounter return a bool
 * that the caller waits on, and CloseCounter undoes the windows and the hook at the end.
 */
#include "shop/base/CounterSteps.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "gamework/rules/Goods.h"
#include "shop/base/ShopKit.h"

namespace Shop {

namespace CounterStepsLocal {

constexpr int kShopMusic = 17;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kMoneySlot = 7;
constexpr int kMessageSlot = 0;

} // namespace CounterStepsLocal

void BeginCounterOpening(ShopKit& shop) {
    shop.FadeBlack();
    Game::MenuWork::Get().shopList = shop.shopNo;
    Game::CpuAnswerNo = 0;
    shop.payer = 0;
    shop.payMoney = nullptr;
    shop.trailTimer.fill(0);
    // The picture has to exist before PlaceNpc, which looks up BG object 2 and returns without
    // moving anything when there is none.
    shop.CreateBGObjectAt(2, 2, 0, 88, 31);
    shop.PlaceNpc();
}

void EndCounterOpening(ShopKit& shop, const QXFramework::Behaviour::Ptr& self,
                       QXFramework::Behaviour::DrawHookFunction hook) {
    shop.SetDrawHooks(nullptr, std::move(hook), self);
    const int acting = GameWork::World().currentPlayer;
    // An index below 0 or at the player count and beyond skips the sort: with 4 players only 0 to
    // 3 pass.
    if (acting >= 0 && acting < GameWork::GetPlayerCount()) GameWork::Goods::GetInstance().SortItems(acting);
    QXFramework::PlayBGM(CounterStepsLocal::kShopMusic, 0);
    shop.FadeIn(CounterStepsLocal::kScreenFade);
}

void RestAfterWelcome(ShopKit& shop, const QXFramework::Behaviour::Ptr& self) {
    ShopNpcPose = 0;
    shop.SetNpcAnime(self, 0);
    if (auto sign = shop.GetObject(kCounterSign)) sign->SetVisible(0);
}

bool OpenMoneyWindow(ShopKit& shop, const QXFramework::Behaviour::Ptr& self) {
    shop.WindowCreate(CounterStepsLocal::kMoneySlot, 184, 48, 360, 96, 0);
    shop.DispPayMoney(self);
    return shop.WindowEnable(CounterStepsLocal::kMoneySlot, 3);
}

bool FadeOutCounter(ShopKit& shop) {
    // The returned wait is the screen's alone; the music fade is only started here.
    QXFramework::StopBGM(CounterStepsLocal::kMusicFade);
    return shop.FadeOut(CounterStepsLocal::kScreenFade);
}

void CloseCounter(ShopKit& shop) {
    shop.WindowRelease(CounterStepsLocal::kMoneySlot);
    shop.WindowRelease(CounterStepsLocal::kMessageSlot);
    shop.SetDrawHooks(nullptr, nullptr, nullptr);
}

} // namespace Shop
