/*
 * Runs a visit to the inn: a welcome, a choice between staying and leaving, a price question, and
 * a rest that fills the customer's HP step by step. The visit is one coroutine whose step is kept
 * in m_resume, with money and HP windows redrawn from the customer's record whenever the values
 * change. A refusal or an empty purse leads back to the panels. Leaving and resting both end in
 * the same steps, which stop the music, fade out and release the windows. A separate draw hook
 * keeps the shopkeeper moving.
 */
#include "shop/inn/ShopInn.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Money.h"
#include "gamework/cpu/CpuWork.h"
#include "shop/rules/TempleRules.h"

#include <string>

namespace Shop {

namespace ShopInnLocal {

enum Step {
    kOpen, kWelcome, kWelcomed, kMoneyShown, kHpShown, kPanel, kPanelChosen, kLeaving, kLeaveSE, kLeaveFade,
    kAsked, kShort, kRefused, kPaid, kRest, kRestStep, kRested, kTold, kGoing, kGone
};

constexpr int kMoneySlot = 2;
constexpr int kHpSlot = 3;
constexpr int kMessageSlot = 0;
constexpr int kSign = 1;
constexpr int kShopMusic = 17;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kDecide = 16;
constexpr int kRight = 8;
constexpr int kCpuKeyFrames = 30;
constexpr int kLeaveWait = 8;
constexpr int kLeaveSEWait = 16;
constexpr int kRestedWait = 120;
constexpr int kPaySE = 49;
constexpr int kLeaveSound = 159;
constexpr int kRestSE = 0;
constexpr int kRestedSE = 2;
constexpr int kHpDigits = 4;
constexpr int kEnded = 3;
constexpr TextID kWelcomeText = 3128;
constexpr TextID kPriceText = 3129;
constexpr TextID kGoodNight = 3130;
constexpr TextID kShortText = 3131;
constexpr TextID kRecovered = 3132;
constexpr TextID kHpLabel = 3134;
constexpr TextID kMoneyText = 3135;

// The panels: (base id, icon id, icon sequence, x).
struct Panel {
    int base, icon, sequence, x;
};
// The x values have to agree with the -60 and 60 given to SelCoPanel in kPanel, which places the
// choice over these sprites.
constexpr Panel kPanels[] = {{2, 3, 0, -60}, {4, 5, 1, 60}};

} // namespace ShopInnLocal

ShopInn::ShopInn(int shop) : ShopKit(ShopKind::Inn, shop) {}

std::shared_ptr<ShopInn> ShopInn::Create(int shop) {
    return QXFramework::Behaviour::Create<ShopInn>(shop);
}

// Only changes visibility; the objects are made once in kWelcomed. An object that does not exist
// is passed over.
void ShopInn::ShowPanels(bool shown) {
    for (const auto& panel : ShopInnLocal::kPanels)
        for (const int id : {panel.base, panel.icon})
            if (auto object = GetObject(id)) object->SetVisible(shown ? 1 : 0);
}

// Called before each panel choice and after the payment, so it clears a window that exists and
// creates one only when none is open. Without a customer it leaves the window as it is. A negative
// sum passes 1 instead of 0 with the number.
void ShopInn::DispMoney() {
    using namespace ShopInnLocal;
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

// Draws label, meter and both numbers from nothing, so the window is cleared first. The rest calls
// it on each step, and kMoneyShown must have created the window before the first call.
void ShopInn::DrawHp() {
    using namespace ShopInnLocal;
    RefreshCustomer();
    if (!customerParam) return;
    WindowClear(kHpSlot);
    WindowAddString(kHpSlot, GetText(kHpLabel), {}, {0, 0}, {0, 0});
    WindowAddHpMeter(kHpSlot, 72, 0, *customerParam, 0);
    WindowAddNumber(kHpSlot, 72, 24, customerParam->hp, kHpDigits);
    WindowAddNumber(kHpSlot, 192, 24, customerParam->max_hp, kHpDigits);
}

// Each turn of the loop refreshes the customer and runs one step. A step that starts something to
// wait for sets m_resume first and returns true; a plain continue enters the next step in the same
// pass. The final false comes only after the windows and hooks are gone.
bool ShopInn::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopInnLocal;
    for (;;) {
        RefreshCustomer();
        switch (m_resume) {
        case kOpen: {
            FadeBlack();
            Game::MenuWork::Get().shopList = shopNo;
            Game::CpuAnswerNo = 0;
            trailTimer.fill(0);
            CreateBGObjectAt(2, 2, 0, 88, 31);
            PlaceNpc();
            CreateBGObjectAt(3, 3, 0, 24, 26);
            if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh)
                if (auto* frame = dynamic_cast<QXFramework::Position*>(GetBGObject(3).get())) {
                    frame->SetX(0);
                    frame->SetY(0);
                }
            ShopNpcPose = 0;
            CreateSpriteObjectAt(0, 0, 0, 0, 21, 1294);
            SetNpcAnime(self, 0);
            CreateSpriteObjectAt(kSign, 1, 3, 0, -94, 17);
            // Set only after the keeper exists and his first animation is running. The hook stays
            // on through the fade at the end and comes off in kGone.
            SetDrawHooks(nullptr, &ShopInn::DrawHook, self);
            QXFramework::PlayBGM(kShopMusic, 0);
            FadeIn(kScreenFade);
            m_resume = kWelcome;
            return true;
        }
        case kWelcome:
            QXFramework::PlayVoiceByKey(1249, 92, 17);
            ShowCoNpcMsg(self, kWelcomeText, 32);
            m_resume = kWelcomed;
            return true;
        case kWelcomed:
            // The sign belongs to the welcome alone and is hidden before the panels are drawn.
            if (auto sign = GetObject(kSign)) sign->SetVisible(0);
            for (const auto& panel : kPanels) {
                CreateSpriteObjectAt(panel.base, 2, 0, panel.x, kPanelY, 278);
                CreateSpriteObjectAt(panel.icon, 3, panel.sequence, panel.x, kPanelY, panel.icon == 3 ? 278 : 280);
            }
            WindowCreate(kMoneySlot, 184, 48, 360, 96, 0);
            DispMoney();
            m_resume = kMoneyShown;
            if (WindowEnable(kMoneySlot, 3)) return true;
            continue;
        case kMoneyShown:
            WindowCreate(kHpSlot, 736, 48, 360, 96, 0);
            DrawHp();
            m_resume = kHpShown;
            if (WindowEnable(kHpSlot, 4)) return true;
            continue;
        case kHpShown: {
            // The computer decides once, before the first panel, by virtual keys.
            cursor = kStay;
            GameWork::CpuWork& work = GameWork::CpuWorkBlock;
            // The keys assume the cursor starts on stay, as set above: staying needs only the
            // decide key, while leaving needs right and then decide. The answer number 0 is the
            // yes to the price question. When the computer does not stay, its wish to heal is
            // dropped.
            if (customerParam && InnCpuStays(customerParam->money, work.healWish)) {
                Game::CpuKeyPush(kDecide, kCpuKeyFrames);
                Game::CpuAnswerNo = 0;
            } else {
                work.healWish = 0;
                Game::CpuKeyPush(kRight, kCpuKeyFrames);
                Game::CpuKeyPush(kDecide, kCpuKeyFrames);
            }
            m_resume = kPanel;
            continue;
        }
        case kPanel:
            DispMoney();
            SelCoPanel(self, cursor, 2, -60, 60, 0, 0, 0);
            m_resume = kPanelChosen;
            return true;
        case kPanelChosen:
            // A cancel does not leave at once: it puts the cursor on leave and asks again, so one
            // more press is needed to go.
            if (result == -1) {
                cursor = kLeave;
                m_resume = kPanel;
                continue;
            }
            // Leaving skips the message windows: the keeper changes pose, 8 passes go by, then the
            // sound and his other animation start, and 16 more passes follow before the fade.
            if (result != kStay) {
                ShopNpcPose = 1;
                waitCounter = 0;
                m_resume = kLeaving;
                continue;
            }
            // The panels give way to the price question; kRefused brings them back.
            ShowPanels(false);
            msgStrings[0] = std::to_string(kInnFee);
            ShowCoNpcMsg(self, kPriceText, 67);
            m_resume = kAsked;
            return true;
        case kLeaving:
            if (waitCounter++ < kLeaveWait) return true;
            QXFramework::PlaySE(kLeaveSound);
            SetNpcAnime(self, 1);
            waitCounter = 0;
            m_resume = kLeaveSE;
            continue;
        case kLeaveSE:
            if (waitCounter++ < kLeaveSEWait) return true;
            m_resume = kGoing;
            continue;
        case kAsked:
            // A no to the price is silent, while too little money is answered with a message
            // first; both then go through kRefused to the panels.
            if (result != 0) {
                m_resume = kRefused;
                continue;
            }
            // Money equal to the fee is enough. This check also keeps the payment below from
            // taking the purse under zero.
            if (!customerParam || customerParam->money < kInnFee) {
                ShowCoNpcMsg(self, kShortText, 35);
                m_resume = kRefused;
                return true;
            }
            Game::AddCapped(customerParam->money, -kInnFee, 9, 1);
            QXFramework::PlaySE(kPaySE);
            DispMoney();
            ShowCoNpcMsg(self, kGoodNight, 35);
            m_resume = kRest;
            return true;
        case kRefused:
            // The panels are shown before the message window closes, and the cursor is still on
            // stay, from where the choice starts again.
            ShowPanels(true);
            m_resume = kPanel;
            if (MessageWindowClose(false)) return true;
            continue;
        case kRest:
            QXFramework::PlaySE(kRestSE);
            // With no customer there is nobody to heal, so the visit goes straight to its end.
            if (!customerParam) {
                m_resume = kGoing;
                continue;
            }
            shownHp = float(customerParam->hp);
            hpStep = (float(customerParam->max_hp) - float(customerParam->hp)) / float(kInnRestSteps);
            // The HP values are worked out in advance from the HP at the start of the rest,
            // because hp itself is overwritten on each step. The table needs an entry for each
            // step from 0 to kInnRestSteps - 1.
            m_restHp = InnRestSteps(customerParam->hp, customerParam->max_hp);
            step = 0;
            m_resume = kRestStep;
            return true;
        case kRestStep:
            // One step a frame; the last one ends exactly at the maximum.
            shownHp += hpStep;
            customerParam->hp = m_restHp[std::size_t(step)];
            DrawHp();
            // The counter goes up after the table was read, so the pass that used the last entry
            // falls through, sets the full value and draws it once more.
            if (++step < kInnRestSteps) return true;
            customerParam->hp = customerParam->max_hp;
            DrawHp();
            QXFramework::PlaySE(kRestedSE);
            waitCounter = 0;
            m_resume = kRested;
            continue;
        case kRested:
            // 120 passes wait after the sound before the message of recovery.
            if (waitCounter++ < kRestedWait) return true;
            m_resume = kGoing;
            MessageWaitString(GetText(kRecovered), 3, {QXFramework::String_Arg(customerParam->name)});
            return true;
        // Reached by a customer who left, one who has rested, and a rest that found no customer.
        case kGoing:
            QXFramework::StopBGM(kMusicFade);
            m_resume = kGone;
            if (FadeOut(kScreenFade)) return true;
            continue;
        case kGone:
            // The windows are released only after the fade, so they do not vanish while the room
            // can still be seen.
            WindowRelease(kMoneySlot);
            WindowRelease(kHpSlot);
            WindowRelease(kMessageSlot);
            SetDrawHooks(nullptr, nullptr, nullptr);
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

// Runs outside the visit's own steps and gets its shop through the owner; an owner that is not an
// inn is ignored. The rest is restarted only while npcTalkState is 1, and the kit's step follows
// in either case.
void ShopInn::DrawHook(QXFramework::Behaviour::Ptr owner) {
    auto* inn = dynamic_cast<ShopInn*>(owner.get());
    if (!inn) return;
    // The inn's shopkeeper does not blink: an ended rest starts again.
    if (auto keeper = inn->GetObject(0); keeper && keeper->GetVisible() == ShopInnLocal::kEnded && inn->npcTalkState == 1)
        inn->SetNpcAnime(owner, 0);
    inn->StepKit(owner);
}

} // namespace Shop
