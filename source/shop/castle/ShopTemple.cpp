/*
 * Carries the course common to the shops built on ShopTemple: opening, panel menu, payment, timed
 * effects and departure. TempleStep leads from kMenu through kMenuChosen to the derived shop's
 * StartService, then by kEntryDone back to the menu, until kGoing and kGone close the visit.
 * Blessing, Revival and Healing are called again on each resume until they return false; they
 * share m_effectStage and waitCounter, so one must finish before another starts.
 */
#include "shop/castle/ShopTemple.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "framework/display/BGObject.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/board/WarpOverlay.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Money.h"
#include "shop/castle/ShopTempleCoDevilPrompt.h"
#include "shop/castle/ShopTempleCoWarp.h"
#include "shop/rules/TempleRules.h"

#include <cstdlib>

namespace Shop {

namespace ShopTempleLocal {

constexpr int kOverlayObject = 5;
constexpr TextID kMoneyText = 1160;
constexpr unsigned int kDevilType = 8;
constexpr unsigned int kKeepsDevilFlag = 0x10000;
constexpr std::size_t kWarpPanel = 2;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kPaySE = 49;
constexpr int kMagicSE = 11;
constexpr int kHealedSE = 2;
constexpr int kRevivalSE = 160;
// The shopkeeper's sprite when his animation has ended.
constexpr int kEnded = 3;

bool TwoContinents() {
    return Game::AreaIndex > 1;
}

} // namespace ShopTempleLocal

void ShopTemple::BeginVisit() {
    FadeBlack();
    Game::CpuAnswerNo = 0;
    trailTimer.fill(0);
    // Provisional: DevilOrPanels sets the real index before the menu opens.
    leaveIndex = 2;
}

void ShopTemple::PlaceFrameAndKeeper(const Ptr& self) {
    auto frame = CreateBGObjectAt(3, 3, 0, 24, 26);
    if (frame && GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh)
        frame->SetPosition(0, 0);
    ShopNpcPose = 0;
    CreateSpriteObjectAt(0, 0, 0, 0, 24, 1294);
    SetNpcAnime(self, 0);
}

bool ShopTemple::DevilOrPanels(const DevilTexts& texts, int backSet, int frontSet) {
    if (AsksDevil()) {
        StartDevilPrompt(texts);
        // Goes past kGoing, so TempleStep neither stops the music nor fades out after the prompt.
        m_resume = kGone;
        return true;
    }
    for (const Panel& panel : m_panels) {
        CreateSpriteObjectAt(panel.back, backSet, 0, panel.x, kPanelY, panel.backFlags);
        CreateSpriteObjectAt(panel.front, frontSet, panel.sequence, panel.x, kPanelY, panel.frontFlags);
    }
    leaveIndex = TempleLeaveIndex(Game::AreaIndex);
    menuCursor = 0;
    m_resume = kMenu;
    return false;
}

void ShopTemple::ShowPanels(bool shown) {
    for (std::size_t p = 0; p < m_panels.size(); ++p) {
        // The warp panel stays hidden with a single continent even when the others are shown,
        // matching the three-panel menu in TempleStep.
        const bool on = shown && (p != ShopTempleLocal::kWarpPanel || ShopTempleLocal::TwoContinents());
        for (const int id : {m_panels[p].back, m_panels[p].front})
            if (auto object = GetObject(id)) object->SetVisible(on ? 1 : 0);
    }
}

// A negative amount charges the customer. The money changes before DispMoney, which prints the new
// balance.
void ShopTemple::PayCustomer(std::int64_t amount) {
    Game::AddCapped(customerParam->money, amount, 9, 1);
    QXFramework::PlaySE(ShopTempleLocal::kPaySE);
    DispMoney();
}

// The stage is advanced before Flash, since a wait there re-enters from the top and would
// otherwise start the flash again. After it, waitCounter values 0 to 39 give forty waits, and the
// next call resets the stage and returns false.
bool ShopTemple::Blessing() {
    if (m_effectStage == 0) {
        QXFramework::PlaySE(ShopTempleLocal::kMagicSE);
        m_effectStage = 1;
        if (Flash(255, 255, 255, 0, 8, 32)) return true;
    }
    if (m_effectStage == 1) {
        WindowClear(kMessageSlot);
        waitCounter = 0;
        m_effectStage = 2;
    }
    if (waitCounter++ < 40) return true;
    m_effectStage = 0;
    return false;
}

bool ShopTemple::Revival(int music) {
    if (m_effectStage == 0) {
        waitCounter = 0;
        m_effectStage = 1;
        if (Flash(255, 255, 128, 0, 8, 80)) return true;
    }
    // True on one call alone, because the increment below follows at once; the music stops and the
    // sound plays a single time, ahead of 230 waits.
    if (waitCounter == 0) {
        QXFramework::StopBGM(1);
        QXFramework::PlaySE(ShopTempleLocal::kRevivalSE);
    }
    if (waitCounter++ < 230) return true;
    QXFramework::PlayBGM(music, 0);
    m_effectStage = 0;
    return false;
}

bool ShopTemple::Healing() {
    if (m_effectStage == 0) {
        QXFramework::PlaySE(ShopTempleLocal::kMagicSE);
        waitCounter = 0;
        m_effectStage = 1;
        if (Flash(255, 128, 255, 0, 8, 32)) return true;
    }
    // Twenty waits, then the second sound, then 140 more with the counter restarted: 160 in all
    // after the flash.
    if (m_effectStage == 1) {
        if (waitCounter++ < 20) return true;
        QXFramework::PlaySE(ShopTempleLocal::kHealedSE);
        waitCounter = 0;
        m_effectStage = 2;
    }
    if (waitCounter++ < 140) return true;
    m_effectStage = 0;
    return false;
}

void ShopTemple::RefreshOrLeave() {
    RefreshCustomer();
    // kGone is exempt because it must still run without a customer; sent back to kGoing, the visit
    // would keep repeating its departure.
    if (!customerParam && m_resume != kGone) m_resume = kGoing;
}

ShopTemple::Went ShopTemple::TempleStep(const Ptr& self) {
    using namespace ShopTempleLocal;
    switch (m_resume) {
    case kMenu:
        if (Game::AutoInputFlag != 0) PlanCpuPanel();
        DispMoney();
        ShowPanels(true);
        // The x positions follow the panels: with one continent the warp's 30 drops out, so choice
        // 2 is the panel at 90.
        if (TwoContinents())
            SelCoPanel(self, menuCursor, 4, -90, -30, 30, 90, 0);
        else
            SelCoPanel(self, menuCursor, 3, -90, -30, 90, 0, 0);
        m_resume = kMenuChosen;
        return Went::kWait;
    case kMenuChosen:
        // Cancelling does not leave; it reopens the menu with the cursor on the leave panel.
        if (result == -1) {
            menuCursor = leaveIndex;
            m_resume = kMenu;
            return Went::kOn;
        }
        // With leaveIndex 3, results 0 to 2 reach StartService, while 3 or anything out of range
        // ends the visit.
        if (result == leaveIndex || result < 0 || result > leaveIndex) {
            m_resume = kGoing;
            return Went::kOn;
        }
        menuCursor = result;
        ShowPanels(false);
        return StartService(self) ? Went::kWait : Went::kOn;
    case kEntryDone:
        WindowRelease(kListSlot);
        // menuCursor differed from leaveIndex when the service began, so they match here only if
        // one has changed since.
        m_resume = menuCursor == leaveIndex ? kGoing : kMenu;
        return Went::kOn;
    case kGoing:
        QXFramework::StopBGM(kMusicFade);
        m_resume = kGone;
        return FadeOut(kScreenFade) ? Went::kWait : Went::kOn;
    case kGone:
        WindowRelease(kMoneySlot);
        WindowRelease(kMessageSlot);
        // The hooks are removed before the visit reports kDone, so drawing no longer calls into
        // this shop.
        SetDrawHooks(nullptr, nullptr, nullptr);
        m_resume = kFinished;
        return Went::kDone;
    default:
        return Went::kDone;
    }
}

void ShopTemple::TempleDrawHook(const Ptr& owner) {
    using ShopTempleLocal::kEnded;
    auto* shop = dynamic_cast<ShopTemple*>(owner.get());
    if (!shop) return;
    // The idle roll draws from the C generator, never from the shared one.
    if (auto keeper = shop->GetObject(0);
        keeper && keeper->GetVisible() == kEnded && shop->npcTalkState == 1 && std::rand() % 26 == 0)
        shop->SetNpcAnime(owner, 1);
    if (auto keeper = shop->GetObject(0); keeper && keeper->GetVisible() == kEnded && shop->npcTalkState == 1)
        shop->SetNpcAnime(owner, 0);
    shop->PreviewWarp();
    shop->StepKit(owner);
}

void ShopTemple::DispMoney() {
    using namespace ShopTempleLocal;
    RefreshCustomer();
    if (!customerParam) return;
    // An existing window is emptied first, so that the new amount does not join the old one.
    if (QXFramework::Main::GetWindow(kMoneySlot)) WindowClear(kMoneySlot);
    if (!IsWindowOpen(kMoneySlot)) {
        WindowCreate(kMoneySlot, 184, 48, 360, 96, 0);
        WindowEnable(kMoneySlot, 0x8000);
    }
    const int money = customerParam->money;
    WindowAddString(kMoneySlot, GetText(kMoneyText), {QXFramework::String_Arg::FromNumber(money)},
                    {money < 0 ? 1 : 0, 0}, {0, 0});
}

bool ShopTemple::AsksDevil() const {
    using namespace ShopTempleLocal;
    // Without a customer the answer is no, and so it is for a devil whose flag is set.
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
    // Runs on each draw, but paints just while the other-list input is active, following the
    // cursor of listHandle.
    if (Game::MenuWork::Get().inputState != Game::MenuWork::kInputOtherList) return;
    RefreshCustomer();
    if (!customerPlayerParam) return;
    Game::WarpOverlay::Paint(*this, ShopTempleLocal::kOverlayObject, Game::AreaIndex, customerPlayerParam->ct,
                             GetSelCursor(listHandle), Game::MenuWork::Get().helpRow);
}

} // namespace Shop
