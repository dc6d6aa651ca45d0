/*
 * Lets the customer sell items, field magic or equipment, as a coroutine that resumes at a stored
 * step. A panel picks the category, a list window shows what can be sold, and each choice goes
 * through a question and SellChosenRow() before the list is rebuilt. The list stays open until it
 * is cancelled or empty, then control returns to the panel; leaving the panel ends at the main
 * menu. The cursors shared with the shop carry the category, row and scroll position between
 * steps. Gamepad synchronisation starts before the list opens and stops after it closes.
 */
#include "shop/base/CoShopSell.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/rules/Goods.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/base/ShopKit.h"

#include <algorithm>
#include <climits>

namespace Shop {

namespace CoShopSellLocal {

enum Step {
    kPanel,
    kPanelChosen,
    kBackToMenu,
    kOpened,
    kPrompted,
    kPromptDone,
    kSynced,
    kListShown,
    kKey,
    kOpeningWait,
    kKeyDone,
    kAnswered,
    kAfterSale,
    kClosedList,
    kBackToPanel,
    kPanelMoved,
    kPanelClosed
};

constexpr int kCancelButton = 32;
constexpr int kCancelFrames = 30;
constexpr int kCancelled = 1;
constexpr int kChosen = 0;
constexpr int kPocketRows = 8;
constexpr int kEquipmentRows = 5;
constexpr int kRowHeight = 48;
constexpr int kOpeningFrames = 2;
constexpr int kEvalItems = 1;
constexpr int kEvalMagic = 2;
constexpr int kEvalBoth = 3;

} // namespace CoShopSellLocal

// Equipment is counted from the shop's collected sell list, so CollectSellableArms() has to run
// first. The pockets are counted from the customer's record, and a missing customer counts as
// nothing to sell.
int CoShopSell::Count() const {
    if (m_cursors.subCursor == kEquipment) return m_kit.sellCount;
    if (!m_kit.customerPlayerParam) return 0;
    return int(m_cursors.subCursor == kItems ? m_kit.customerPlayerParam->n_item
                                             : m_kit.customerPlayerParam->n_magic);
}

// The pocket branches use the customer's record without a null test. They rely on Count() having
// been nonzero, which it never is for a missing customer.
void CoShopSell::FillList() {
    ShopKit& s = m_kit;
    if (m_cursors.subCursor == kEquipment)
        BuildArmsSellList(s, m_style.equipmentFormat);
    else if (m_cursors.subCursor == kItems)
        s.BuildItemSellList(m_style.pocketFormat, s.customerPlayerParam->item, s.customerPlayerParam->n_item);
    else
        s.BuildMagicSellList(m_style.pocketFormat, s.customerPlayerParam->magic,
                             s.customerPlayerParam->n_magic);
}

// The one way out of an open list, for a cancel and for a list sold empty. Both go on to
// kClosedList, where the gamepad synchronisation is stopped. True means the window is still
// closing and the caller must give up the pass.
bool CoShopSell::CloseList() {
    Game::GameBehaviour::SelWinFree(ListHandle);
    m_resume = CoShopSellLocal::kClosedList;
    return m_kit.WindowDisable(kListSlot, 0x4004);
}

bool CoShopSell::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace CoShopSellLocal;
    ShopKit& s = m_kit;
    Cursors& c = m_cursors;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    Game::MenuWork& work = Game::MenuWork::Get();
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kPanel:
            // The panel comes back after each list, but the items are sorted only the first time.
            if (m_style.sortsItems && !m_sorted) {
                m_sorted = true;
                goods.SortItems(acting);
            }
            ShopNpcPose = 0;
            if (Game::AutoInputFlag != 0) {
                // Field magic, then items, the later test winning; nothing to sell cancels. A
                // computer never picks the equipment.
                GameWork::Cpu& cpu = GameWork::Cpu::GetInstance();
                // A computer holding both kinds first gets kMagic and then kItems, so it sells
                // items.
                if (cpu.CpEvalHoldings(kEvalMagic, 0) != 0) Game::CpuAnswerNo = kMagic;
                if (cpu.CpEvalHoldings(kEvalItems, 0) != 0) Game::CpuAnswerNo = kItems;
                if (cpu.CpEvalHoldings(kEvalBoth, 0) == 0) Game::CpuAnswerNo = -1;
            }
            ShowSellRow(true);
            s.SelCoPanel(owner, c.subCursor, 3, -60, 0, 60, 0, 0);
            m_resume = kPanelChosen;
            return true;
        case kPanelChosen: {
            c.subCursor = s.result;
            // A cancel gives a negative result; that and anything past the last category leave for
            // the main menu.
            if (c.subCursor < 0 || c.subCursor > kEquipment) {
                ChangeToMainRow(owner);
                m_resume = kBackToMenu;
                return true;
            }
            ShowSellRow(false);
            // MessageWindowOpen() is not asked for a result here. A deeper coroutine stack
            // afterwards shows that it started something to wait for.
            const std::size_t depth = s.GetCoroutines().Size();
            s.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            m_resume = kOpened;
            if (s.GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kBackToMenu:
            // The cursor may hold the cancel value here, so it is put back to the first category
            // before the shop's menu takes over.
            c.subCursor = 0;
            EndAtMenu();
            m_resume = kFinished;
            return false;
        case kOpened:
            // Each newly opened list gets its opening pause again.
            c.listEntered = 0;
            // Must come before Count(), which reads the list this call collects.
            if (c.subCursor == kEquipment) s.CollectSellableArms();
            if (Count() == 0) {
                s.ShowCoNpcMsg(owner, m_style.nothing, 0x23, -1);
                // Skips kClosedList, because neither the list window nor the gamepad
                // synchronisation has been started yet.
                m_resume = kBackToPanel;
                return true;
            }
            s.ShowCoNpcMove(owner, 0, -104, -8);
            m_resume = kPrompted;
            return true;
        case kPrompted:
            ShopNpcPose = 1;
            s.SetNpcAnime(owner, 0);
            BeforeWhat(owner);
            s.ShowCoNpcMsg(owner, m_style.what, 0x23, -1);
            m_resume = kPromptDone;
            return true;
        case kPromptDone:
            m_resume = kSynced;
            // Paired with Stop() in kClosedList. Each way out of the list passes through there,
            // and a new exit has to do the same.
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(acting), false))
                return true;
            continue;
        case kSynced: {
            const int n = Count();
            // The equipment window grows with its rows: three pieces give (3 + 1) * 48 = 192. The
            // pocket window is fixed at 432, which is (8 + 1) * 48.
            const bool equipment = c.subCursor == kEquipment;
            s.WindowCreateSelect(kListSlot, 544, 48, 552, equipment ? unsigned((n + 1) * kRowHeight) : 432u,
                                 true);
            work.helpMode =
                c.subCursor == kMagic ? Game::MenuWork::kHelpMagicList : Game::MenuWork::kHelpItemList;
            c.listTop = c.listCursor = 0;
            ListHandle =
                s.SelWinSetValue(kListSlot, 1, 1, 21, equipment ? kEquipmentRows : kPocketRows, n, 0);
            FillList();
            m_resume = kListShown;
            // The last argument is 0 when all rows fit and the page size of 8 when a pocket list
            // is longer, as with 9 items.
            if (s.WindowEnable(kListSlot, 4, equipment || n <= kPocketRows ? 0 : kPocketRows)) return true;
            continue;
        }
        case kListShown:
            SetListHelp();
            m_resume = kKey;
            continue;
        case kKey:
            if (c.subCursor == kEquipment) {
                if (!m_style.equipmentPause) {
                    // No computer customer and no opening pause.
                    c.listEntered = 1;
                    s.CommandKeyWaitRefs(ListHandle, &c.listCursor, &c.listTop);
                    m_resume = kKeyDone;
                    return true;
                }
            } else if (Game::AutoInputFlag != 0) {
                // Replaces the category number left by the panel, so that it is not taken as the
                // answer to the sale question.
                Game::CpuAnswerNo = 0;
                GameWork::Cpu& cpu = GameWork::Cpu::GetInstance();
                const int flag = c.subCursor == kItems ? kEvalItems : kEvalMagic;
                // The same evaluation is asked twice: with 0 whether there is anything to sell,
                // with 1 which row to choose. With nothing to sell, the cancel button is pushed
                // instead.
                if (cpu.CpEvalHoldings(flag, 0) != 0)
                    Game::GameBehaviour::SetCpuChoice(cpu.CpEvalHoldings(flag, 1));
                else
                    Game::CpuKeyPush(kCancelButton, kCancelFrames);
            }
            m_frames = 0;
            m_resume = kOpeningWait;
            continue;
        case kOpeningWait:
            // The first time, two passes return here and the third goes on. After a sale or an
            // ignored key listEntered is still 1, so the keys are read at once.
            if (c.listEntered == 0) {
                if (m_frames++ < kOpeningFrames) return true;
                c.listEntered = 1;
            }
            if (c.subCursor != kEquipment) {
                work.inputState = m_style.pocketInputState;
                work.helpRow = -1;
            }
            s.CommandKeyWaitRefs(ListHandle, &c.listCursor, &c.listTop);
            m_resume = kKeyDone;
            return true;
        case kKeyDone: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            c.listCursor = key.cursor;
            if (c.subCursor != kEquipment || m_style.equipmentClearsInput)
                work.inputState = Game::MenuWork::kInputNone;
            if (key.code == kCancelled) {
                if (CloseList()) return true;
                continue;
            }
            // Any other key code changes nothing but the cursor and waits for the next key.
            if (key.code != kChosen) {
                m_resume = kKey;
                continue;
            }
            // Keeps the index within 0 to 15 before it is used on the pocket arrays.
            const auto row = std::size_t(std::clamp(c.listCursor, 0, 15));
            if (c.subCursor == kItems) {
                c.chosenGoods = int(s.customerPlayerParam->item[row]);
                // An excluded item is passed over without a message, and the list keeps waiting.
                if (goods.IsExcludedGoods(c.chosenGoods) != 0) {
                    m_resume = kKey;
                    continue;
                }
            } else if (c.subCursor == kMagic) {
                c.chosenGoods = int(s.customerPlayerParam->magic[row]);
            } else if (m_style.equipmentChoosesGoods && row < std::size_t(s.sellCount)) {
                c.chosenGoods = int(s.goodsId[row]);
            }
            s.ShowCoNpcMsg(owner, m_style.question, 0x43, -1);
            m_resume = kAnswered;
            return true;
        }
        case kAnswered:
            // Both answers come this way. The step does not branch on the answer itself, and
            // kAfterSale works from whatever Count() then gives.
            s.SellChosenRow(owner, c.subCursor, c.listCursor, c.chosenGoods);
            m_resume = kAfterSale;
            continue;
        case kAfterSale: {
            const int n = Count();
            if (n == 0) {
                if (CloseList()) return true;
                continue;
            }
            const bool equipment = c.subCursor == kEquipment;
            // The cursor counts from the top of the whole list, so selling the last of 9 rows
            // moves it from 8 to 7.
            if (c.listCursor >= n) c.listCursor = n - 1;
            // Pulls the page up so that no empty rows show: with listTop 2 and 9 items left, 9 < 2
            // + 8 and listTop becomes 1. The max keeps it at 0 for short lists.
            if (!equipment && n < c.listTop + kPocketRows) c.listTop = std::max(n - kPocketRows, 0);
            FillList();
            if (auto window = QXFramework::Behaviour::GetSelectWindow(kListSlot)) {
                window->MakeChoice(c.listCursor, equipment || n < kPocketRows ? 0 : kPocketRows, c.listTop);
                window->SetChoiceActive(true);
            }
            if (equipment) s.ShowArmsHelp();
            m_resume = kKey;
            continue;
        }
        case kClosedList:
            m_resume = kBackToPanel;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kBackToPanel:
            // Also reached straight from the message that there is nothing to sell, so these steps
            // cannot assume that a list was open.
            BeforeLeaving(owner);
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kPanelMoved;
            return true;
        case kPanelMoved:
            m_resume = kPanelClosed;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kPanelClosed:
            // subCursor is kept, so the panel opens again on the category just used.
            m_resume = kPanel;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Shop
