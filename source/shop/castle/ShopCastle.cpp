/*
 * Runs a visit to the castle: greeting, a prize if one is due, an offer to change the name for a
 * fee, then the panel menu with revival, cure and warp. Each step starts one message, window or
 * effect, stores the step to resume at, and gives up the frame if there is something to wait for.
 * Steps not handled here belong to the temple base class, which runs the menu and calls back into
 * StartService for the chosen panel. Prices, counts and strings are kept in members, since a
 * step's locals do not survive the wait.
 */
#include "shop/castle/ShopCastle.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "gamework/cpu/CpuWork.h"
#include "shop/rules/TempleRules.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace Shop {

namespace ShopCastleLocal {

// These values share m_resume with the steps of the base class, so the two sets must not overlap:
// a base step with a number from here would be caught by the castle's own switch.
enum Step {
    kOpen,
    kGreet,
    kGreeted,
    kIntroduced,
    kIntroClosed,
    kMoneyShown,
    kPrize,
    kPrizeOpened,
    kPrize1,
    kPrize2,
    kPrize3,
    kPrizeSaid,
    kPrizePaid,
    kName,
    kNameOpened,
    kNameAsked,
    kNamePaid,
    kNameSaid,
    kNameDone,
    kDevil,
    kServiceDone,
    kRevivalAsked,
    kRevivalEffect,
    kRevivalSaid,
    kCureOpened,
    kCureCounted,
    kCureAsked,
    kCureHealing,
    kCureHealed,
    kCureSaid
};

constexpr int kSign = 1;
constexpr int kCastleMusic = 20;
constexpr int kCastleX = 66, kCastleY = 60;
constexpr float kClassicScale = 4.0f / 3.0f;

// The panels: (back id, front id, front sequence, x, back attribute, front attribute); the backs
// come from sprite set 1, the fronts from set 2.
constexpr ShopTemple::Panels kPanels{{{12, 2, 2, -90, 277, 277},
                                      {13, 3, 1, -30, 277, 278},
                                      {14, 4, 0, 30, 277, 279},
                                      {15, 5, 3, 90, 277, 280}}};

} // namespace ShopCastleLocal

ShopCastle::ShopCastle() : ShopTemple(ShopKind::Castle, 0, ShopCastleLocal::kPanels) {}

std::shared_ptr<ShopCastle> ShopCastle::Create() {
    return QXFramework::Behaviour::Create<ShopCastle>();
}

// Works out which panel a computer player takes, from its ailments, its trip funds and the trip's
// continent, and leaves the choice in CpuAnswerNo. Without a customer the old answer stays.
void ShopCastle::ChooseCpuCommand() {
    RefreshCustomer();
    if (!customerParam) return;
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    const CpuPanel panel =
        CastleCpuCommand(customerParam->status, work.tripFunds, work.tripContinent, leaveIndex);
    Game::CpuAnswerNo = panel.choice;
    // The wish is used up by this choice, so the next decision is made with funds of 0.
    if (panel.clearsTripWish) work.tripFunds = 0;
}

void ShopCastle::PlanCpuPanel() {
    ChooseCpuCommand();
}

bool ShopCastle::StartService(const Ptr& self) {
    using namespace ShopCastleLocal;
    // Until now this held the panel number. It is set to 0 so that a computer player says yes to
    // the question that follows, since 0 is the accepting answer.
    Game::CpuAnswerNo = 0;
    if (menuCursor == kRevival) {
        // 0x41 asks a question and, with mode 1, leaves the window open for the texts after it.
        ShowCoNpcMsg(self, 1155, 0x41);
        m_resume = kRevivalAsked;
        return true;
    }
    if (menuCursor == kCure) {
        tally = AilmentCount(customerParam->status);
        // With nothing to cure there is no question; mode 0 in 0x20 closes the window and the
        // visit returns to the menu.
        if (tally == 0) {
            ShowCoNpcMsg(self, 1139, 0x20);
            m_resume = kServiceDone;
            return true;
        }
        msgStrings[0] = std::to_string(tally);
        // The count is told first and the question follows in kCureCounted, in the same window,
        // which mode 1 leaves open. With two ailments the text gets "2".
        ShowCoNpcMsg(self, 1138, 0x21);
        m_resume = kCureCounted;
        return true;
    }
    StartWarp({1153, 1154, 1150, 1141});
    m_resume = kEntryDone;
    return true;
}

// The customer is refreshed at the top of each pass, before a step uses the customer pointers. A
// step that ends with continue goes through that refresh again before the next one runs.
bool ShopCastle::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopCastleLocal;
    GameWork::TURN& turn = GameWork::World().turn;
    for (;;) {
        RefreshOrLeave();
        switch (m_resume) {
        case kOpen: {
            BeginVisit();
            auto picture = CreateBGObjectAt(2, 2, 0, 24, 31);
            if (picture) {
                // Only the classic illustration setting enlarges the picture, by 4/3 in both
                // directions.
                if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustClassic)
                    picture->SetScale(kClassicScale, kClassicScale);
                picture->Move(53, 60);
            }
            PlaceFrameAndKeeper(self);
            CreateSpriteObjectAt(kSign, 0, 7, 0, -94, 17);
            // Set while the scene is still being built, before the fade-in shows it.
            SetDrawHooks(nullptr, &ShopCastle::DrawHook, self);
            QXFramework::PlayBGM(kCastleMusic, 0);
            FadeIn(kScreenFade);
            m_resume = kGreet;
            return true;
        }
        case kGreet:
            // Played directly, because the castle's table row has no voice group and ShowCoNpcMsg
            // would stay silent.
            QXFramework::PlayVoiceByKey(1436, 196, 17);
            msgStrings[0] = customerParam->name;
            ShowCoNpcMsg(self, 1148, 0x23);
            m_resume = kGreeted;
            return true;
        case kGreeted:
            // The greeting used mode 3, which keeps the window open, so its text is cleared before
            // the next one.
            WindowClear(kMessageSlot);
            ShowCoNpcMsg(self, 1149, 0x20);
            m_resume = kIntroduced;
            return true;
        case kIntroduced:
            m_resume = kIntroClosed;
            if (MessageWindowClose(false)) return true;
            continue;
        case kIntroClosed:
            if (auto sign = GetObject(kSign)) sign->SetVisible(0);
            WindowCreate(kMoneySlot, 184, 48, 360, 96, 0);
            DispMoney();
            m_resume = kMoneyShown;
            if (WindowEnable(kMoneySlot, 3)) return true;
            continue;
        case kMoneyShown: {
            // goods packs the kind in the high byte and the number in the low one: 0x0105 is kind
            // 0x0100 with id 5 and is looked up among the magic, 0x0005 is item 5.
            goodsKind = turn.goods & 0xFF00;
            goodsId = turn.goods & 0xFF;
            const bool items = goodsKind == 0;
            const bool due =
                CastlePrizeDue(turn.w_event, items ? customerPlayerParam->item : customerPlayerParam->magic,
                               items ? customerPlayerParam->n_item : customerPlayerParam->n_magic,
                               unsigned(goodsId), turn.num);
            m_resume = due ? kPrize : kName;
            continue;
        }
        case kPrize: {
            m_resume = kPrizeOpened;
            const std::size_t depth = GetCoroutines().Size();
            if (!IsWindowOpen(kMessageSlot)) MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            // Opening a window may start a coroutine. A larger count than before means one is
            // running and has to be waited for; with an equal count the next step follows in the
            // same frame.
            if (GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kPrizeOpened:
            // Kept in the member until kPrizeSaid, so the amount named in the message is the
            // amount paid.
            price = CastlePrize(turn.week);
            ShowCoNpcMsg(self, 1145, 0x23);
            m_resume = kPrize1;
            return true;
        case kPrize1:
            msgStrings[0] = customerParam->name;
            ShowCoNpcMsg(self, 1146, 0x23);
            m_resume = kPrize2;
            return true;
        case kPrize2:
            ShowCoNpcMsg(self, 1147, 0x23);
            m_resume = kPrize3;
            return true;
        case kPrize3:
            WindowClear(kMessageSlot);
            MessageWait(
                1144, 1,
                {QXFramework::String_Arg(customerParam->name), QXFramework::String_Arg::FromNumber(price)});
            m_resume = kPrizeSaid;
            return true;
        case kPrizeSaid:
            PayCustomer(price);
            // Paying ends the event: the next visitor gets nothing.
            turn.w_event = 0;
            m_resume = kName;
            if (MessageWindowClose(false)) return true;
            continue;
        case kName:
            // A customer who already bears the wanted name is not asked and pays nothing.
            if (customerParam->name == customerPlayerParam->w_name) {
                m_resume = kDevil;
                continue;
            }
            price = CastleNameFee(turn.week);
            // A computer player accepts only if it can pay. Having exactly the price is enough:
            // 500 against 500 gives answer 0, 499 gives 1.
            Game::CpuAnswerNo = customerParam->money >= price ? 0 : 1;
            m_resume = kNameOpened;
            if (!IsWindowOpen(kMessageSlot)) {
                const std::size_t depth = GetCoroutines().Size();
                MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (GetCoroutines().Size() > depth) return true;
            }
            continue;
        case kNameOpened:
            msgStrings[0] = std::to_string(price);
            ShowCoNpcMsg(self, 1151, 0x43);
            m_resume = kNameAsked;
            return true;
        case kNameAsked:
            if (result != 0) {
                m_resume = kNameDone;
                continue;
            }
            // Checked again after the answer, because a human player can say yes without having
            // the money.
            if (customerParam->money < price) {
                ShowCoNpcMsg(self, 1150, 0x23);
                m_resume = kNameDone;
                return true;
            }
            // A negative amount takes money from the customer. The cast comes before the minus, so
            // the sign is applied in a signed 64-bit value.
            PayCustomer(-std::int64_t(price));
            ShowCoNpcMsg(self, 1141, 0x23);
            m_resume = kNamePaid;
            return true;
        case kNamePaid:
            // m_resume stays on this step, so Blessing is called again each frame until it returns
            // false, and only then comes the message.
            if (Blessing()) return true;
            MessageWait(1152, 1,
                        {QXFramework::String_Arg(customerParam->name),
                         QXFramework::String_Arg(customerPlayerParam->w_name)});
            m_resume = kNameSaid;
            return true;
        case kNameSaid:
            // Changed only after the message has ended, since that message names both the present
            // name and the new one.
            customerParam->name = customerPlayerParam->w_name;
            customerParam->trick = false;
            m_resume = kNameDone;
            continue;
        case kNameDone:
            m_resume = kDevil;
            if (MessageWindowClose(false)) return true;
            continue;
        case kDevil:
            // DevilOrPanels has to set the next step itself before it returns false; otherwise
            // this loop would call it again without giving up the frame.
            if (DevilOrPanels({1143, 1156, false}, 1, 2)) return true;
            continue;
        case kRevivalAsked:
            if (result != 0) {
                m_resume = kServiceDone;
                continue;
            }
            ShowCoNpcMsg(self, 1156, 0x23);
            m_resume = kRevivalEffect;
            return true;
        case kRevivalEffect:
            // Repeated each frame until the effect is over, so the revival point below is written
            // once, at the end.
            if (Revival(kCastleMusic)) return true;
            // The place of revival becomes the castle's own position, 66 and 60, and both counters
            // start again from 0.
            customerPlayerParam->rev_x = kCastleX;
            customerPlayerParam->rev_y = kCastleY;
            customerPlayerParam->ct = 0;
            customerPlayerParam->rev_ct = 0;
            ShowCoNpcMsg(self, 1157, 0x23);
            m_resume = kServiceDone;
            return true;
        case kCureCounted:
            ShowCoNpcMsg(self, 1140, 0x43);
            m_resume = kCureAsked;
            return true;
        case kCureAsked:
            if (result != 0) {
                m_resume = kServiceDone;
                continue;
            }
            ShowCoNpcMsg(self, 1141, 0x23);
            m_resume = kCureHealing;
            return true;
        case kCureHealing:
            // The ailments are removed only after the healing effect has finished.
            if (Healing()) return true;
            CureAll(customerParam->status);
            ShowCoNpcMsg(self, 1142, 0x23);
            m_resume = kServiceDone;
            return true;
        case kServiceDone:
            WindowRelease(kListSlot);
            // All services except the warp come back through here, and kMenu hands control to the
            // base class again.
            m_resume = kMenu;
            if (MessageWindowClose(false)) return true;
            continue;
        // kOn means the base class has moved to another step that can run in this frame. kWait
        // gives up the frame, and what remains ends the visit.
        default: {
            const Went went = TempleStep(self);
            if (went == Went::kOn) continue;
            return went == Went::kWait;
        }
        }
    }
}

void ShopCastle::DrawHook(QXFramework::Behaviour::Ptr owner) {
    TempleDrawHook(owner);
}

} // namespace Shop
