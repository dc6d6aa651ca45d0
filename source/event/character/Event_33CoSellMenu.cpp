/*
 * Runs the sell part of the peddler's trade as a resumable state machine: operator() enters at the
 * step in m_resume, goes on until something has to wait, and returns true for a wait or false at
 * the end. A choice on the panel leads through HasGoods to a list, and a decided row passes
 * through Decided, for some treasures through OpenQuantity, and then through a question to Sold.
 * The list's cursor, scroll, price and quantity live in the event, so the steps share them with
 * the event's list code. m_phase is the progress of opening or closing the list and must be 0 when
 * either begins.
 */
#include "event/character/Event_33CoSellMenu.h"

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
#include "shop/base/SellRows.h"
#include "shop/rules/ShopRules.h"

#include <algorithm>
#include <string>

namespace Event {

namespace Event_33CoSellMenuLocal {

// The values of m_resume. A step that starts a wait names its successor first, and that successor
// reads the result: kWait starts the key wait, kChosen reads its key.
enum Step : int {
    kPanel = 0,
    kPanelChosen,
    kBackToMenu,
    kNothingSaid,
    kOpen,
    kWait,
    kChosen,
    kQuantityOpen,
    kQuantityShown,
    kQuantityChosen,
    kQuantityClosed,
    kPrice,
    kPriceAsked,
    kSaleAsked,
    kClose,
    kClosed,
};

// These equal the stop numbers that the panel cursor leaves in sellChoice, where -1 is a cancel.
// kTreasures can be reached only with four stops.
enum SellKind : int { kItems = 0, kMagic = 1, kEquipment = 2, kTreasures = 3 };

constexpr int kGiveUpSE = 58;
constexpr TextID kNothingToSell = 2066;
constexpr TextID kWhatToSell = 2067;
constexpr TextID kSureToSell = 2065;
constexpr TextID kHowMany = 2069;
constexpr TextID kHowMuch = 2068;
constexpr TextID kQuantityRow = 2076;
constexpr int kSays = 1;
// Used for the two lines whose answer is read with GetWaitValue afterwards; kSays is for lines
// that expect none.
constexpr int kAsks = 65;
constexpr int kSpoken = 3;

// The panel row of the sell menu: items, magic, equipment at -60, 0, 60, treasures at 120.
constexpr std::int16_t kStop0 = -60, kStop1 = 0, kStop2 = 60, kStop3 = 120;
// The main menu's panels again: Buy, Sell, Rob and Leave.
constexpr std::int16_t kBuyPanel = 1, kSellPanel = 2, kRobPanel = 3, kLeavePanel = 4;

// Rows in a full page of the list. Sold compares the remaining rows with it to choose the visible
// row count, with the smaller page for equipment.
constexpr int kPageRows = 8;
constexpr int kArmsPageRows = 5;

// The quantity window (slot 2): beside the list's cursor row, one number shown at a time.
constexpr int kQuantitySlot = 2;
constexpr int kQuantityX = 544;
// Equals the row height and the top edge of the trade list, which lets OpenQuantity compute the
// window's y from the cursor alone.
constexpr int kRowHeight = 48;
constexpr unsigned kQuantityWidth = 120, kQuantityHeight = 96;
constexpr int kQuantityOpenMode = 1;
constexpr int kQuantityCloseMode = 0x4001;
constexpr int kQuantityListWidth = 5;

Event_33::TradeList ListOf(int kind) {
    switch (kind) {
    case kMagic: return Event_33::TradeList::SellMagic;
    case kEquipment: return Event_33::TradeList::SellArms;
    case kTreasures: return Event_33::TradeList::SellTreasures;
    default: return Event_33::TradeList::SellItems;
    }
}

} // namespace Event_33CoSellMenuLocal

// Decides before a list is opened whether it would have anything to offer, so that an empty choice
// gets a spoken line in place of an empty window.
bool Event_33::CoSellMenu::HasGoods() const {
    using namespace Event_33CoSellMenuLocal;
    const GameWork::PlayerParam* player = m_event.playerParam;
    if (!player) return false;
    switch (m_event.sellChoice) {
    case kItems: return player->n_item > 0;
    case kMagic: return player->n_magic > 0;
    // SetArmsList builds its rows from the same function, so this answer and the list agree on
    // what can be sold.
    case kEquipment: return !Shop::SellableArms(*m_event.playerParam).empty();
    case kTreasures:
        // The array has one word per treasure id whether or not the treasure is held, so the
        // counts inside the words have to be looked at.
        return std::any_of(player->trs.begin(), player->trs.end(),
                           [](unsigned int word) { return PeddlerTreasureCount(word) != 0; });
    default: return false;
    }
}

// The loop lets steps that need no wait run on within one call. Most steps set m_resume before a
// call that may wait; kOpen and kClose leave it alone until their helper returns false, because
// that helper is called again with the same m_phase.
bool Event_33::CoSellMenu::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_33CoSellMenuLocal;
    Event_33& e = m_event;
    for (;;) {
        switch (m_resume) {
        case kPanel: {
            // A computer player goes for its treasures or cancels.
            Game::CpuAnswerNo = e.CpuWantsToSell(false) ? kTreasures : -1;
            // Treasures are sold only on the flea market: elsewhere panel 4 is hidden and the
            // cursor gets three stops, so the fourth position passed below is not used.
            const bool flea = e.marketMode == 1;
            e.ShowPanels(0, 3, true);
            e.ShowPanels(4, 4, flea);
            e.selCsr(e.sellChoice, flea ? 4 : 3, kStop0, kStop1, kStop2, kStop3, self, true);
            m_resume = kPanelChosen;
            return true;
        }
        case kPanelChosen:
            if (e.sellChoice == -1) {
                // The main menu's row comes back before this coroutine ends. Collapse 0 slides the
                // sell panels together first, and the 0 among the sequences leaves panel 3 out,
                // with Leave on the last slot.
                e.setPanel(0, kBuyPanel, kSellPanel, kRobPanel, 0, kLeavePanel, self);
                m_resume = kBackToMenu;
                return true;
            }
            if (e.sellChoice < kItems || e.sellChoice > kTreasures) {
                m_resume = kPanel;
                continue;
            }
            e.ShowPanels(0, 4, false);
            e.PeddlerPlate();
            e.DispChara(0, 1);
            if (!HasGoods()) {
                m_resume = kNothingSaid;
                if (e.MsgWait(kNothingToSell, kSays, kSpoken)) return true;
                continue;
            }
            // The list kind is fixed here for all later steps, and the phase goes back to 0
            // because an earlier closing has left it at its final value.
            m_list = ListOf(e.sellChoice);
            m_phase = 0;
            m_resume = kOpen;
            if (e.MsgWait(kWhatToSell, kSays, kSpoken)) return true;
            continue;
        case kBackToMenu:
            m_resume = kFinished;
            return false;
        case kNothingSaid:
            e.DispChara(0, 0);
            e.msgClose(self);
            m_resume = kPanel;
            return true;
        case kOpen:
            if (e.OpenTradeList(self, m_list, m_phase)) return true;
            m_resume = kWait;
            continue;
        case kWait:
            // Asked again before each key wait, so a computer player sells treasure after treasure
            // until it wants to sell no more, then closes the list. With true the call also sets
            // its next row. For a human player it returns true and changes nothing.
            if (m_list == TradeList::SellTreasures && !e.CpuWantsToSell(true)) {
                QXFramework::PlaySE(kGiveUpSE);
                m_phase = 0;
                m_resume = kClose;
                continue;
            }
            m_resume = kChosen;
            // The key wait gets the addresses of the event's cursor and scroll, so Decided and
            // Sold find the chosen row there.
            e.CommandKeyWaitRefs(e.sellListValue, &e.listCursor, &e.listScroll);
            return true;
        case kChosen: {
            const Game::KeyWaitRecord key = Game::GetKeyWaitResult();
            if (key.code == Game::KeyWaitCode::kCancelled) {
                m_phase = 0;
                m_resume = kClose;
                continue;
            }
            // The equipment list takes any other key as a decision; the others wait again.
            if (m_list != TradeList::SellArms && key.code != Game::KeyWaitCode::kDecided) {
                m_resume = kWait;
                continue;
            }
            if (Decided(self)) return true;
            continue;
        }
        case kQuantityOpen:
            if (OpenQuantity()) return true;
            continue;
        case kQuantityShown:
            e.quantityValue = e.SelWinSetValue(kQuantitySlot, 1, 1, kQuantityListWidth, 1,
                                               PeddlerTreasureCount(std::uint16_t(e.treasureWord)), 0);
            e.quantityCursor = 0;
            e.quantityScroll = 0;
            // A computer player sells its whole stock of the treasure: with 3 held the choice is
            // row 2, which becomes a quantity of 3 once the window is closed.
            if (e.ActingIsComputer())
                Game::GameBehaviour::SetCpuChoice(PeddlerTreasureCount(std::uint16_t(e.treasureWord)) - 1);
            m_resume = kQuantityChosen;
            e.CommandKeyWaitRefs(e.quantityValue, &e.quantityCursor, &e.quantityScroll);
            return true;
        case kQuantityChosen:
            // The key is kept in m_code because closing the window may wait, and the next step
            // still has to tell a cancel from a decision.
            m_code = Game::GetKeyWaitResult().code;
            m_resume = kQuantityClosed;
            if (e.WindowDisable(kQuantitySlot, kQuantityCloseMode)) return true;
            continue;
        case kQuantityClosed:
            // Undoes the PushFocus of OpenQuantity. It comes before the test for a cancel, so the
            // focus returns to the list either way.
            e.PopFocus();
            if (m_code == Game::KeyWaitCode::kCancelled) {
                m_resume = kWait;
                continue;
            }
            // The rows count from 0 and the quantities from 1: cursor 0 sells one piece, cursor 4
            // sells five.
            e.saleQuantity = static_cast<std::int16_t>(e.quantityCursor + 1);
            m_resume = kPrice;
            continue;
        case kPrice: {
            // The treasure's price for the quantity; a computer player takes it.
            const int t = e.listCursor;
            // Stored in the event because the amount named in the question is the amount Sold pays
            // out. The row serves as the treasure id.
            e.price = PeddlerTreasureSalePrice(std::uint16_t(e.treasureWord), e.saleQuantity,
                                               GameWork::Goods::GetInstance().TreasurePrice(t));
            e.DispChara(0, 1);
            if (e.ActingIsComputer()) Game::CpuAnswerNo = 0;
            e.SetTextArgs({QXFramework::String_Arg::FromNumber(e.price)});
            m_resume = kPriceAsked;
            if (e.MsgWait(kHowMuch, kAsks, kSpoken)) return true;
            continue;
        }
        case kPriceAsked:
        case kSaleAsked:
            // An answer of 0 is a yes. Any other value returns to the list with nothing sold.
            if (e.GetWaitValue() != 0) {
                m_resume = kWait;
                continue;
            }
            // False means that the list has run out, so it is closed and the panel shown again;
            // otherwise the player may go on selling from the rebuilt list.
            if (!Sold()) {
                m_phase = 0;
                m_resume = kClose;
                continue;
            }
            m_resume = kWait;
            continue;
        case kClose:
            if (e.CloseTradeList(self, m_phase)) return true;
            m_resume = kPanel;
            continue;
        default:
            return false;
        }
    }
}

// Sets m_resume on each path and returns true only if a spoken line has to be waited for; false
// lets operator() go straight on to the step chosen here.
bool Event_33::CoSellMenu::Decided(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_33CoSellMenuLocal;
    Event_33& e = m_event;
    const int rows = e.TradeListRows(m_list);
    if (e.listCursor < 0 || e.listCursor >= rows || !e.playerParam) {
        m_resume = kWait;
        return false;
    }
    const auto row = std::size_t(e.listCursor);
    if (m_list == TradeList::SellItems) {
        e.selectedGoods = static_cast<std::int16_t>(e.playerParam->item[row]);
        // Goods that may not be sold are passed over without a word, and the list waits for
        // another key.
        if (GameWork::Goods::GetInstance().IsExcludedGoods(e.selectedGoods) != 0) {
            m_resume = kWait;
            return false;
        }
    }
    if (m_list != TradeList::SellTreasures) {
        e.DispChara(0, 1);
        m_resume = kSaleAsked;
        return e.MsgWait(kSureToSell, kAsks, kSpoken);
    }
    // The word is held in a signed 16-bit field, so its readers cast it back to std::uint16_t:
    // 0x8001 is stored as -32767 and reads as 0x8001 again, without sign extension.
    e.treasureWord = static_cast<std::int16_t>(e.playerParam->trs[row]);
    const int count = PeddlerTreasureCount(std::uint16_t(e.treasureWord));
    if (count == 0) {
        m_resume = kWait;
        return false;
    }
    // With a single piece there is nothing to choose, so the quantity window is skipped and the
    // price follows at once.
    if (count < 2) {
        e.saleQuantity = 1;
        m_resume = kPrice;
        return false;
    }
    e.DispChara(0, 1);
    m_resume = kQuantityOpen;
    return e.MsgWait(kHowMany, kSays, kSpoken);
}

bool Event_33::CoSellMenu::OpenQuantity() {
    using namespace Event_33CoSellMenuLocal;
    Event_33& e = m_event;
    e.DispChara(e.currentPose, 0);
    const int count = PeddlerTreasureCount(std::uint16_t(e.treasureWord));
    // The height follows the row as seen on screen, not its index: cursor 10 with scroll 8 gives
    // 48 * (10 - 8 + 1) = 144, the third visible row.
    e.WindowCreateSelect(kQuantitySlot, kQuantityX, kRowHeight * (e.listCursor - e.listScroll + 1), kQuantityWidth,
                         kQuantityHeight, true);
    if (auto window = e.GetSelectWindow(kQuantitySlot)) {
        window->DisablePaging();
        window->HideScrollArrows();
        window->SetPageStep10();
        std::vector<QXFramework::SelectItem> numbers;
        // Row n - 1 shows the number n, which the later cursor + 1 relies on.
        for (int n = 1; n <= count; ++n)
            numbers.emplace_back(GetText(kQuantityRow), std::vector<QXFramework::String_Arg>{QXFramework::String_Arg::FromNumber(n)}, 0);
        window->SetItems(numbers);
    }
    e.PushFocus();
    e.SetFocus(kQuantitySlot);
    m_resume = kQuantityShown;
    return e.WindowEnable(kQuantitySlot, kQuantityOpenMode, 1);
}

// Expects a cursor that Decided has checked. Each case pays before it clears the slot, because the
// price is looked up from what the slot holds.
bool Event_33::CoSellMenu::Sold() {
    using namespace Event_33CoSellMenuLocal;
    Event_33& e = m_event;
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    GameWork::PlayerParam& player = *e.playerParam;
    const int acting = GameWork::World().currentPlayer;
    const auto row = std::size_t(e.listCursor);
    int rows = 0;
    int page = kPageRows;
    switch (m_list) {
    case TradeList::SellItems:
        e.ReceiveMoney(Shop::SalePrice(goods.GetGoodsPrice(GameWork::kGoodsItem, static_cast<int>(player.item[row]), 0)));
        player.item[row] = 0;
        goods.SortItems(acting);
        // Read after the sort, since nothing here lowers n_item itself. Magic is handled in the
        // same way.
        rows = static_cast<int>(player.n_item);
        break;
    case TradeList::SellMagic:
        e.ReceiveMoney(Shop::SalePrice(goods.GetGoodsPrice(GameWork::kGoodsMagic, static_cast<int>(player.magic[row]), 0)));
        player.magic[row] = 0;
        goods.SortMagic(acting);
        rows = static_cast<int>(player.n_magic);
        break;
    case TradeList::SellArms:
        // A row without a slot sells nothing; the result then only says whether the list still has
        // rows.
        if (row >= std::size_t(e.armsCount) || !e.armsSlot[row]) return e.armsCount > 0;
        e.ReceiveMoney(e.armsPrice[row]);
        *e.armsSlot[row] = 0;
        // Attack magic has a number of uses beside its slot, and both are cleared before the
        // fighter's values are calculated anew.
        if (e.listCursor == e.attackMagicRow) e.param->m_atk_n = 0;
        Game::CalcFighterParam(acting);
        // armsCount still counts the sold piece here; SetArmsList renews it when the list is
        // rebuilt.
        rows = e.armsCount - 1;
        page = kArmsPageRows;
        break;
    case TradeList::SellTreasures: {
        e.ReceiveMoney(e.price);
        Game::AddTreasure(acting, e.listCursor, -e.saleQuantity);
        Game::CalcFighterParam(acting);
        const bool left = std::any_of(player.trs.begin(), player.trs.end(),
                                      [](unsigned int word) { return PeddlerTreasureCount(word) != 0; });
        if (!left) return false;
        // The treasure list keeps a row for each id even at count 0, so the cursor and scroll stay
        // where they are.
        e.RebuildTradeList(m_list, kPageRows);
        return true;
    }
    default:
        return false;
    }
    if (rows == 0) return false;
    // The cursor moves up from the old last row; the top row keeps a full page shown (the list's
    // scroll works in pages of eight rows).
    const ListPlace place = PeddlerListAfterSale(e.listCursor, e.listScroll, rows, kPageRows);
    e.listCursor = place.cursor;
    e.listScroll = place.top;
    // 0 is passed when the rows no longer fill a page, as when the list opens: one of five pieces
    // of equipment sold leaves 4 < 5, so 0; nine items less one leave 8, so 8.
    e.RebuildTradeList(m_list, rows < page ? 0 : page);
    return true;
}

} // namespace Event
