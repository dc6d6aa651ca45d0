/*
 * Carries out one deposit or withdrawal as a resumable state machine, with m_withdrawal choosing
 * the texts, the limit and the direction of the money. Cash comes from or goes to the acting
 * player, while the savings are those of the bank's player, who may be someone else. The customer
 * can go round between entry and confirmation as often as needed, and money moves only after a
 * yes. Once the gamepad sync has started, giving up and finishing both leave through kClose, which
 * leads on to stopping the sync and sending the clerk home.
 */
#include "shop/bank/ShopBankCoSavings.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Money.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsScenes.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/ShopRules.h"

#include <string>

namespace Shop {

namespace ShopBankCoSavingsLocal {

// kRefused ends the service directly; the other paths run from kClose to kEnd, and kCard is
// visited only when a card is due.
enum Step {
    kCheck, kRefused, kMoved, kAsked, kSynced, kEntry, kEntered, kConfirmed, kCard, kCardGiven, kClose, kClosed,
    kStopped, kHome, kEnd
};

constexpr int kSavingsSlot = 5;
constexpr int kEditorSlot = 4;
constexpr int kPayoutSE = 49;
constexpr unsigned int kCardIssued = 0x1;
constexpr TextID kFirstCardText = 247;
constexpr TextID kLastCardText = 250;

struct Texts {
    TextID refused, editor, question, confirm;
};
constexpr Texts kDeposit{243, 635, 245, 246};
constexpr Texts kWithdrawal{244, 638, 255, 256};

// Null for an index outside the current players, such as -1; callers must check.
GameWork::PlayerParam* Player(int index) {
    return index >= 0 && index < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(index) : nullptr;
}

} // namespace ShopBankCoSavingsLocal

// Every ending goes back to the menu, a refusal and a cancelled entry included.
bool ShopBank::CoSavings::End() {
    m_shop.serviceEnd = ServiceEnd::Menu;
    m_resume = kFinished;
    return false;
}

// Worked out afresh from the current cash and savings at each call. A missing record counts as 0,
// and the two rules take their arguments in opposite order.
int ShopBank::CoSavings::Maximum() const {
    const GameWork::PlayerParam* bankPlayer = ShopBankCoSavingsLocal::Player(m_shop.posterPlayer);
    const int money = m_shop.customerParam ? m_shop.customerParam->money : 0;
    const int savings = bankPlayer ? bankPlayer->savings : 0;
    return m_withdrawal ? WithdrawalMaximum(savings, money) : DepositMaximum(money, savings);
}

bool ShopBank::CoSavings::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopBankCoSavingsLocal;
    ShopBank& s = m_shop;
    const Texts& texts = m_withdrawal ? kWithdrawal : kDeposit;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        GameWork::PlayerParam* bankPlayer = Player(s.posterPlayer);
        switch (m_resume) {
        case kCheck: {
            // A withdrawal needs savings of the bank's player, a deposit needs cash of the
            // customer. A missing record counts as not possible.
            const bool possible = m_withdrawal ? bankPlayer && bankPlayer->savings > 0
                                               : s.customerParam && s.customerParam->money > 0;
            if (!possible) {
                s.ShowCoNpcMsg(owner, texts.refused, 0x24, -1);
                m_resume = kRefused;
                return true;
            }
            s.ShowCoNpcMove(owner, 0, -104, -8);
            m_resume = kMoved;
            return true;
        }
        // The clerk has not moved and no window or sync has been opened yet, so there is nothing
        // to undo.
        case kRefused:
            return End();
        case kMoved:
            ShopNpcPose = 1;
            s.SetNpcAnime(owner, 0, 0);
            s.amount = 0;
            s.WindowCreate(kSavingsSlot, 544, 48, 552, 96, 0);
            s.WindowAddString(kSavingsSlot, GetText(634),
                              {QXFramework::String_Arg::FromNumber(bankPlayer ? bankPlayer->savings : 0)}, {0, 0}, {0, 0});
            s.WindowMoneyCreateId(kEditorSlot, texts.editor, 544, 144, 552, 96);
            s.WindowEnable(kSavingsSlot, 0x8000);
            m_resume = kAsked;
            if (s.WindowMoneyEnable(kEditorSlot, 0)) return true;
            continue;
        case kAsked:
            s.ShowCoNpcMsg(owner, texts.question, 0x03, -1);
            m_resume = kSynced;
            return true;
        case kSynced:
            m_resume = kEntry;
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(acting), false)) return true;
            continue;
        case kEntry: {
            // Runs again after each refused confirmation, so the editor gets a current maximum
            // every time.
            s.MoneyWinAlloc(Maximum());
            if (Game::AutoInputFlag != 0 && s.customerParam) {
                const int money = s.customerParam->money;
                const int savings = bankPlayer ? bankPlayer->savings : 0;
                const int story = GameWork::World().turn.story;
                s.cpuAmount = m_withdrawal ? CpuWithdrawalAmount(money, savings, story) : CpuDepositAmount(money, savings, story);
                // Must come before MoneyKeyWait, which is the wait this typed amount answers.
                Game::SetCpuMoney(s.cpuAmount);
            }
            m_resume = kEntered;
            s.MoneyKeyWait(kEditorSlot, &s.amount);
            return true;
        }
        case kEntered: {
            const Game::MoneyKeyWaitRecord entry = Game::GetMoneyKeyWaitResult();
            // Code 1 gives up without moving money, other codes but 0 reopen the entry, and 0
            // accepts the amount.
            if (entry.code == 1) {
                m_resume = kClose;
                continue;
            }
            if (entry.code != 0) {
                m_resume = kEntry;
                continue;
            }
            // Whatever the editor decided (within the maximum) goes to the confirmation.
            s.amount = entry.amount;
            s.msgStrings[0] = std::to_string(s.amount);
            Game::CpuAnswerNo = 0;
            s.ShowCoNpcMsg(owner, texts.confirm, 0x43, -1);
            m_resume = kConfirmed;
            return true;
        }
        case kConfirmed: {
            // A no leads back to the editor, not to the menu.
            if (s.result != 0) {
                m_resume = kEntry;
                continue;
            }
            if (s.customerParam && bankPlayer) {
                // The limit is applied again at the moment of moving: an amount of 500 with a
                // maximum of 300 moves 300. Cash and savings then change by the same figure with
                // opposite signs, so a deposit of 300 takes 300 from the cash and adds 300 to the
                // savings.
                const int moved = std::min(s.amount, Maximum());
                Game::AddCapped(s.customerParam->money, m_withdrawal ? moved : -std::int64_t(moved), 9, 1);
                Game::AddCapped(bankPlayer->savings, m_withdrawal ? -std::int64_t(moved) : moved, 9, 0);
            }
            QXFramework::PlaySE(kPayoutSE);
            s.DispMoney();
            // The card hangs on the acting player's own flag, not on the bank's player, and a
            // withdrawal never issues one.
            const bool issue = !m_withdrawal && s.customerPlayerParam && (s.customerPlayerParam->flg & kCardIssued) == 0;
            m_cardText = kFirstCardText;
            m_resume = issue ? kCard : kClose;
            continue;
        }
        case kCard:
            // Speaks texts 247 to 250, one per pass, with m_resume left at kCard; the fifth pass
            // hands over the card.
            if (m_cardText <= kLastCardText) {
                s.ShowCoNpcMsg(owner, m_cardText++, 0x23, -1);
                return true;
            }
            // Set together with the handover, so later deposits skip this step. The item number is
            // the first debit card plus the player's index, which gives each player a different
            // card.
            if (s.customerPlayerParam) s.customerPlayerParam->flg |= kCardIssued;
            m_resume = kClose;
            if (GameWork::GoodsScenes::GetItem(s, acting, kFirstDebitCard + acting, 0, 0, 1)) return true;
            continue;
        case kClose: {
            m_resume = kClosed;
            // Both windows close together; the script waits for both.
            const std::size_t depth = s.GetCoroutines().Size();
            s.WindowMoneyDisable(kEditorSlot, 0x4004);
            s.WindowDisable(kSavingsSlot, 0x4004);
            // The stack grows only if a closing window started a coroutine; if neither did, there
            // is nothing to wait for and the next step follows at once.
            if (s.GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kClosed:
            m_resume = kStopped;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kStopped:
            ShopNpcPose = 0;
            s.SetNpcAnime(owner, 0, 0);
            // Takes the clerk back to offset 0, undoing the move to -104 made in kCheck.
            s.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kHome;
            return true;
        case kHome:
            m_resume = kEnd;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kEnd:
            return End();
        default:
            return false;
        }
    }
}

} // namespace Shop
