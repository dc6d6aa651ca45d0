#include "shop/magic/ShopMagicCoSell.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/ShopRules.h"

#include <algorithm>
#include <climits>

namespace Shop {

namespace ShopMagicCoSellLocal {

enum Step {
    kPanel, kPanelChosen, kBackToMenu, kOpened, kMoved, kPromptDone, kSynced, kKey, kOpeningWait, kKeyDone, kAnswered,
    kAfterSale, kClosedList, kLeaveList, kLeaveMoved, kLeaveClosed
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
constexpr TextID kEquipmentRowFormat = 109;
constexpr TextID kNothing = 3421;
constexpr TextID kWhat = 3422;
constexpr TextID kQuestion = 3420;
constexpr int kEvalItems = 1;
constexpr int kEvalMagic = 2;
constexpr int kEvalBoth = 3;

} // namespace ShopMagicCoSellLocal

int ShopMagic::CoSell::Count() const {
    using namespace ShopMagicCoSellLocal;
    if (m_shop.subCursor == kEquipment) return m_shop.sellCount;
    if (!m_shop.customerPlayerParam) return 0;
    return int(m_shop.subCursor == kItems ? m_shop.customerPlayerParam->n_item : m_shop.customerPlayerParam->n_magic);
}

void ShopMagic::CoSell::BuildList() {
    using namespace ShopMagicCoSellLocal;
    ShopMagic& s = m_shop;
    if (s.subCursor == kEquipment)
        BuildArmsSellList(s, kEquipmentRowFormat);
    else if (s.subCursor == kItems)
        s.BuildItemSellList(kRowFormat, s.customerPlayerParam->item, s.customerPlayerParam->n_item);
    else
        s.BuildMagicSellList(kRowFormat, s.customerPlayerParam->magic, s.customerPlayerParam->n_magic);
}

bool ShopMagic::CoSell::CloseList() {
    using namespace ShopMagicCoSellLocal;
    Game::GameBehaviour::SelWinFree(ListHandle);
    m_resume = kClosedList;
    return m_shop.WindowDisable(kListSlot, 0x4004);
}

bool ShopMagic::CoSell::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopMagicCoSellLocal;
    ShopMagic& s = m_shop;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    Game::MenuWork& work = Game::MenuWork::Get();
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kPanel:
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
            if (s.subCursor < 0 || s.subCursor > kEquipment) {
                s.ChgCoPanel(owner, 0, 1, 2, 3, 0, 4);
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
                m_resume = kLeaveList;
                return true;
            }
            s.ShowCoNpcMove(owner, 0, -104, -8);
            m_resume = kMoved;
            return true;
        case kMoved:
            ShopNpcPose = 1;
            s.SetNpcAnime(owner, 0);
            s.SetPropAnime(owner, 11);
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
            BuildList();
            m_resume = kKey;
            if (equipment) {
                ShopMagic* shop = &s;
                s.WindowSetFunc(kListSlot, [shop](QXFramework::Behaviour::Ptr) { shop->ShowArmsHelp(); }, 0);
            }
            // The pocket lists' descriptions are written by the draw hook's goods help.
            if (s.WindowEnable(kListSlot, 4, equipment || n <= kPocketRows ? 0 : kPocketRows)) return true;
            continue;
        }
        case kKey:
            if (Game::AutoInputFlag != 0 && s.subCursor != kEquipment) {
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
            if (s.subCursor != kEquipment) {
                if (s.listEntered == 0 && m_frames++ < kOpeningFrames) return true;
                work.inputState = Game::MenuWork::kInputOtherList;
                work.helpRow = -1;
            }
            s.listEntered = 1;
            s.CommandKeyWaitRefs(ListHandle, &s.listCursor, &s.listTop);
            m_resume = kKeyDone;
            return true;
        case kKeyDone: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            m_code = key.code;
            s.listCursor = key.cursor;
            work.inputState = Game::MenuWork::kInputNone;
            if (m_code == kCancelled) {
                if (CloseList()) return true;
                continue;
            }
            if (m_code != kChosen) {
                m_resume = kKey;
                continue;
            }
            const auto row = std::size_t(std::clamp(s.listCursor, 0, 15));
            if (s.subCursor == kItems) {
                s.chosenGoods = int(s.customerPlayerParam->item[row]);
                if (goods.IsExcludedGoods(s.chosenGoods) != 0) {
                    m_resume = kKey;
                    continue;
                }
            } else if (s.subCursor == kMagic) {
                s.chosenGoods = int(s.customerPlayerParam->magic[row]);
            } else if (row < std::size_t(s.sellCount)) {
                s.chosenGoods = int(s.goodsId[row]);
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
            if (s.listCursor >= n) s.listCursor = n - 1;
            if (!equipment && n < s.listTop + kPocketRows) s.listTop = std::max(n - kPocketRows, 0);
            BuildList();
            if (auto window = GetSelectWindow(kListSlot)) {
                window->MakeChoice(s.listCursor, equipment || n < kPocketRows ? 0 : kPocketRows, s.listTop);
                window->SetChoiceActive(true);
            }
            if (equipment) s.ShowArmsHelp();
            m_resume = kKey;
            continue;
        }
        case kClosedList:
            m_resume = kLeaveList;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kLeaveList:
            s.SetPropAnime(owner, 13);
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kLeaveMoved;
            return true;
        case kLeaveMoved:
            m_resume = kLeaveClosed;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kLeaveClosed:
            m_resume = kPanel;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Shop
