#include "shop/item/ShopItemCoSell.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/mode/CpuKeys.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/ShopRules.h"

#include <algorithm>
#include <climits>

namespace Shop {

namespace ShopItemCoSellLocal {

enum Step {
    kPanel, kPanelChosen, kBackToMenu, kOpened, kPrompted, kPromptDone, kSynced, kListShown, kKey, kOpeningWait, kKeyDone,
    kAnswered, kAfterSale, kClosedList, kBackToPanel, kPanelMoved, kPanelClosed
};

enum List : int { kItems = 0, kMagic = 1, kEquipment = 2 };

constexpr int kListSlot = 3;
constexpr int kCancelButton = 32;
constexpr int kCancelFrames = 30;
constexpr int kCancelled = 1;
constexpr int kChosen = 0;
constexpr int kPocketRows = 8;
constexpr int kEquipmentRows = 5;
constexpr int kRowHeight = 48;
constexpr int kOpeningFrames = 2;
constexpr TextID kNothing = 3122;
constexpr TextID kWhat = 3123;
constexpr TextID kQuestion = 3121;
constexpr TextID kEquipmentFormat = 109;
constexpr int kEvalItems = 1;
constexpr int kEvalMagic = 2;
constexpr int kEvalBoth = 3;

} // namespace ShopItemCoSellLocal

int ShopItem::CoSell::Count() const {
    using namespace ShopItemCoSellLocal;
    if (m_shop.subCursor == kEquipment) return m_shop.sellCount;
    if (!m_shop.customerPlayerParam) return 0;
    return int(m_shop.subCursor == kItems ? m_shop.customerPlayerParam->n_item : m_shop.customerPlayerParam->n_magic);
}

bool ShopItem::CoSell::CloseList() {
    using namespace ShopItemCoSellLocal;
    Game::GameBehaviour::SelWinFree(ListHandle);
    m_resume = kClosedList;
    return m_shop.WindowDisable(kListSlot, 0x4004);
}

void ShopItem::CoSell::Refill() {
    using namespace ShopItemCoSellLocal;
    ShopItem& s = m_shop;
    if (s.subCursor == kEquipment)
        BuildArmsSellList(s, kEquipmentFormat);
    else if (s.subCursor == kItems)
        s.BuildItemSellList(kRowFormat, s.customerPlayerParam->item, s.customerPlayerParam->n_item);
    else
        s.BuildMagicSellList(kRowFormat, s.customerPlayerParam->magic, s.customerPlayerParam->n_magic);
}

bool ShopItem::CoSell::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopItemCoSellLocal;
    ShopItem& s = m_shop;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    Game::MenuWork& work = Game::MenuWork::Get();
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kPanel:
            if (!m_sorted) {
                m_sorted = true;
                goods.SortItems(acting);
            }
            ShopNpcPose = 0;
            if (Game::AutoInputFlag != 0) {
                // Field magic, then items, the later test winning; nothing to sell cancels. A
                // computer never picks the equipment.
                GameWork::Cpu& cpu = GameWork::Cpu::GetInstance();
                if (cpu.CpEvalHoldings(kEvalMagic, 0) != 0) Game::CpuAnswerNo = kMagic;
                if (cpu.CpEvalHoldings(kEvalItems, 0) != 0) Game::CpuAnswerNo = kItems;
                if (cpu.CpEvalHoldings(kEvalBoth, 0) == 0) Game::CpuAnswerNo = -1;
            }
            s.ShowPanels(true, true);
            s.SelCoPanel(owner, s.subCursor, 3, -60, 0, 60, 0, 0);
            m_resume = kPanelChosen;
            return true;
        case kPanelChosen: {
            s.subCursor = s.result;
            if (s.subCursor < 0) {
                s.ChgCoPanel(owner, 0, 1, 2, 6, 3, 4);
                m_resume = kBackToMenu;
                return true;
            }
            s.ShowPanels(false, true);
            const std::size_t depth = s.GetCoroutines().Size();
            s.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            m_resume = kOpened;
            if (s.GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kBackToMenu:
            s.subCursor = 0;
            s.dealingEnd = DealingEnd::Menu;
            m_resume = kFinished;
            return false;
        case kOpened:
            s.listEntered = 0;
            if (s.subCursor == kEquipment) s.CollectSellableArms();
            if (Count() == 0) {
                s.ShowCoNpcMsg(owner, kNothing, 0x23, -1);
                m_resume = kBackToPanel;
                return true;
            }
            s.ShowCoNpcMove(owner, 0, -104, -8);
            m_resume = kPrompted;
            return true;
        case kPrompted:
            ShopNpcPose = 1;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMsg(owner, kWhat, 0x23, -1);
            m_resume = kPromptDone;
            return true;
        case kPromptDone:
            m_resume = kSynced;
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(acting), false)) return true;
            continue;
        case kSynced: {
            const int n = Count();
            const bool equipment = s.subCursor == kEquipment;
            s.WindowCreateSelect(kListSlot, 544, 48, 552, equipment ? unsigned((n + 1) * kRowHeight) : 432u, true);
            work.helpMode = s.subCursor == kMagic ? Game::MenuWork::kHelpMagicList : Game::MenuWork::kHelpItemList;
            s.listTop = s.listCursor = 0;
            ListHandle = s.SelWinSetValue(kListSlot, 1, 1, 21, equipment ? kEquipmentRows : kPocketRows, n, 0);
            Refill();
            m_resume = kListShown;
            if (s.WindowEnable(kListSlot, 4, equipment || n < 9 ? 0 : kPocketRows)) return true;
            continue;
        }
        case kListShown: {
            ShopItem* shop = &s;
            if (s.subCursor == kEquipment) {
                s.WindowSetFunc(kListSlot, [shop](QXFramework::Behaviour::Ptr) { shop->ShowArmsHelp(); }, 0);
            } else {
                // The pocket's goods help writes the description of the row under the cursor.
                s.WindowSetFunc(kListSlot, [shop](QXFramework::Behaviour::Ptr) {
                    GameWork::GoodsHelp::DispGoodsHelp(*shop, ListHandle, 1, 0);
                }, 0);
            }
            m_resume = kKey;
            continue;
        }
        case kKey:
            if (s.subCursor == kEquipment) {
                // The equipment list: no computer customer, no opening pause, no goods help.
                s.listEntered = 1;
                s.CommandKeyWaitRefs(ListHandle, &s.listCursor, &s.listTop);
                m_resume = kKeyDone;
                return true;
            }
            if (Game::AutoInputFlag != 0) {
                Game::CpuAnswerNo = 0;
                GameWork::Cpu& cpu = GameWork::Cpu::GetInstance();
                const int flag = s.subCursor == kItems ? kEvalItems : kEvalMagic;
                if (cpu.CpEvalHoldings(flag, 0) != 0)
                    Game::GameBehaviour::SetCpuChoice(cpu.CpEvalHoldings(flag, 1));
                else
                    Game::CpuKeyPush(kCancelButton, kCancelFrames);
            }
            m_frames = 0;
            m_resume = kOpeningWait;
            continue;
        case kOpeningWait:
            if (s.listEntered == 0) {
                if (m_frames++ < kOpeningFrames) return true;
                s.listEntered = 1;
            }
            work.inputState = Game::MenuWork::kInputOtherList;
            work.helpRow = -1;
            s.CommandKeyWaitRefs(ListHandle, &s.listCursor, &s.listTop);
            m_resume = kKeyDone;
            return true;
        case kKeyDone: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            s.listCursor = key.cursor;
            if (s.subCursor != kEquipment) work.inputState = Game::MenuWork::kInputNone;
            if (key.code == kCancelled) {
                if (CloseList()) return true;
                continue;
            }
            if (key.code != kChosen) {
                m_resume = kKey;
                continue;
            }
            if (s.subCursor == kItems) {
                s.chosenGoods = int(s.customerPlayerParam->item[std::size_t(std::clamp(s.listCursor, 0, 15))]);
                if (goods.IsExcludedGoods(s.chosenGoods) != 0) {
                    m_resume = kKey;
                    continue;
                }
            } else if (s.subCursor == kMagic) {
                s.chosenGoods = int(s.customerPlayerParam->magic[std::size_t(std::clamp(s.listCursor, 0, 15))]);
            }
            s.ShowCoNpcMsg(owner, kQuestion, 0x43, -1);
            m_resume = kAnswered;
            return true;
        }
        case kAnswered:
            s.SellChosenRow(owner, s.subCursor, s.listCursor, s.chosenGoods);
            m_resume = kAfterSale;
            continue;
        case kAfterSale: {
            const int n = Count();
            if (n == 0) {
                if (CloseList()) return true;
                continue;
            }
            const bool equipment = s.subCursor == kEquipment;
            if (s.listCursor == n) --s.listCursor;
            if (!equipment && n < s.listTop + kPocketRows) s.listTop = std::max(n - kPocketRows, 0);
            Refill();
            if (auto window = GetSelectWindow(kListSlot)) {
                window->MakeChoice(s.listCursor, equipment || n < kPocketRows ? 0 : kPocketRows, s.listTop);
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
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kPanelMoved;
            return true;
        case kPanelMoved:
            m_resume = kPanelClosed;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kPanelClosed:
            m_resume = kPanel;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Shop
