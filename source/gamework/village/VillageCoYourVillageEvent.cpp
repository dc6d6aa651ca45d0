/*
 * Runs the chance event that may meet a visitor in another player's village: an offer to sell the
 * village, or a chase that overwrites one of the visitor's status values. The code is a resumable
 * state machine in which m_resume names the step to enter next. A return of true hands control
 * back until the next call, and false ends the run. Both branches and the no-event case meet in
 * kEnd, which puts the pose back and publishes m_result in villageEventResult.
 */
#include "gamework/village/VillageCoYourVillageEvent.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/SceneWork.h"
#include "gamework/rules/VillageRules.h"
#include "random/CRandom.h"

namespace GameWork {

namespace VillageCoYourVillageEventLocal {
constexpr int kMoneyWindow = 7;
constexpr int kNameWindow = 4;
constexpr int kEventDraws = 8;
constexpr int kChaseDraws = 10;
constexpr int kChaseFrames = 16;
constexpr TextID kFirstVillageName = 4547;
// Level words sit directly below the village names, so lv must stay within 0 to 2: lv 2 gives
// 4546, while lv 3 would give 4547, the first village name.
constexpr TextID kFirstLevelWord = 4544;
} // namespace VillageCoYourVillageEventLocal

void Village::CoYourVillageEvent::Pose(int pose) {
    SpeakerPose = pose;
    m_village.SetSpeakerPose(0);
}

bool Village::CoYourVillageEvent::operator()(QXFramework::Behaviour::Ptr) {
    using namespace VillageCoYourVillageEventLocal;
    Village& v = m_village;
    VILLAGE& r = v.Record();
    // Locals don't survive a return, so the acting player and the records are looked up again on
    // every call; what must last between steps is kept in members.
    const int acting = Acting();
    const auto [player, param] = Game::GetFighterParams(acting);
    // A continue enters the next step within the same call, used when a window or flash call
    // returns false and there is nothing to wait for.
    for (;;) {
        switch (m_resume) {
        case kDraw: {
            const int d = int(CRandom::Rand() % kEventDraws);
            const VillageRules::VisitorEvent event =
                VillageRules::VisitorEventOf(d, player ? player->flg : 0);
            // The later steps dereference param without a test and rely on this one having ended
            // the event when there is no record.
            if (!param || event == VillageRules::VisitorEvent::None) {
                m_resume = kEnd;
                continue;
            }
            if (event == VillageRules::VisitorEvent::Chase) {
                // Result codes: 3 for a chase, 1 for a sale offered, raised to 2 once the village
                // is bought.
                m_result = 3;
                Pose(2);
                v.SetNameArg();
                m_resume = kChaseSaid;
                v.MessageWaitVillage(4623, 1, -1);
                return true;
            }
            m_result = 1;
            if (const auto plate = v.GetObject(1)) plate->SetVisible(0);
            m_resume = kSaleNameClosed;
            if (v.WindowDisable(kNameWindow, 0)) return true;
            continue;
        }
        case kSaleNameClosed:
            m_resume = kSaleMoneyOpen;
            if (v.WindowEnable(kMoneyWindow, 3)) return true;
            continue;
        case kSaleMoneyOpen: {
            v.SetNameArg();
            // Kept in a member because the answer arrives in a later call and must be charged at
            // the price quoted.
            m_price = VillageRules::SalePrice(r.income);
            const QXFramework::String_Arg price = QXFramework::String_Arg::FromNumber(m_price);
            const QXFramework::String_Arg name(TextID(kFirstVillageName + v.villageNo), std::string());
            const QXFramework::String_Arg level(TextID(kFirstLevelWord + int(r.lv)), std::string());
            // Language 3 takes the price first, then name and level, so the argument order has to
            // match its text.
            if (CurrentLanguage == 3) {
                v.messageArgs[1] = price;
                v.messageArgs[2] = name;
                v.messageArgs[3] = level;
            } else {
                v.messageArgs[1] = name;
                v.messageArgs[2] = level;
                v.messageArgs[3] = price;
            }
            m_resume = kSaleAsked;
            v.MessageWaitVillage(4619, 1, -1);
            return true;
        }
        case kSaleAsked:
            Game::CpuAnswerNo = 0;
            m_resume = kSaleAnswered;
            if (v.CheckYesNo(0)) return true;
            continue;
        case kSaleAnswered: {
            const auto window = Game::MessageWindow();
            const bool yes = window && window->GetState() == Window::CWindowMessage::Yes;
            // A missing window counts as a refusal. Money equal to the price is enough: 500
            // against 500 buys and leaves 0.
            if (!yes || param->money < m_price) {
                Pose(2);
                m_resume = kSaleSaid;
                v.MessageWaitVillage(yes ? 4622 : 4621, 4, -1);
                return true;
            }
            Pose(1);
            Game::AddCapped(param->money, -std::int64_t(m_price), 9, 1);
            QXFramework::PlaySE(SoundNo("SE050"));
            v.MoneyDisplayVillage();
            // Read before r.owner is overwritten, since message 4620 is given the former owner's
            // name; without a record the name is empty.
            const auto oldOwner = Game::GetFighterParams(int(r.owner)).second;
            v.messageArgs[0] =
                QXFramework::String_Arg(oldOwner ? std::string(oldOwner->name) : std::string());
            r.owner = unsigned(acting);
            m_result = 2;
            m_resume = kSaleSaid;
            v.MessageWaitVillage(4620, 4, -1);
            return true;
        }
        case kSaleSaid:
            m_resume = kSaleMoneyClosed;
            if (v.WindowDisable(kMoneyWindow, 3)) return true;
            continue;
        case kSaleMoneyClosed:
            m_resume = kEnd;
            if (v.WindowEnable(kNameWindow, 3)) return true;
            continue;
        case kChaseSaid: {
            Pose(1);
            // The drawn row number, 0 to 9, is stored so that the flash and the later status
            // change use the same row.
            m_e = int(CRandom::Rand() % kChaseDraws);
            const VillageRules::ChaseStatus& row = VillageRules::ChaseStatusOf(m_e);
            m_resume = kChaseFlashed;
            if (v.Flash(row.r, row.g, row.b, 0, 8, 16)) return true;
            continue;
        }
        case kChaseFlashed:
            m_frames = 0;
            m_resume = kChaseWait;
            return true;
        case kChaseWait: {
            // The count rises before the test, so the sixteenth call in this step is the one that
            // goes on.
            if (++m_frames < kChaseFrames) return true;
            const VillageRules::ChaseStatus& row = VillageRules::ChaseStatusOf(m_e);
            // Replaces the status value instead of adding to it. A base of 3 with a spread of 4
            // gives 3 to 6; a spread of 0 takes the base alone, which also avoids a modulo by
            // zero.
            param->status[std::size_t(row.slot)] =
                row.spread != 0 ? row.base + int(CRandom::Rand() % unsigned(row.spread)) : row.base;
            m_resume = kEnd;
            v.MessageWait(TextID(row.text), 3, {QXFramework::String_Arg(std::string(param->name))});
            return true;
        }
        case kEnd:
            SpeakerPose = 0;
            v.SetSpeakerPose(0);
            v.villageEventResult = m_result;
            // Any further call lands in the default case and returns false again, without a new
            // draw.
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace GameWork
