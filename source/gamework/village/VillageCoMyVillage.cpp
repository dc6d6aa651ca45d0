/*
 * Plays the visit from greeting to farewell as one state machine: parcel, revenue, treasure and an
 * optional donation, then closing steps where the branches meet. A step stores its successor
 * before giving up the frame, and where a helper reports that it pushed nothing, the loop goes
 * straight on to that successor. The village record is changed in place, and the information and
 * money windows are retyped after such changes.
 */
#include "gamework/village/VillageCoMyVillage.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "gamework/SceneWork.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/VillageRules.h"
#include "random/CRandom.h"

namespace GameWork {

namespace VillageCoMyVillageLocal {

constexpr int kInfoWindow = 3;
constexpr int kMoneyWindow = 7;
constexpr int kNameWindow = 4;
constexpr int kCity = 2;
constexpr int kFridayStory = 2;
constexpr TextID kInfoText = 4668;

// The width of the information window by language.
unsigned InfoWidth() {
    switch (CurrentLanguage) {
    case 2:
        return 576;
    case 3:
        return 672;
    case 4:
        return 624;
    default:
        return 552;
    }
}

} // namespace VillageCoMyVillageLocal

// The result is a constant false and carries no information; the calls here ignore it.
bool Village::CoMyVillage::Pose(int pose) {
    SpeakerPose = pose;
    m_village.SetSpeakerPose(0);
    return false;
}

// Clears the window and types income, total and next from the record as it stands, so it has to be
// called again after a change to any of them. True means the typing was pushed and the caller must
// yield.
bool Village::CoMyVillage::TypeInfo() {
    using namespace VillageCoMyVillageLocal;
    const VILLAGE& r = m_village.Record();
    m_village.WindowClear(kInfoWindow);
    return m_village.WindowTextOutIdLayout(kInfoWindow, kInfoText,
                                           {QXFramework::String_Arg::FromNumber(r.income),
                                            QXFramework::String_Arg::FromNumber(r.total),
                                            QXFramework::String_Arg::FromNumber(r.next)},
                                           GetMessageSpeed(), 0, 0.0f, 0.0f);
}

bool Village::CoMyVillage::operator()(QXFramework::Behaviour::Ptr) {
    using namespace VillageCoMyVillageLocal;
    Village& v = m_village;
    // A reference into the record itself, so what the steps write to total, trs, lv, income and
    // next outlasts the visit. It is fetched again on each resume, as are the fighter's
    // parameters.
    VILLAGE& r = v.Record();
    const int acting = Acting();
    Param* param = Game::GetFighterParams(acting).second;
    for (;;) {
        switch (m_resume) {
        case kGreet:
            v.SetNameArg();
            m_resume = kGreeted;
            v.MessageWaitVillage(4653, 0x21, 0);
            return true;
        case kGreeted:
            if (const auto plate = v.GetObject(1)) plate->SetVisible(0);
            m_resume = kNameClosed;
            if (v.WindowDisable(kNameWindow, 0x4000)) return true;
            continue;
        case kNameClosed:
            v.WindowCreate(kMoneyWindow, 184, 48, 360, 96, 0);
            // The amount is typed first; the window is enabled only in the next step. The
            // information window follows the same order.
            v.MoneyDisplayVillage();
            m_resume = kMoneyOpen;
            return true;
        case kMoneyOpen:
            m_resume = kParcelDone;
            if (v.WindowEnable(kMoneyWindow, 3)) return true;
            continue;
        case kParcelDone:
            m_resume = kSteppedAside;
            v.CheckNimotu();
            return true;
        case kSteppedAside:
            m_resume = kInfoTyped;
            // The walk is undone in kInfoClosed with the opposite step: from -104 back to 0 by 8
            // is 13 moves.
            v.CharacterMoveVillage(0, -104, -8);
            return true;
        case kInfoTyped:
            v.WindowCreate(kInfoWindow, 544, 48, InfoWidth(), 240, 0);
            m_resume = kInfoOpen;
            if (TypeInfo()) return true;
            continue;
        case kInfoOpen:
            m_resume = kRevenueSaid;
            if (v.WindowEnable(kInfoWindow, 4)) return true;
            continue;
        case kRevenueSaid:
            // Only the payout is passed over. The total stays in the record, and the treasure and
            // the donation still follow.
            if (World().turn.story == kFridayStory && World().turn.event != 0) {
                // Friday has pillaged the village: the revenue waits for a later visit.
                m_resume = kTreasure;
                v.MessageWaitVillage(4657, 3, -1);
                return true;
            }
            m_resume = kRevenueShown;
            v.MessageWaitVillage(4654, 3, -1);
            return true;
        case kRevenueShown:
            // Saved before the total is zeroed, because the message below still needs the amount.
            // Both windows are retyped after the change, so they show the new money and a total of
            // 0.
            m_paid = r.total;
            if (param) Game::AddCapped(param->money, m_paid, 9, 1);
            r.total = 0;
            QXFramework::PlaySE(SoundNo("SE050"));
            v.MoneyDisplayVillage();
            TypeInfo();
            m_resume = kTreasure;
            v.MessageWait(4660, 3, {QXFramework::String_Arg::FromNumber(m_paid)});
            return true;
        case kTreasure:
            // -1 means that the village has no treasure to hand over.
            if (r.trs == -1) {
                m_resume = kDevelop;
                continue;
            }
            // A computer player gets the swap one time in three. It is done before the messages,
            // so the name shown and the treasure handed over in kTreasureShown are the same one.
            if (Game::AutoInputFlag != 0 && CRandom::Rand() % 3 == 0)
                r.trs = VillageRules::CpuSwappedTreasure(
                    r.trs, [acting](int t) { return Game::GetTreasureCount(acting, t); });
            m_resume = kTreasureSaid;
            v.MessageWaitVillage(4662, 3, -1);
            return true;
        case kTreasureSaid: {
            const char* name = Goods::GetInstance().GetGoodsName(kGoodsTreasure, r.trs);
            m_resume = kTreasureShown;
            v.MessageWait(4663, 3, {QXFramework::String_Arg(name ? name : "")});
            return true;
        }
        case kTreasureShown:
            if (Game::IsPlayerFighter(acting)) Game::AddTreasure(acting, r.trs, 1);
            // Cleared only here, since the two steps before still read it; once it is -1, a later
            // pass does not hand the same treasure over again.
            r.trs = -1;
            m_resume = kDevelop;
            continue;
        case kDevelop:
            // Levels 0 and 1 can still be developed; from level 2 on there is nothing to ask.
            if (int(r.lv) >= kCity) {
                m_resume = kClose;
                continue;
            }
            // Money equal to the price is enough: with a price of 3000, 2999 ends in the refusal
            // text and 3000 leads to the question.
            if (!param || param->money < r.next) {
                m_resume = kClose;
                v.MessageWaitVillage(4652, 3, -1);
                return true;
            }
            v.SetNameArg();
            m_resume = kAsked;
            v.MessageWaitVillage(4648, 3, -1);
            return true;
        case kAsked:
            // MessageWaitVillage passes messageArgs along, so the price must be in place before
            // the call.
            v.messageArgs[0] = QXFramework::String_Arg::FromNumber(r.next);
            m_resume = kAskedPose;
            v.MessageWaitVillage(4649, 3, -1);
            return true;
        case kAskedPose:
            Pose(0);
            // Set before the question opens: 0 stands for donating, 1 for declining. From this
            // step on param is used without a test, because kDevelop turns to kClose when it is
            // null.
            Game::CpuAnswerNo = VillageRules::CpuDonates(param->money, r.next) ? 0 : 1;
            m_resume = kAnswered;
            if (v.CheckYesNo(0)) return true;
            continue;
        case kAnswered: {
            const auto window = Game::MessageWindow();
            // Anything but an explicit Yes counts as declining, a missing window included.
            if (!window || window->GetState() != Window::CWindowMessage::Yes) {
                Pose(3);
                m_resume = kClose;
                v.MessageWaitVillage(4651, 3, -1);
                return true;
            }
            Pose(1);
            // The price is taken here, while r.next still holds the amount that was asked;
            // kFlashed replaces it. The cast comes before the minus so that the negation is done
            // in 64 bits.
            Game::AddCapped(param->money, -std::int64_t(r.next), 9, 1);
            QXFramework::PlaySE(SoundNo("SE050"));
            v.MoneyDisplayVillage();
            m_resume = kDonated;
            v.MessageWaitVillage(4650, 3, -1);
            return true;
        }
        case kDonated:
            m_resume = kFlashed;
            if (v.Flash(255, 255, 255, 11, 32, 0)) return true;
            continue;
        case kFlashed: {
            // Runs between the two flashes, once the first has run down. The new level must be in
            // the record before LoadBackground, which picks the maps by level, and PlaceBackground
            // needs those maps loaded.
            const VillageRules::Development after = VillageRules::Develop({int(r.lv), r.income, r.next});
            r.lv = unsigned(after.lv);
            r.income = after.income;
            r.next = after.next;
            TypeInfo();
            v.LoadBackground(v.villageNo);
            v.PlaceBackground();
            v.AdjustBackground();
            Pose(1);
            m_resume = kDeveloped;
            if (v.Flash(0, 0, 0, 11, 32, 0)) return true;
            continue;
        }
        case kDeveloped:
            m_resume = kClose;
            // r.lv is already the level just reached, so 1 selects the first text and a higher
            // level the second. The next step is kClose, so one visit develops the village at most
            // once.
            v.MessageWait(r.lv == 1 ? 4658 : 4659, 3);
            return true;
        // The paths meet here: a finished city, too little money, a declined request and a
        // completed development.
        case kClose:
            Pose(0);
            m_resume = kInfoClosed;
            if (v.WindowDisable(kInfoWindow, 0x4004)) return true;
            continue;
        case kInfoClosed:
            m_resume = kSteppedBack;
            v.CharacterMoveVillage(0, 0, 8);
            return true;
        case kSteppedBack:
            m_resume = kEventDone;
            v.MyVillageEvent();
            return true;
        case kEventDone:
            // Tested after the event's coroutine has run down, so a value set during the event
            // still suppresses the farewell.
            if (v.noFarewell != 0) {
                m_resume = kFinished;
                return false;
            }
            m_resume = kFarewell;
            v.MessageWaitVillage(4661, 3, -1);
            return true;
        case kFarewell:
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace GameWork
