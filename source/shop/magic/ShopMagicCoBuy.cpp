/*
 * Drives buying from the three-panel row to the sale: the customer picks a kind of magic, settles
 * how to pay, and then buys from a list until he cancels or is caught. The shop object carries the
 * state between steps (subCursor, payer, listCursor, chosenGoods, price, tradeInValue), since
 * local variables are lost at each return. BuildList has to run before a row can be bought,
 * because it fills the id arrays that the purchase reads. Gamepad sync is started before the list
 * opens and stopped on both ways out of it.
 */
#include "shop/magic/ShopMagicCoBuy.h"

#include "foundation/records/Param.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/SelectWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Money.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "kernel/file/Settings.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/rules/MagicShopRules.h"
#include "shop/rules/ShopStockTables.h"

#include <algorithm>
#include <climits>
#include <string>

namespace Shop {

namespace ShopMagicCoBuyLocal {

// The steps from kPanel to kPrompted lead up to the list, kSynced to kHeldShown build it, and kKey
// is the point to which refusals, declined questions and finished sales return. The kLeave steps
// clear the counter and go back to kPanel.
enum Step {
    kPanel, kPanelChosen, kBackToMenu, kOpened, kMoved, kAsked, kPrompted, kSynced, kListShown, kHeldShown, kKey,
    kKeyDone, kListClosed, kHeldClosed, kWanted, kCaught, kAnswered, kLeaveList, kLeaveMoved, kLeaveClosed
};

constexpr int kListSlot = 3;
constexpr int kHeldSlot = 4;
constexpr int kCancelButton = 32;
constexpr int kCancelFrames = 30;
// Codes of the finished key wait. Codes other than these two make the list wait again.
constexpr int kCancelled = 1;
constexpr int kChosen = 0;
// A chosen row is limited by these counts and then indexes the arrays that StockOfList fills, so
// they must agree with kMagicFieldStock and kMagicBattleStock.
constexpr int kFieldRows = 8;
constexpr int kBattleRows = 4;
constexpr int kSaleSE = 49;
constexpr int kAttackMark = 44;
constexpr int kDefenceMark = 45;
constexpr TextID kPrompt = 3409;
constexpr TextID kShort = 3419;
constexpr TextID kFull = 3407;
constexpr TextID kPlainQuestion = 3406;
constexpr TextID kTradeInQuestion = 3408;
constexpr TextID kHeldAttack = 3871;
constexpr TextID kHeldDefence = 3872;
constexpr int kTraditionalChinese = 3;

// The help mode of each buy list.
constexpr int kHelpModes[] = {GameWork::GoodsHelp::kShopMagic, GameWork::GoodsHelp::kShopAttackMagic,
                              GameWork::GoodsHelp::kShopDefenceMagic};

} // namespace ShopMagicCoBuyLocal

// Unpacks one section of the shop's stock row twice: into the vectors that BuildBuyList shows, and
// into the shop's arrays, from which kWanted takes the id of the chosen row. Both keep the table's
// order, so list row 2 is array entry 2.
void ShopMagic::CoBuy::StockOfList(std::vector<int>& categories, std::vector<int>& ids) {
    ShopMagic& s = m_shop;
    categories.clear();
    ids.clear();
    const MagicStockRow& row = MagicStockTable[std::size_t(s.shopNo)];
    const auto take = [&](int first, int count, auto& categoryOut, auto& idOut) {
        for (int k = 0; k < count; ++k) {
            // One stock code holds category and id together; the two masks separate them.
            const std::uint32_t code = row[std::size_t(first + k)];
            categoryOut[std::size_t(k)] = int(code & GameWork::kGoodsCategoryMask);
            idOut[std::size_t(k)] = int(code & GameWork::kGoodsIdMask);
            categories.push_back(int(code & GameWork::kGoodsCategoryMask));
            ids.push_back(int(code & GameWork::kGoodsIdMask));
        }
    };
    // The battle arrays in the shop have four entries and the local field arrays below have eight,
    // so the stock constants must not grow past these sizes.
    if (s.subCursor == kAttackMagic) {
        take(kMagicFirstAttack, kMagicBattleStock, s.attackCategory, s.attackId);
    } else if (s.subCursor == kDefenceMagic) {
        take(kMagicFirstDefence, kMagicBattleStock, s.defenceCategory, s.defenceId);
    } else {
        std::array<int, 8> category{}, id{};
        take(0, kMagicFieldStock, category, id);
        for (int k = 0; k < kMagicFieldStock; ++k) {
            s.goodsCategory[std::size_t(k)] = std::uint32_t(category[std::size_t(k)]);
            s.goodsId[std::size_t(k)] = std::uint32_t(id[std::size_t(k)]);
        }
    }
}

// Runs when the list opens and again after a sale, because a purchase changes the balance and
// perhaps the held magic, and with them the colour of the rows.
void ShopMagic::CoBuy::BuildList() {
    ShopMagic& s = m_shop;
    std::vector<int> categories, ids;
    StockOfList(categories, ids);
    s.RefreshCustomer();
    if (s.subCursor == kAttackMagic)
        s.BuildBuyList(kRowFormat, categories, ids, GameWork::kGoodsAttackMagic, int(s.customerParam->m_atk));
    else if (s.subCursor == kDefenceMagic)
        s.BuildBuyList(kRowFormat, categories, ids, GameWork::kGoodsDefenceMagic, int(s.customerParam->m_def));
    else
        s.BuildBuyList(kRowFormat, categories, ids, 0, 0);
}

// Returns true while the text is still being typed, in which case the caller must wait. With
// nothing held the window is cleared and left empty, and false lets the script go on at once.
bool ShopMagic::CoBuy::ShowHeld() {
    using namespace ShopMagicCoBuyLocal;
    ShopMagic& s = m_shop;
    s.WindowClear(kHeldSlot);
    s.RefreshCustomer();
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    if (s.subCursor == kAttackMagic && s.customerParam->m_atk != 0) {
        const char* name = goods.GetGoodsName(GameWork::kGoodsAttackMagic, int(s.customerParam->m_atk));
        // The stored count passes through ApplyAMagicCount first, so the number shown is the
        // adjusted one and not m_atk_n itself.
        const int uses = GameWork::PevInstance().ApplyAMagicCount(s.customerParam->m_atk_n);
        const bool typing = s.WindowTextOutIdLayout(
            kHeldSlot, kHeldAttack, {QXFramework::String_Arg(name ? name : ""), QXFramework::String_Arg::FromNumber(uses)}, 0,
            0, 0.0f, 0.0f);
        s.WindowAddMark(kHeldSlot, 0, 0, kAttackMark, nullptr);
        return typing;
    }
    if (s.subCursor == kDefenceMagic && s.customerParam->m_def != 0) {
        const char* name = goods.GetGoodsName(GameWork::kGoodsDefenceMagic, int(s.customerParam->m_def));
        const bool typing =
            s.WindowTextOutIdLayout(kHeldSlot, kHeldDefence, {QXFramework::String_Arg(name ? name : "")}, 0, 0, 0.0f, 0.0f);
        s.WindowAddMark(kHeldSlot, 0, 0, kDefenceMark, nullptr);
        return typing;
    }
    return false;
}

// Besides returning the slot, or -1, a hit sets cpuPayIndex. The key step depends on both.
int ShopMagic::CoBuy::CpuChoice() {
    switch (m_shop.subCursor) {
    case kAttackMagic: return m_shop.CpuSelectAttackMagic();
    case kDefenceMagic: return m_shop.CpuSelectDefenceMagic();
    default: return m_shop.CpuSelectMagic();
    }
}

bool ShopMagic::CoBuy::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopMagicCoBuyLocal;
    ShopMagic& s = m_shop;
    const GameWork::Goods& goods = GameWork::Goods::GetInstance();
    Game::MenuWork& work = Game::MenuWork::Get();
    // Read anew on each call, because a local does not survive a return from the coroutine.
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kPanel:
            ShopNpcPose = 0;
            if (Game::AutoInputFlag != 0) {
                // All three choices are made before the panel is picked, as in the main menu, so
                // the last hit decides cpuPayIndex.
                const bool field = s.CpuSelectMagic() != -1;
                const bool attack = s.CpuSelectAttackMagic() != -1;
                const bool defence = s.CpuSelectDefenceMagic() != -1;
                Game::CpuAnswerNo = MagicCpuBuyPanel(field, attack, defence);
            }
            s.payer = 0;
            s.DispPayMoney(owner);
            s.ShowPanels(true, true);
            s.SelCoPanel(owner, s.subCursor, 3, -60, 0, 60, 0, 0);
            m_resume = kPanelChosen;
            return true;
        case kPanelChosen: {
            s.subCursor = s.result;
            // Only 0, 1 and 2 go further. Cancelling gives -1 and takes the way back to the main
            // row, and since subCursor later indexes kHelpModes, no other value may pass.
            if (s.subCursor < 0 || s.subCursor > kDefenceMagic) {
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
            // Cleared so that the sub row's choice does not remain in the shared cursor when the
            // main menu takes over.
            s.subCursor = 0;
            s.dealingEnd = DealingEnd::Menu;
            m_resume = kFinished;
            return false;
        case kOpened:
            s.ShowCoNpcMove(owner, 0, -104, -8);
            m_resume = kMoved;
            return true;
        case kMoved:
            // Pose 1 comes before the prop is shown. In another pose DrawHook would put the prop
            // away as soon as its first sequence had ended.
            ShopNpcPose = 1;
            s.SetNpcAnime(owner, 0);
            s.SetPropAnime(owner, ShopMagic::kPropShown);
            s.SelCoCard(owner);
            m_resume = kAsked;
            return true;
        case kAsked:
            s.DispPayMoney(owner);
            // A non-zero answer to the payment question goes straight to kLeaveList: neither the
            // list windows nor the gamepad sync exist yet, so there is nothing of theirs to close.
            if (s.result != 0) {
                m_resume = kLeaveList;
                continue;
            }
            // The index is the sub row's cursor, so kHelpModes has to keep the order field,
            // attack, defence.
            work.helpMode = kHelpModes[s.subCursor];
            s.ShowCoNpcMsg(owner, kPrompt, 0x23, -1);
            m_resume = kPrompted;
            return true;
        case kPrompted:
            m_resume = kSynced;
            // Start returns true when there is something to wait for. From here on each way out of
            // the list has to call Stop, which kHeldClosed and kWanted do.
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(acting), false)) return true;
            continue;
        case kSynced: {
            // Eight field rows use the full height. A battle list has four rows and leaves the
            // space above it for the window with the magic now held.
            const bool field = s.subCursor == kFieldMagic;
            const int rows = field ? kFieldRows : kBattleRows;
            if (field) {
                s.WindowCreateSelect(kListSlot, 544, 48, 552, 432, true);
            } else {
                s.WindowCreateSelect(kListSlot, 544, 144, 552, 240, true);
                s.WindowCreate(kHeldSlot, 544, 48, 552, 96, 0);
            }
            s.listCursor = s.listTop = 0;
            ListHandle = s.SelWinSetValue(kListSlot, 1, 1, 21, rows, rows, 0);
            // Comes after WindowCreateSelect because BuildBuyList fills the window it finds in
            // slot 3 and would find none before.
            BuildList();
            // Field magic has no held window, so its list skips kListShown and kHeldShown.
            m_resume = field ? kKey : kListShown;
            work.helpRow = -1;
            if (s.WindowEnable(kListSlot, 4, rows)) return true;
            continue;
        }
        case kListShown:
            m_resume = kHeldShown;
            if (s.WindowEnable(kHeldSlot, 2)) return true;
            continue;
        case kHeldShown:
            m_resume = kKey;
            if (ShowHeld()) return true;
            continue;
        case kKey:
            if (Game::AutoInputFlag != 0) {
                Game::CpuAnswerNo = 0;
                // The choice may call for a different payer than the one this list was opened
                // with. If cpuPayIndex was 0 and the choice makes it 1, the computer presses
                // cancel, and the new index stays for the next payment question. It also cancels
                // when the choice is -1.
                s.savedPayIndex = s.cpuPayIndex;
                const int choice = CpuChoice();
                if (s.cpuPayIndex == s.savedPayIndex && choice != -1)
                    Game::GameBehaviour::SetCpuChoice(choice);
                else
                    Game::CpuKeyPush(kCancelButton, kCancelFrames);
            }
            // Switches on the goods help in DrawHook for the time of the key wait; kKeyDone
            // switches it off again.
            work.inputState = Game::MenuWork::kInputOtherList;
            // The wait receives the addresses of the cursor and top row, so these must be fields
            // of the shop, which live on while this coroutine is suspended.
            s.CommandKeyWaitRefs(ListHandle, &s.listCursor, &s.listTop);
            m_resume = kKeyDone;
            return true;
        case kKeyDone: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            m_code = key.code;
            s.listCursor = key.cursor;
            work.inputState = Game::MenuWork::kInputNone;
            if (m_code == kCancelled) {
                // The selection is freed before its window closes, and only on a cancel: a chosen
                // row leaves it in place for the next round.
                Game::GameBehaviour::SelWinFree(ListHandle);
                m_resume = kListClosed;
                if (s.WindowDisable(kListSlot, 0x4004)) return true;
                continue;
            }
            if (m_code != kChosen) {
                m_resume = kKey;
                continue;
            }
            // The check for a wanted customer runs before any price is looked at; its verdict
            // arrives in result, where -1 means caught.
            s.CoWanted(owner);
            m_resume = kWanted;
            return true;
        }
        case kListClosed:
            m_resume = kHeldClosed;
            // The held window was made for battle magic only, so for field magic there is none to
            // close.
            if (s.subCursor != kFieldMagic && s.WindowDisable(kHeldSlot, 0x4004)) return true;
            continue;
        case kHeldClosed:
            m_resume = kLeaveList;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kWanted: {
            if (s.result == -1) {
                m_resume = kCaught;
                // A caught customer leaves without passing kHeldClosed, so the sync has to be
                // stopped here.
                if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
                continue;
            }
            const int rows = s.subCursor == kFieldMagic ? kFieldRows : kBattleRows;
            // Keeps the row inside the filled part of the arrays: with four battle rows, a cursor
            // of 6 becomes 3 and one of -1 becomes 0.
            const auto row = std::size_t(std::clamp(s.listCursor, 0, rows - 1));
            int category = GameWork::kGoodsMagic;
            unsigned int id = s.goodsId[row];
            // Stays 0 for field magic, and also when the customer holds no battle magic; the held
            // price is then 0 as well.
            unsigned int held = 0;
            if (s.subCursor == kAttackMagic) {
                category = GameWork::kGoodsAttackMagic;
                id = unsigned(s.attackId[row]);
                held = s.customerParam->m_atk;
            } else if (s.subCursor == kDefenceMagic) {
                category = GameWork::kGoodsDefenceMagic;
                id = unsigned(s.defenceId[row]);
                held = s.customerParam->m_def;
            }
            // Goods, price and trade-in are stored in the shop because the sale happens in
            // kAnswered, after a return. The amounts that are paid are therefore those the
            // question was based on.
            s.chosenGoods = int(id);
            s.price = goods.GetGoodsPrice(category, int(id), s.payer + 1);
            const int heldPrice = held != 0 ? goods.GetGoodsPrice(category, int(held), 0) : 0;
            s.tradeInValue = MagicTradeIn(category, id, held, heldPrice);
            const bool cash = s.payMoney == &s.customerParam->money;
            const std::int64_t balance = s.payMoney ? *s.payMoney : 0;
            // The needed balance comes from the same function as in BuildBuyList, so a row's
            // colour and this check rest on the same figure.
            const MagicRefusal refusal =
                CheckMagicPurchase(category, id, balance, MagicBalanceNeeded(category, id, s.price, cash, held, heldPrice),
                                   s.customerPlayerParam->n_magic, s.customerPlayerParam->m_magic, s.customerParam->m_atk,
                                   s.customerParam->m_atk_n);
            if (refusal != MagicRefusal::None) {
                // Refusals other than Short share one text. Nothing has been changed by then, so
                // the script simply goes back to the key wait.
                s.ShowCoNpcMsg(owner, refusal == MagicRefusal::Short ? kShort : kFull, 3, -1);
                m_resume = kKey;
                return true;
            }
            // The value decides, not the held magic itself: a trade-in worth 0 gets the plain
            // question.
            if (s.tradeInValue != 0) {
                const char* name = goods.GetGoodsName(category, int(held));
                s.msgStrings[0] = name ? name : "";
                s.msgStrings[1] = std::to_string(s.tradeInValue);
                // The Traditional Chinese question takes the value before the name; an English one
                // standing in for a missing text takes the name first.
                if (CurrentLanguage == kTraditionalChinese &&
                    !ShowsEnglishText(kTradeInQuestion, CurrentLanguage))
                    std::swap(s.msgStrings[0], s.msgStrings[1]);
                s.ShowCoNpcMsg(owner, kTradeInQuestion, 0x43, -1);
            } else {
                s.ShowCoNpcMsg(owner, kPlainQuestion, 0x43, -1);
            }
            m_resume = kAnswered;
            return true;
        }
        // Leave makes the shop's script go on to kGoing, so a caught customer does not see the
        // main menu again.
        case kCaught:
            work.inputState = Game::MenuWork::kInputNone;
            s.dealingEnd = DealingEnd::Leave;
            m_resume = kFinished;
            return false;
        case kAnswered: {
            // Any answer but 0 declines; goods and money are untouched and the list waits for the
            // next key.
            if (s.result != 0) {
                m_resume = kKey;
                continue;
            }
            const auto id = unsigned(s.chosenGoods);
            if (s.subCursor == kFieldMagic) {
                // The list check above keeps the slot index below 16.
                GameWork::PlayerParam& pocket = *s.customerPlayerParam;
                // A full pocket drops out here without a write, so the array cannot be overrun.
                if (pocket.n_magic < kMagicSlots) pocket.magic[pocket.n_magic] = id;
            } else if (s.subCursor == kAttackMagic) {
                BuyAttackMagic(s.customerParam->m_atk, s.customerParam->m_atk_n, id);
            } else {
                s.customerParam->m_def = id;
            }
            // The full price is taken from the chosen account, while the trade-in always goes to
            // the customer's cash. For a price of 3000 and a trade-in of 800, a cash payer is 2200
            // down; with a card, the account loses 3000 and the cash grows by 800.
            if (s.payMoney) Game::AddCapped(*s.payMoney, -std::int64_t(s.price), 9, 1);
            if (s.subCursor != kFieldMagic && s.tradeInValue != 0) Game::AddCapped(s.customerParam->money, s.tradeInValue, 9, 1);
            QXFramework::PlaySE(kSaleSE);
            s.DispPayMoney(owner);
            if (s.subCursor == kFieldMagic) GameWork::Goods::GetInstance().SortMagic(acting);
            // Goods and money have to be settled before this, since the new list is coloured by
            // the new balance and the newly held magic.
            BuildList();
            if (auto window = GetSelectWindow(kListSlot)) {
                // Puts the cursor and the top row back where they were after the rebuild, so the
                // customer can go on buying from the same place.
                window->MakeChoice(s.listCursor, s.subCursor == kFieldMagic ? kFieldRows : kBattleRows, s.listTop);
                window->SetChoiceActive(true);
            }
            m_resume = kKey;
            // The held battle magic has just been replaced, so its window is written again before
            // the next key.
            if (s.subCursor != kFieldMagic && ShowHeld()) return true;
            continue;
        }
        case kLeaveList:
            // The reverse of kMoved: the prop is sent away and the pose returns to 0 before the
            // keeper walks back. DrawHook hides the prop when its last sequence is over.
            s.SetPropAnime(owner, ShopMagic::kPropAway);
            ShopNpcPose = 0;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kLeaveMoved;
            return true;
        case kLeaveMoved:
            m_resume = kLeaveClosed;
            if (s.MessageWindowClose(false)) return true;
            continue;
        case kLeaveClosed:
            // Leaving a list returns to the panel with the three kinds of magic and keeps
            // subCursor, so the cursor stands on the kind just visited. The main menu is reached
            // only by cancelling that panel.
            m_resume = kPanel;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Shop
