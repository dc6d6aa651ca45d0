/*
 * Runs the wager as a resumable state machine: each call loops over m_resume until a window,
 * message or sync call returns true, which means it must wait. The next step is stored before such
 * a call, so re-entry goes on behind it instead of repeating it. The windows are built once;
 * drawing, the computer's choice and the key wait then form a loop to which a cancel or a refused
 * row returns. Only an accepted row leaves that loop, after which the selection, both windows and
 * the pad sync are closed in turn.
 */
#include "event/casino/Event_70CoBetMoney.h"

#include "foundation/records/Param.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/KeyWait.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/TreasureTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <string>

namespace Event {

namespace Event_70CoBetMoneyLocal {

enum Step : int {
    kStart = 0, kHeader, kHeaderPrize, kHeaderOpen, kList, kSync, kAlloc, kDraw, kRow, kLife, kThink, kWaited,
    kHeadingClosed, kListClosed, kStopped
};

constexpr int kCell = 24, kLeft = 160, kHeadingY = 48, kListY = 120, kRowHeight = 48;
constexpr int kMoneyMark = 62, kShieldMark = 30, kTreasureMarkBase = 50;
constexpr int kMarkX = 240;

QXFramework::String_Arg Amount(int amount) {
    return QXFramework::String_Arg::FromNumber(amount);
}

} // namespace Event_70CoBetMoneyLocal

int Event_70::CoBetMoney::PrizeMark(int code) {
    using namespace Event_70CoBetMoneyLocal;
    if (CasinoRules::IsMoney(code)) return kMoneyMark;
    // Bits 8 to 15 are the category and the low byte is the id: 0x0305 splits into 0x0300 and 5.
    // Money has to be tested first, because its code stands for an amount and not for such a pair.
    const int category = code & 0xFF00, id = code & 0xFF;
    if (category == GameWork::kGoodsShield) return kShieldMark;
    // The id is checked before it indexes the table; one past the end gives mark 0. An entry of
    // kind 3 gives mark 53.
    if (category == GameWork::kGoodsTreasure)
        return id < GameWork::kTreasureCount ? GameWork::TreasureTable[std::size_t(id)].kind + kTreasureMarkBase : 0;
    return GameWork::Goods::GetInstance().GetGoodsIcon(category, id);
}

bool Event_70::CoBetMoney::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_70CoBetMoneyLocal;
    Event_70& e = m_event;
    const bool pairs = e.m_game == CasinoRules::kGamePair;
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_layout = CasinoRules::WagerLayoutOf(e.m_game, e.CasinoType());
            m_resume = kHeader;
            if (e.MessageWait(kWagerQuestion, 1)) return true;
            continue;
        case kHeader:
            // Column and width are counted in cells of 24 from a left edge of 160, so column 2
            // starts at 208 and a width of 10 cells is 240.
            e.WindowCreate(kHeadingSlot, m_layout.column * kCell + kLeft, kHeadingY, unsigned(m_layout.width * kCell), 96, 0);
            m_resume = kHeaderPrize;
            if (e.WindowTextOutStringId(kHeadingSlot, kWagerHeading, 0, 0, 0, 0)) return true;
            continue;
        case kHeaderPrize:
            m_resume = kHeaderOpen;
            // For the pairs game the condition stops before the call, so nothing is written and
            // the loop goes straight on to opening the window.
            if (!pairs && e.WindowTextOutStringId(kHeadingSlot, kPrizeHeading, 0, 0, 0, 0)) return true;
            continue;
        case kHeaderOpen:
            m_resume = kList;
            if (e.WindowEnable(kHeadingSlot, 0x8000)) return true;
            continue;
        case kList:
            // The height has room for one row more than the layout holds: four rows give 5 * 48 =
            // 240.
            e.WindowCreate(kListSlot, m_layout.column * kCell + kLeft, kListY, unsigned(m_layout.width * kCell),
                           unsigned((m_layout.rows + 1) * kRowHeight), 0);
            m_resume = kSync;
            if (e.WindowEnable(kListSlot, 0x8000)) return true;
            continue;
        case kSync:
            m_resume = kAlloc;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), e.InputPlayer(), false)) return true;
            continue;
        case kAlloc:
            // Allocated ahead of kDraw, the step a redraw returns to, so one selection serves all
            // redraws and is freed once, after a row is accepted.
            e.m_betWin = e.SelWinAlloc(kListSlot, 1, 1, 7, m_layout.rows, 0, 0);
            e.m_betNo = 0;
            m_resume = kDraw;
            continue;
        case kDraw:
            e.WindowClear(kListSlot);
            // The count starts again with each redraw. Without this, the rows counted before a
            // refusal would be added a second time and cpuThink would get too high a number.
            m_affordable = 0;
            m_row = 0;
            m_phase = 0;
            m_resume = kRow;
            continue;
        // A row passes through phase 0 (amount), 1 (prize) and 2 (advance). The phase is moved on
        // before any text call that can wait, so re-entry does not print the same text or count
        // the same row twice. The pairs game goes from 0 to 2.
        case kRow: {
            if (m_row >= CasinoRules::kPrizeRows) {
                m_resume = kThink;
                // The loop ends at kPrizeRows even when the layout has five rows; the fifth is the
                // life row, which has no amount or prize and is written here.
                if (m_layout.rows == 5 && e.WindowTextOutStringTimedId(kListSlot, kLifeRow, 0)) return true;
                continue;
            }
            const int amount = e.m_bet[std::size_t(m_row)];
            // Money equal to the amount is enough: 500 pays a row of 500. This matches the test in
            // kWaited, so a row drawn as affordable is not refused while the money stays the same.
            const bool affordable = amount <= e.m_param->money;
            if (m_phase == 0) {
                if (affordable) ++m_affordable;
                m_phase = pairs ? 2 : 1;
                if (e.WindowTextOutTimedId(kListSlot, pairs ? kPairAmount : kAmount, {Amount(amount)}, affordable ? 0 : 1))
                    return true;
                continue;
            }
            if (m_phase == 1) {
                m_phase = 2;
                const int code = e.getPrize(m_row, e.m_stage);
                const bool money = CasinoRules::IsMoney(code);
                const int category = code & 0xFF00;
                const bool known = money || category == GameWork::kGoodsItem || category == GameWork::kGoodsMagic ||
                                   category == GameWork::kGoodsWeapon || category == GameWork::kGoodsArmor ||
                                   category == GameWork::kGoodsShield || category == GameWork::kGoodsTreasure;
                // The phase is already 2, so an unknown category or an empty code leaves the prize
                // blank and the loop moves on to the next row.
                if (!known || code == 0) continue;
                e.WindowAddMark(kListSlot, kMarkX, m_row * kRowHeight, PrizeMark(code), nullptr);
                const unsigned delay = QXFramework::Behaviour::GetMessageSpeed();
                if (money) {
                    if (e.WindowTextOutIdLayout(kListSlot, kPrizeMoney, {Amount(CasinoRules::MoneyAmount(code))}, delay,
                                                affordable ? 0 : 1, 0, 0))
                        return true;
                } else if (e.WindowTextOutIdLayout(kListSlot, kPrizeName,
                                                   {QXFramework::String_Arg(std::string(CasinoRules::prizeName(code)))},
                                                   delay, affordable ? 0 : 1, 0, 0)) {
                    return true;
                }
                continue;
            }
            ++m_row;
            m_phase = 0;
            continue;
        }
        case kThink:
            e.cpuThink(1, m_affordable);
            // The wait always suspends, so the step that reads its result must be stored first.
            // The wait opens on m_betNo, which is 0 at first and later the row last chosen.
            m_resume = kWaited;
            e.CommandKeyWait(e.m_betWin, e.m_betNo);
            return true;
        case kWaited: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            e.m_betNo = result.cursor;
            // The cursor was stored just before, so the redrawn list opens again on the row where
            // the player left it.
            if (result.code != 0) {
                m_resume = kDraw;
                continue;
            }
            // Rows below kPrizeRows cost money. Any other cursor value is turned into kLifeRow, so
            // m_betNo ends as one of the known rows.
            if (e.m_betNo >= 0 && e.m_betNo < CasinoRules::kPrizeRows) {
                const int amount = e.m_bet[std::size_t(e.m_betNo)];
                if (e.m_param->money < amount) {
                    QXFramework::PlaySE(kRefusedSE);
                    m_resume = kDraw;
                    continue;
                }
                // The amount is widened before it is negated, so the change of sign is done in 64
                // bits.
                CasinoRules::AddMoney(e.m_param->money, -std::int64_t(amount));
                QXFramework::PlaySE(kMoneySE);
                e.DispMoney();
            } else {
                e.m_betNo = CasinoRules::kLifeRow;
            }
            Game::GameBehaviour::SelWinFree(e.m_betWin);
            m_resume = kHeadingClosed;
            if (e.WindowDisable(kHeadingSlot, 0x8000)) return true;
            continue;
        }
        case kHeadingClosed:
            m_resume = kListClosed;
            if (e.WindowDisable(kListSlot, 0x8000)) return true;
            continue;
        case kListClosed:
            QXFramework::Main::ClearWindow(kHeadingSlot);
            QXFramework::Main::ClearWindow(kListSlot);
            e.WindowClear(kMessageSlot);
            // Both windows are closed before they are cleared, and the sync started in kSync is
            // stopped last, after all input has been read.
            m_resume = kStopped;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case kStopped:
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
