/*
 * Turns a prize code into a gift and hands it over in at most two waiting stages, the message and
 * the goods scene. Money is booked in the first step and skips the second; goods are announced
 * first and given on re-entry. The next step is stored before each call that may wait, which keeps
 * a gift from being given twice.
 */
#include "event/casino/Event_70CoGetGift.h"

#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/Treasures.h"
#include "gamework/goods/GoodsScenes.h"

#include <string>

namespace Event {

namespace Event_70CoGetGiftLocal {

enum Step : int { kStart = 0, kAnnounced, kDone };

constexpr unsigned kMessageFlags = 3;
constexpr TextID kGotMoney = 2277, kGotGoods = 2278;

} // namespace Event_70CoGetGiftLocal

bool Event_70::CoGetGift::operator()(QXFramework::Behaviour::Ptr) {
    using namespace Event_70CoGetGiftLocal;
    Event_70& e = m_event;
    // Gift and player are worked out again on each entry, since locals do not survive a wait; only
    // m_code and m_resume carry over.
    const CasinoRules::Gift gift = CasinoRules::GiftOf(m_code);
    const int player = e.ActingFighter();
    for (;;) {
        switch (m_resume) {
        case kStart:
            if (gift.kind == CasinoRules::GiftKind::None) {
                m_resume = kFinished;
                return false;
            }
            if (gift.kind == CasinoRules::GiftKind::Money) {
                CasinoRules::AddMoney(e.m_param->money, gift.value);
                QXFramework::PlaySE(kMoneySE);
                e.DispMoney();
                // Set before the message: if it waits, re-entry goes to kDone and the money is not
                // added again.
                m_resume = kDone;
                if (e.MessageWait(kGotMoney, kMessageFlags, {QXFramework::String_Arg::FromNumber(gift.value)})) return true;
                continue;
            }
            m_resume = kAnnounced;
            if (e.MessageWait(kGotGoods, kMessageFlags,
                              {QXFramework::String_Arg(std::string(CasinoRules::prizeName(m_code)))}))
                return true;
            continue;
        case kAnnounced:
            // Stored ahead of the inner switch, so every kind ends in kDone. The continue
            // statements there belong to the outer loop.
            m_resume = kDone;
            switch (gift.kind) {
            case CasinoRules::GiftKind::Item:
                if (GameWork::GoodsScenes::GetItem(e, player, gift.value, 0, 0, 0)) return true;
                continue;
            case CasinoRules::GiftKind::Magic:
                if (GameWork::GoodsScenes::GetMagic(e, player, gift.value, 0, 0, 0)) return true;
                continue;
            case CasinoRules::GiftKind::Arms:
                if (GameWork::GoodsScenes::GetArms(e, player, gift.value, 0, 0)) return true;
                continue;
            case CasinoRules::GiftKind::Treasure:
                // Adding a treasure opens no scene and does not wait, so the loop goes on to kDone
                // in the same call.
                Game::AddTreasure(player, gift.value, 1);
                continue;
            // None and Money were dealt with in kStart and do not reach this step.
            default:
                continue;
            }
        case kDone:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
