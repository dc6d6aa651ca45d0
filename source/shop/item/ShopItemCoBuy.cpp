/*
 * Sells goods from the shop's list to the acting customer. The payer is settled first, then
 * synchronised pad input starts and the list loops through key wait, theft check, money and pocket
 * checks, question and sale, coming back to kKey after each refusal or sale. Cancelling and being
 * caught are the ways out of the list, and both stop the input that kSynced started. Money comes
 * from the payer's purse while the goods go to the customer, and these can be different players.
 */
#include "shop/item/ShopItemCoBuy.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/mode/CpuKeys.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Money.h"
#include "game/script/KeyWait.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/ItemShopRules.h"
#include "shop/rules/ShopStockTables.h"

namespace Shop {

namespace ShopItemCoBuyLocal {

enum Step { kMove, kPay, kAsked, kSynced, kListShown, kKey, kKeyDone, kListClosed, kWanted, kCaught, kAnswered, kEnd, kEndMoved, kEndClosed };

constexpr int kListSlot = 3;
constexpr int kCancelButton = 32;
constexpr int kCancelFrames = 30;
constexpr int kCancelled = 1;
constexpr int kChosen = 0;
constexpr int kVisibleRows = 6;
constexpr int kPageRows = 8;
constexpr int kSaleSE = 49;
constexpr TextID kBuyPrompt = 3080;
constexpr TextID kShort = 3120;
constexpr TextID kFull = 3079;
constexpr TextID kQuestion = 3078;

} // namespace ShopItemCoBuyLocal

bool ShopItem::CoBuy::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopItemCoBuyLocal;
    ShopItem& s = m_shop;
    Game::MenuWork& work = Game::MenuWork::Get();
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kMove:
            s.ShowCoNpcMove(owner, 0, -104, -8);
            m_resume = kPay;
            return true;
        case kPay:
            ShopNpcPose = 1;
            s.SetNpcAnime(owner, 0);
            s.SelCoCard(owner);
            m_resume = kAsked;
            return true;
        case kAsked:
            s.DispPayMoney(owner);
            // The synchronised input has not started yet, so a cancelled payment choice can go
            // straight to kEnd.
            if (s.result != 0) {
                m_resume = kEnd;
                continue;
            }
            s.ShowCoNpcMsg(owner, kBuyPrompt, 0x23, -1);
            m_resume = kSynced;
            return true;
        case kSynced:
            m_resume = kListShown;
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(acting), false)) return true;
            continue;
        case kListShown: {
            s.WindowCreateSelect(kListSlot, 544, 48, 552, 432, true);
            s.listTop = s.listCursor = 0;
            const int shop = s.shopNo;
            for (int k = 0; k < kItemStock; ++k) {
                const std::uint32_t code = ItemStockTable[std::size_t(shop)][std::size_t(k)];
                // Each stock code holds category and id under separate masks. The category is
                // masked but not shifted down, and that is the form passed on to the Goods calls.
                s.goodsCategory[std::size_t(k)] = code & GameWork::kGoodsCategoryMask;
                s.goodsId[std::size_t(k)] = code & GameWork::kGoodsIdMask;
            }
            ListHandle = s.SelWinSetValue(kListSlot, 1, 1, 21, kVisibleRows, kItemStock, 0);
            // Needs the window and the goods arrays set up above.
            s.BuildBuyList(kRowFormat);
            m_resume = kKey;
            // The result is kept rather than tested at once, so that helpRow is reset whether or
            // not the opening has to be waited for.
            const bool waits = s.WindowEnable(kListSlot, 4, kPageRows);
            // The first description is written once the list is open.
            work.helpRow = -1;
            if (waits) return true;
            continue;
        }
        case kKey:
            if (Game::AutoInputFlag != 0) {
                Game::CpuAnswerNo = 0;
                // CpuSelectGoods overwrites cpuPayIndex when it finds a purchase. If the index
                // moves, say from 0 to 1, the goods need another payer than the one chosen for
                // this list, so cancel is pressed and the main menu leads back to a new payment
                // choice. With nothing left to buy, cancel is pressed too.
                const int before = s.cpuPayIndex;
                const int choice = s.CpuSelectGoods();
                if (s.cpuPayIndex == before && choice != -1)
                    Game::GameBehaviour::SetCpuChoice(choice);
                else
                    Game::CpuKeyPush(kCancelButton, kCancelFrames);
            }
            // DrawHook writes the description under the cursor while this state is set, so
            // kKeyDone has to clear it.
            work.inputState = Game::MenuWork::kInputOtherList;
            s.CommandKeyWaitRefs(ListHandle, &s.listCursor, &s.listTop);
            m_resume = kKeyDone;
            return true;
        case kKeyDone: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            s.listCursor = key.cursor;
            work.inputState = Game::MenuWork::kInputNone;
            if (key.code == kCancelled) {
                Game::GameBehaviour::SelWinFree(ListHandle);
                m_resume = kListClosed;
                if (s.WindowDisable(kListSlot, 0x4004)) return true;
                continue;
            }
            // A key code that is neither cancel nor choose changes nothing and the wait starts
            // again.
            if (key.code != kChosen) {
                m_resume = kKey;
                continue;
            }
            s.CoWanted(owner);
            m_resume = kWanted;
            return true;
        }
        case kListClosed:
            m_resume = kEnd;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kWanted: {
            // A result of -1 means caught. The input is stopped here because kCaught ends the
            // coroutine without passing through kListClosed.
            if (s.result == -1) {
                m_resume = kCaught;
                if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
                continue;
            }
            // Keeps the index inside the eight goods: a cursor of -1 becomes 0 and 9 becomes 1.
            const auto row = std::size_t(s.listCursor < 0 ? 0 : s.listCursor % kItemStock);
            s.price = GameWork::Goods::GetInstance().GetGoodsPrice(int(s.goodsCategory[row]), int(s.goodsId[row]), s.payer + 1);
            const std::int64_t have = s.payMoney ? *s.payMoney : 0;
            // Without a player record there is nowhere to put the goods, so that counts as a full
            // pocket. Both refusals go back to the open list.
            switch (s.customerPlayerParam ? CheckItemPurchase(have, s.price, *s.customerPlayerParam) : ItemPurchase::PocketFull) {
            case ItemPurchase::ShortMoney:
                s.ShowCoNpcMsg(owner, kShort, 0x03, -1);
                m_resume = kKey;
                return true;
            case ItemPurchase::PocketFull:
                s.ShowCoNpcMsg(owner, kFull, 0x03, -1);
                m_resume = kKey;
                return true;
            case ItemPurchase::Allowed:
                break;
            }
            s.ShowCoNpcMsg(owner, kQuestion, 0x43, -1);
            m_resume = kAnswered;
            return true;
        }
        case kCaught:
            // Caught with another player's card: the shop closes without the fusion.
            s.dealingEnd = DealingEnd::Leave;
            m_resume = kFinished;
            return false;
        case kAnswered: {
            // Set first, so every way out of this step returns to the list.
            m_resume = kKey;
            if (s.result != 0 || !s.customerPlayerParam) continue;
            GameWork::PlayerParam& customer = *s.customerPlayerParam;
            // The write below goes to index n_item, so there must be a free slot: with 3 items
            // held, the new one lands at index 3.
            if (ItemPocketFull(customer)) continue;
            const auto row = std::size_t(s.listCursor < 0 ? 0 : s.listCursor % kItemStock);
            if (s.payMoney) Game::AddCapped(*s.payMoney, -std::int64_t(s.price), 9, 1);
            QXFramework::PlaySE(kSaleSE);
            customer.item[customer.n_item] = s.goodsId[row];
            s.DispPayMoney(owner);
            GameWork::Goods::GetInstance().SortItems(acting);
            // Rebuilt after the payment, so goods that have become too dear turn grey. The rows
            // are replaced, so the cursor and scroll position are set again afterwards.
            s.BuildBuyList(kRowFormat);
            if (auto window = GetSelectWindow(kListSlot)) {
                window->MakeChoice(s.listCursor, kPageRows, s.listTop);
                window->SetChoiceActive(true);
            }
            continue;
        }
        case kEnd:
            ShopNpcPose = 0;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kEndMoved;
            return true;
        case kEndMoved:
            m_resume = kEndClosed;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kEndClosed:
            s.dealingEnd = DealingEnd::Menu;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Shop
