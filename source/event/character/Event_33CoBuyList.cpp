/*
 * Runs a buy list as a resumable state machine: m_resume names the step, returning true yields,
 * and continue enters the next step in the same pass. After opening, it loops through waiting for
 * a key, checking the chosen row and asking for a yes. Decided leaves the goods and price in the
 * event, and Bought uses them once the yes has come. A cancel, a computer player that wants
 * nothing more or an emptied flea market leads to closing.
 */
#include "event/character/Event_33CoBuyList.h"

#include "event/character/PeddlerRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/rules/Fighters.h"
#include "game/rules/Treasures.h"
#include "game/script/KeyWait.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

namespace Event {

namespace Event_33CoBuyListLocal {

enum Step : int {
    kOpen = 0,
    kWait,
    kChosen,
    kRefused,
    kAsked,
    kClose,
};

constexpr int kGiveUpSE = 58;
constexpr TextID kConfirm = 2043;
constexpr TextID kCannotCarry = 2044;
constexpr TextID kNoMoney = 2059;
// Says: a new spoken page; asks: the same with a yes/no after it.
constexpr int kSays = 1;
constexpr int kAsks = 65;
constexpr int kSpoken = 3;
constexpr unsigned int kAppraised = 0x80;

} // namespace Event_33CoBuyListLocal

bool Event_33::CoBuyList::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_33CoBuyListLocal;
    Event_33& e = m_event;
    for (;;) {
        switch (m_resume) {
        case kOpen:
            // m_phase carries the progress of opening from pass to pass. Closing counts with the
            // same field, so each way into kClose first sets it back to 0.
            if (e.OpenTradeList(self, List(), m_phase)) return true;
            m_resume = kWait;
            continue;
        case kWait:
            // Asked again before every choice, so a computer player weighs each further purchase
            // anew; the call also presets its row.
            if (!e.CpuWantsToBuy(true)) {
                QXFramework::PlaySE(kGiveUpSE);
                m_phase = 0;
                m_resume = kClose;
                continue;
            }
            m_resume = kChosen;
            // The wait gets the addresses of event fields, which outlive this call; locals would
            // be gone by the time the coroutine resumes.
            if (m_flea)
                e.CommandKeyWaitRefs(e.listWindowValue, &e.listCursor, &e.listScroll);
            else
                e.CommandKeyWaitRef(e.listWindowValue, &e.listCursor);
            return true;
        case kChosen: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            if (key.code == Game::KeyWaitCode::kCancelled) {
                m_phase = 0;
                m_resume = kClose;
                continue;
            }
            // The rare items take only a decision; on the flea market any other key decides too.
            if (!m_flea && key.code != Game::KeyWaitCode::kDecided) {
                m_resume = kWait;
                continue;
            }
            if (Decided()) return true;
            continue;
        }
        case kRefused:
            e.DispChara(0, 0);
            m_resume = kWait;
            continue;
        case kAsked:
            // Answer 0 is the yes; nothing has been paid or handed over before it.
            if (e.GetWaitValue() == 0) {
                Bought();
                // Tested before the rebuild, so that selling the last treasure closes the list
                // instead of showing one without rows.
                if (m_flea && e.goodsCount == 0) {
                    m_phase = 0;
                    m_resume = kClose;
                    continue;
                }
                e.RebuildTradeList(List(), 0);
            } else if (!m_flea) {
                e.RebuildTradeList(List(), 0);
            }
            m_resume = kWait;
            continue;
        case kClose:
            if (e.CloseTradeList(self, m_phase)) return true;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

bool Event_33::CoBuyList::Decided() {
    using namespace Event_33CoBuyListLocal;
    Event_33& e = m_event;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    const int rows = e.TradeListRows(List());
    // The cursor indexes the stock arrays below, so one outside the rows goes back to waiting
    // without a purchase.
    if (e.listCursor < 0 || e.listCursor >= rows || !e.param || !e.playerParam) {
        m_resume = kWait;
        return false;
    }
    const auto row = std::size_t(e.listCursor);
    e.selectedGoods = m_flea ? e.fleaGoods[row] : kPeddlerRareItems[row];
    e.price = m_flea ? goods.TreasurePrice(e.selectedGoods) : goods.GetGoodsPrice(GameWork::kGoodsItem, e.selectedGoods, 0);
    e.DispChara(0, 1);
    // Money equal to the price is enough: with a price of 500, 500 passes and 499 is refused. This
    // comes before the room check, so a player lacking both hears about the money.
    if (e.param->money < e.price) {
        m_resume = kRefused;
        return e.MsgWait(kNoMoney, kSays, kSpoken);
    }
    // Treasures are limited per kind, items by the total held: with m_item at 8, a player holding
    // 7 may buy and one holding 8 may not. Bought relies on this when it writes to item[n_item].
    const bool room = m_flea ? PeddlerTreasureCount(e.playerParam->trs[std::size_t(e.selectedGoods)]) < Game::kMaxTreasureCount
                             : e.playerParam->n_item < e.playerParam->m_item;
    if (!room) {
        m_resume = kRefused;
        return e.MsgWait(kCannotCarry, kSays, kSpoken);
    }
    // The computer has already made its decision in kWait, so its answer is preset to the yes that
    // kAsked looks for.
    if (e.ActingIsComputer()) Game::CpuAnswerNo = 0;
    m_resume = kAsked;
    return e.MsgWait(kConfirm, kAsks, kSpoken);
}

void Event_33::CoBuyList::Bought() {
    using namespace Event_33CoBuyListLocal;
    Event_33& e = m_event;
    const int player = GameWork::World().currentPlayer;
    e.PayCharacter(e.price);
    if (!m_flea) {
        e.playerParam->item[std::size_t(e.playerParam->n_item)] = static_cast<unsigned int>(e.selectedGoods);
        GameWork::Goods::GetInstance().SortItems(player);
        return;
    }
    // Bought goods come appraised: the peddler pays their full price when they are sold back.
    Game::AddTreasure(player, e.selectedGoods, 1);
    e.playerParam->trs[std::size_t(e.selectedGoods)] |= kAppraised;
    Game::CalcFighterParam(player);
    // Comes last because listCursor must still point at the bought row; kAsked then reads the
    // reduced goodsCount.
    PeddlerRemoveFleaGoods(e.fleaGoods, e.goodsCount, e.listCursor);
}

} // namespace Event
