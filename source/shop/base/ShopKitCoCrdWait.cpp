/*
 * Runs the payment question as a state machine: it collects the possible payers, has the
 * shopkeeper ask, opens a list, waits for a choice and closes the list again. m_resume holds the
 * next step. Returning true gives the frame away until the next call, continue goes on at once,
 * and false ends the coroutine. The outcome goes to the shop's payer and result, and DispPayMoney
 * then shows the chosen sum.
 */
#include "shop/base/ShopKitCoCrdWait.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/ShopRules.h"

namespace Shop {

namespace ShopKitCoCrdWaitLocal {

enum Step { kBuild, kAsked, kWindow, kVoice, kFill, kOpened, kPause, kSynced, kChosen, kSyncStopped, kSurcharge, kClosed, kEnd };

constexpr int kSlot = 3;
constexpr int kRowHeight = 48;
constexpr int kPauseFrames = 8;
constexpr int kCashIcon = 62;
constexpr int kAskFlags = 3;
constexpr int kSurchargeFlags = 35;
constexpr int kCancelled = 1;

// Without a sound player there is nothing to wait for, so the answer is false and the question
// goes on.
bool WaitVoice(const QXFramework::Behaviour::Ptr& owner) {
    auto* player = QXFramework::SoundPlayer::GetInstancePointer();
    return player && player->WaitVoice(owner);
}

} // namespace ShopKitCoCrdWaitLocal

bool ShopKit::CoCrdWait::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopKitCoCrdWaitLocal;
    // Each step sets m_resume before it calls something that may wait, because the next call must
    // continue after that wait and not repeat the step.
    for (;;) {
        switch (m_resume) {
        case kBuild: {
            m_shop.cpuPayIndex = 0;
            m_shop.RefreshCustomer();
            const int acting = GameWork::World().currentPlayer;
            // A code of 0 is cash and a code n is the card of player n - 1. With no customer
            // record, cash is the only entry.
            m_payers = m_shop.customerPlayerParam ? PayerCodes(*m_shop.customerPlayerParam, acting, GameWork::GetPlayerCount())
                                                  : std::vector<int>{0};
            // A single way to pay leaves nothing to choose, so the money window is shown and the
            // coroutine ends without a question or a list.
            if (m_payers.size() == 1) {
                m_shop.DispPayMoney(owner);
                m_shop.result = 0;
                m_resume = kFinished;
                return false;
            }
            m_shop.ShowCoNpcMsg(owner, m_shop.table.askText, kAskFlags, -1);
            m_resume = kAsked;
            return true;
        }
        case kAsked:
            m_resume = kWindow;
            // The table decides whether the voice is waited for before the window is created or
            // after it; the opposite test in the next step makes sure this happens only once.
            if (m_shop.table.waitVoiceBeforeWindow && WaitVoice(owner)) return true;
            continue;
        case kWindow:
            // The height allows for one row more than there are payers: three payers give 4 * 48 =
            // 192.
            m_shop.WindowCreateSelect(kSlot, 544, 48, 552, static_cast<unsigned>((m_payers.size() + 1) * kRowHeight), true);
            m_resume = kFill;
            if (!m_shop.table.waitVoiceBeforeWindow && WaitVoice(owner)) return true;
            continue;
        case kFill: {
            std::vector<QXFramework::SelectItem> items;
            std::vector<QXFramework::SelectRow> rows;
            for (const int code : m_payers) {
                // Each row starts out as cash, and a card code then replaces icon, amount and
                // name. Code 2, for example, shows the savings of player 1.
                int icon = kCashIcon;
                int amount = m_shop.customerParam ? m_shop.customerParam->money : 0;
                TextID name = m_shop.table.cashText;
                if (code != 0) {
                    const GameWork::PlayerParam& owner = GameWork::GetPlayerParam(code - 1);
                    icon = GameWork::PlayerParam::GetIconNo(owner);
                    amount = owner.savings;
                    name = m_shop.table.cardText;
                }
                rows.emplace_back(std::array<int, 2>{0, 0}, static_cast<unsigned>(icon));
                items.emplace_back(GetText(m_shop.table.rowFormat),
                                   std::vector<QXFramework::String_Arg>{QXFramework::String_Arg(GetText(name)),
                                                                        QXFramework::String_Arg::FromNumber(amount)},
                                   amount < 0 ? 1 : 0);
            }
            if (auto window = GetSelectWindow(kSlot)) {
                window->SetItems(items);
                window->SetRows(rows);
            }
            m_resume = kOpened;
            if (m_shop.WindowEnable(kSlot, 0x8004)) return true;
            continue;
        }
        case kOpened:
            m_frames = 0;
            m_resume = kPause;
            return true;
        case kPause:
            // Lets seven calls pass and goes on at the eighth.
            if (++m_frames < kPauseFrames) return true;
            m_resume = kSynced;
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(GameWork::World().currentPlayer),
                                                 false))
                return true;
            continue;
        case kSynced:
            m_cursor = 0;
            // The handle is kept in the shared ListHandle and stays allocated until kChosen frees
            // it.
            ListHandle = m_shop.SelWinAlloc(kSlot, 1, 1, 21, static_cast<int>(m_payers.size()), 1, 0);
            if (Game::AutoInputFlag != 0) {
                // The base version does nothing, so a shop that does not override it keeps the
                // index 0 set in kBuild.
                m_shop.CpuChoosePurchase();
                Game::GameBehaviour::SetCpuChoice(m_shop.cpuPayIndex);
            }
            m_shop.CommandKeyWait(ListHandle, m_cursor);
            m_resume = kChosen;
            return true;
        case kChosen: {
            // Code and cursor are copied to members because the following steps may run in later
            // frames.
            const Game::KeyWaitRecord chosen = Game::GetKeyWaitResult();
            m_code = chosen.code;
            m_cursor = chosen.cursor;
            Game::GameBehaviour::SelWinFree(ListHandle);
            m_resume = kSyncStopped;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        }
        case kSyncStopped:
            // The cursor is checked against the list before it is used as an index; anything
            // outside counts as a cancellation. With payers 0 and 3, cursor 1 makes payer 3, whose
            // savings are those of player 2.
            if (m_code != kCancelled && m_cursor >= 0 && std::size_t(m_cursor) < m_payers.size()) {
                m_shop.payer = m_payers[std::size_t(m_cursor)];
                m_resume = kSurcharge;
                // Only a card brings the surcharge message; cash goes straight on to closing the
                // list.
                if (m_shop.payer != 0) {
                    m_shop.ShowCoNpcMsg(owner, m_shop.table.surchargeText, kSurchargeFlags, -1);
                    return true;
                }
                continue;
            }
            // Also turns an unusable cursor into the cancel code, since kClosed looks at the code
            // alone.
            m_code = kCancelled;
            m_resume = kClosed;
            if (m_shop.WindowDisable(kSlot, 0x4004)) return true;
            continue;
        case kSurcharge:
            m_resume = kClosed;
            if (m_shop.WindowDisable(kSlot, 0x4004)) return true;
            continue;
        case kClosed:
            // After a cancellation payer and the money window keep their earlier state.
            if (m_code == kCancelled) {
                m_shop.result = 1;
            } else {
                m_shop.DispPayMoney(owner);
                m_shop.result = 0;
            }
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Shop
