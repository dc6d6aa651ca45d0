/*
 * Runs a purchase as a resumable sequence: m_resume names the step to go on with, returning true
 * lets a started coroutine finish first, continue goes straight on, and returning false ends the
 * dealing. The path leads from the choice of payment to the goods list, then loops through key,
 * theft check, price check, question and payment until the list is cancelled or a theft is caught.
 * Whatever must outlive a step (cursor, price, trade-in) is kept in the shop, since locals are
 * lost at each return. The result is left in dealingEnd.
 */
#include "shop/arms/ShopArmsCoBuy.h"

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
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "kernel/file/Settings.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/ShopRules.h"
#include "shop/rules/ShopStockTables.h"

#include <climits>
#include <string>

namespace Shop {

namespace ShopArmsCoBuyLocal {

enum Step {
    kOpen, kMoved, kPaid, kAsked, kSynced, kListShown, kCompareShown, kKey, kKeyDone, kListClosed, kCompareClosed,
    kWanted, kCaught, kMessageDone, kAnswered, kTyped, kEnd, kEndMoved, kEndClosed
};

constexpr int kListSlot = 3;
constexpr int kCompareSlot = 4;
constexpr int kCancelButton = 32;
constexpr int kCancelFrames = 30;
constexpr int kCancelled = 1;
constexpr int kChosen = 0;
constexpr int kVisibleRows = 6;
constexpr int kSaleSE = 49;
constexpr TextID kBuyPrompt = 18;
constexpr TextID kCursed = 25;
constexpr TextID kShort = 31;
constexpr TextID kPlainQuestion = 15;
constexpr TextID kTradeInQuestion = 16;
constexpr TextID kAttackLine = 114;
constexpr TextID kDefenceLine = 115;
constexpr TextID kUnchanged = 118;
constexpr int kTraditionalChinese = 3;

// Gives the address of the equipped piece's field, so that one lookup serves both reading the old
// piece and writing the new one. Other categories give null, which callers have to check.
unsigned int* Slot(GameWork::PlayerParam& player, int category) {
    switch (category) {
    case GameWork::kGoodsWeapon: return &player.weapon;
    case GameWork::kGoodsArmor: return &player.armor;
    case GameWork::kGoodsShield: return &player.shield;
    default: return nullptr;
    }
}

} // namespace ShopArmsCoBuyLocal

bool ShopArms::CoBuy::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopArmsCoBuyLocal;
    ShopArms& s = m_shop;
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    Game::MenuWork& work = Game::MenuWork::Get();
    for (;;) {
        // Done on each pass, since a step may run long after the one before it and uses the
        // customer pointers at once.
        s.RefreshCustomer();
        switch (m_resume) {
        case kOpen: {
            const std::size_t depth = s.GetCoroutines().Size();
            s.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            m_resume = kMoved;
            // The stack has grown if opening the window started a coroutine; then this one has to
            // wait for it. Otherwise there is nothing to wait for and the next step follows
            // directly.
            if (s.GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kMoved:
            s.ShowCoNpcMove(owner, 0, -104, -8);
            m_resume = kPaid;
            return true;
        case kPaid:
            ShopNpcPose = 1;
            s.SetNpcAnime(owner, 0);
            s.SelCoCard(owner);
            m_resume = kAsked;
            return true;
        case kAsked:
            s.DispPayMoney(owner);
            // A non-zero result means no payment was settled. Neither the windows nor the gamepad
            // sync have been started yet, so the closing steps for them are skipped.
            if (s.result != 0) {
                m_resume = kEnd;
                continue;
            }
            s.ShowCoNpcMsg(owner, kBuyPrompt, 0x23, -1);
            m_resume = kSynced;
            return true;
        case kSynced:
            m_resume = kListShown;
            // The sync started here is stopped on both ways out of the list: after cancelling, in
            // kCompareClosed, and after a caught theft, in kWanted. A new way out needs the same
            // stop.
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(GameWork::World().currentPlayer),
                                                 false))
                return true;
            continue;
        case kListShown: {
            s.WindowCreateSelect(kListSlot, 544, 48, 552, 336, true);
            s.WindowCreate(kCompareSlot, 544, 384, 552, 96, 0);
            s.listTop = s.listCursor = 0;
            const int shop = s.shopNo;
            std::vector<int> categories, ids;
            for (int k = 0; k < kArmsStock; ++k) {
                // A stock code packs category and id into one number. The two arrays filled here
                // are what later steps look the chosen row up in, so their order must match the
                // rows of the list.
                const std::uint32_t code = ArmsStockTable[std::size_t(shop)][std::size_t(k)];
                s.goodsCategory[std::size_t(k)] = code & GameWork::kGoodsCategoryMask;
                s.goodsId[std::size_t(k)] = code & GameWork::kGoodsIdMask;
                categories.push_back(int(s.goodsCategory[std::size_t(k)]));
                ids.push_back(int(s.goodsId[std::size_t(k)]));
            }
            ListHandle = s.SelWinSetValue(kListSlot, 1, 1, 21, kVisibleRows, kArmsStock, 0);
            s.BuildBuyList(kRowFormat, categories, ids);
            m_resume = kCompareShown;
            if (s.WindowEnable(kListSlot, 4, kVisibleRows)) return true;
            continue;
        }
        case kCompareShown:
            m_resume = kKey;
            work.helpRow = -1;
            if (s.WindowEnable(kCompareSlot, 4)) return true;
            continue;
        case kKey: {
            if (Game::AutoInputFlag != 0) {
                Game::CpuAnswerNo = 0;
                // CpuSelectGoods may change cpuPayIndex, but the payer of this dealing is already
                // settled. A slot is therefore taken just when the index stays the same; -1 or a
                // change of payer presses cancel, which closes the list.
                const int before = s.cpuPayIndex;
                const int choice = s.CpuSelectGoods();
                if (s.cpuPayIndex == before && choice != -1)
                    Game::GameBehaviour::SetCpuChoice(choice);
                else
                    Game::CpuKeyPush(kCancelButton, kCancelFrames);
            }
            work.inputState = Game::MenuWork::kInputOtherList;
            s.CommandKeyWaitRefs(ListHandle, &s.listCursor, &s.listTop);
            m_resume = kKeyDone;
            return true;
        }
        case kKeyDone: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            m_code = key.code;
            s.listCursor = key.cursor;
            work.inputState = Game::MenuWork::kInputNone;
            if (m_code == kCancelled) {
                Game::GameBehaviour::SelWinFree(ListHandle);
                m_resume = kListClosed;
                if (s.WindowDisable(kListSlot, 0x4004)) return true;
                continue;
            }
            // A code that is neither a choice nor a cancel waits for the next key with the list
            // still open.
            if (m_code != kChosen) {
                m_resume = kKey;
                continue;
            }
            // The theft check comes before any price or trade-in is looked at; its outcome is read
            // from result in the next step.
            s.CoWanted(owner);
            m_resume = kWanted;
            return true;
        }
        case kListClosed:
            m_resume = kCompareClosed;
            if (s.WindowDisable(kCompareSlot, 0x4004)) return true;
            continue;
        case kCompareClosed:
            m_resume = kEnd;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kWanted: {
            // Being caught ends the visit, not just the purchase: after the sync is stopped,
            // kCaught sets Leave and bypasses the steps from kEnd on.
            if (s.result == -1) {
                m_resume = kCaught;
                if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
                continue;
            }
            // Brings the cursor into the stock's range: a negative one becomes row 0, and with
            // eight goods a cursor of 9 becomes row 1. The step kAnswered must use the same
            // formula to reach the same goods.
            const auto row = std::size_t(s.listCursor < 0 ? 0 : s.listCursor % kArmsStock);
            const int c = int(s.goodsCategory[row]);
            const int i = int(s.goodsId[row]);
            s.price = goods.GetGoodsPrice(c, i, s.payer + 1);
            s.tradeIn = 0;
            const unsigned int* equipped = s.customerPlayerParam ? Slot(*s.customerPlayerParam, c) : nullptr;
            // An id of 0 stands for an empty slot, so there is nothing to trade in. tradeInId is
            // then left alone, and tradeIn tells whether it counts.
            if (equipped && *equipped != 0) {
                s.tradeInId = int(*equipped);
                s.tradeIn = 1;
            }
            if (s.tradeIn != 0) {
                s.tradeInName = goods.GetGoodsName(c, s.tradeInId);
                s.tradeInValue = SalePrice(goods.GetGoodsPrice(c, s.tradeInId, 0));
                // A special piece can't be traded away. The customer is told so and returns to the
                // list with the piece still worn and nothing paid.
                if (goods.IsSpecialArms(c, s.tradeInId)) {
                    s.msgStrings[0] = s.tradeInName;
                    s.ShowCoNpcMsg(owner, kCursed, 3, -1);
                    m_resume = kKey;
                    return true;
                }
            } else {
                s.tradeInName.clear();
                s.tradeInValue = 0;
            }
            // With cash the trade-in helps pay; a card owner's savings must cover the whole price.
            const bool cash = s.customerParam && s.payMoney == &s.customerParam->money;
            const std::int64_t have = s.payMoney ? *s.payMoney : 0;
            const std::int64_t need = cash ? std::int64_t(s.price) - s.tradeInValue : std::int64_t(s.price);
            if (have < need) {
                s.ShowCoNpcMsg(owner, kShort, 3, -1);
                m_resume = kKey;
                return true;
            }
            if (s.tradeIn == 0) {
                s.ShowCoNpcMsg(owner, kPlainQuestion, 0x43, -1);
            } else {
                s.msgStrings[0] = s.tradeInName;
                s.msgStrings[1] = std::to_string(s.tradeInValue);
                // The Traditional Chinese question takes the value before the name; an English one
                // standing in for a missing text takes the name first.
                if (CurrentLanguage == kTraditionalChinese &&
                    !ShowsEnglishText(kTradeInQuestion, CurrentLanguage))
                    std::swap(s.msgStrings[0], s.msgStrings[1]);
                s.ShowCoNpcMsg(owner, kTradeInQuestion, 0x43, -1);
            }
            m_resume = kAnswered;
            return true;
        }
        case kCaught:
            s.dealingEnd = DealingEnd::Leave;
            m_resume = kFinished;
            return false;
        case kAnswered: {
            // Any answer other than 0 declines: no money has moved yet, and the list takes the
            // next key.
            if (s.result != 0) {
                m_resume = kKey;
                continue;
            }
            const auto row = std::size_t(s.listCursor < 0 ? 0 : s.listCursor % kArmsStock);
            const int c = int(s.goodsCategory[row]);
            // Overwrites the id of the old piece. Its worth was stored in tradeInValue before the
            // question, so it can still be credited below.
            if (unsigned int* slot = s.customerPlayerParam ? Slot(*s.customerPlayerParam, c) : nullptr)
                *slot = s.goodsId[row];
            // Price and trade-in are booked separately: the price comes off the purse that pays,
            // while the trade-in goes to the customer's cash even when a card pays. With savings
            // of 5000, cash of 200, a price of 1000 and a trade-in of 300, savings end at 4000 and
            // cash at 500.
            if (s.payMoney) Game::AddCapped(*s.payMoney, -std::int64_t(s.price), 9, 1);
            if (s.tradeIn != 0 && s.customerParam) Game::AddCapped(s.customerParam->money, s.tradeInValue, 9, 1);
            QXFramework::PlaySE(kSaleSE);
            s.DispPayMoney(owner);
            // Has to follow the change of equipment and come before atk or def is read for the
            // comparison below.
            Game::CalcFighterParam(GameWork::World().currentPlayer);
            std::vector<int> categories, ids;
            for (int k = 0; k < kArmsStock; ++k) {
                categories.push_back(int(s.goodsCategory[std::size_t(k)]));
                ids.push_back(int(s.goodsId[std::size_t(k)]));
            }
            // The purse and the worn piece have changed, so other rows may now be too dear. The
            // list is rebuilt and then put back on the same row and scroll position.
            s.BuildBuyList(kRowFormat, categories, ids);
            if (auto window = GetSelectWindow(kListSlot)) {
                window->MakeChoice(s.listCursor, kVisibleRows, s.listTop);
                window->SetChoiceActive(true);
            }
            s.WindowClear(kCompareSlot);
            // The goods are now worn: the comparison shows the same value on both sides.
            s.shownCategory = std::uint32_t(c);
            const int value = c == GameWork::kGoodsWeapon ? s.customerParam->atk : s.customerParam->def;
            m_resume = kTyped;
            if (s.WindowTextOutIdLayout(kCompareSlot, c == GameWork::kGoodsWeapon ? kAttackLine : kDefenceLine,
                                        {QXFramework::String_Arg::FromNumber(value), QXFramework::String_Arg::FromNumber(value)},
                                        0, 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kTyped:
            m_resume = kKey;
            // A step of its own, because the line before it may still be typing when the coroutine
            // is suspended.
            if (s.WindowTextOutStringId(kCompareSlot, kUnchanged, 0, 0, 0.0f, 0.0f)) return true;
            continue;
        case kEnd:
            // A cancelled list and a refused payment meet here: the shopkeeper goes back to his
            // place before the message window closes and the main menu is asked for.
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
