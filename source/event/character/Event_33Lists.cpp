// The peddler's trading lists: their rows, their opening and closing beside the merchant, the
// computer player's wishes to buy and to sell, and the description callbacks of window 5.
#include "event/character/Event_33.h"

#include "event/character/PeddlerRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/rules/Money.h"
#include "game/rules/VillageTexts.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "shop/base/SellRows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Event {

namespace Event_33ListsLocal {

using QXFramework::String_Arg;

constexpr TextID kRowFormat = 2053;
// Takes the id, the name and the count, in that order; the text for a treasure not held takes the
// id alone.
constexpr TextID kTreasureHeld = 2073;
constexpr TextID kTreasureNotHeld = 2072;
constexpr int kMessageSlot = 0;
constexpr int kShadyParcel = 64;

// Window 5, in pixels: y and the row height; x and width by language, for the treasure sale list
// and for the others; the equipment list is as high as its rows.
constexpr int kListY = 48;
constexpr int kRowHeight = 48;
// One row height of surround and eight rows: 48 + 8 * 48 = 432.
constexpr unsigned kListHeight = 432;
struct Geometry {
    int x;
    unsigned width;
};
// Indexed by the language group from GeometryOf, not by CurrentLanguage itself.
constexpr std::array<Geometry, 3> kListGeometry{{{544, 552}, {544, 720}, {568, 648}}};
constexpr std::array<Geometry, 3> kTreasureGeometry{{{664, 432}, {544, 720}, {664, 528}}};
constexpr int kPageRows = 8;
constexpr int kArmsPageRows = 5;
constexpr int kListWidth = 21;
constexpr int kTreasureListWidth = 16;
constexpr int kOpenMode = 4;
constexpr int kCloseMode = 0x4004;
// Frames to let pass after the merchant has stopped, both on opening and on closing.
constexpr int kAfterSlideFrames = 2;

// Icon offsets of the rows: the flea market's and the treasure sale list's marks stand apart.
constexpr std::array<int, 2> kPlainOffset{0, 0};
constexpr std::array<int, 2> kFleaOffset{2, 2};
constexpr std::array<int, 2> kTreasureOffset{76, 2};
constexpr int kFirstTreasureIcon = 50;
// Stands for no icon. PeddlerTreasureSaleIcon may return a negative number, which is turned into
// this value before the row is made.
constexpr unsigned kNoIcon = ~0u;

// Folds the languages into three groups: 0 and below use the first entry, 1 the second, 2 to 4 the
// third, and anything above 4 the second again, so the index stays within the tables.
const Geometry& GeometryOf(Event_33::TradeList list) {
    const std::size_t language = CurrentLanguage <= 0 ? 0 : CurrentLanguage == 1 ? 1 : CurrentLanguage <= 4 ? 2 : 1;
    return list == Event_33::TradeList::SellTreasures ? kTreasureGeometry[language] : kListGeometry[language];
}

GameWork::Goods& Goods() {
    return GameWork::Goods::GetInstance();
}

int CurrentPlayer() {
    return GameWork::World().currentPlayer;
}

// An id outside the table gives 0, which ShowListHelp takes as no text. The wide signed parameter
// lets negative ids and unsigned ones be tested without wrapping.
template <class Table> TextID DescriptionOf(const Table& table, long long id) {
    return id >= 0 && static_cast<std::size_t>(id) < table.size() ? table[static_cast<std::size_t>(id)].description : 0;
}

} // namespace Event_33ListsLocal

// ---- The computer player's wishes ----

bool Event_33::CpuWantsToBuy(bool choose) {
    // True here means that the trade may go on, so a human player passes without a decision being
    // made for them. A choice is set only for a computer player, and only when choose is true.
    if (!ActingIsComputer() || !param) return true;
    GameWork::Goods& goods = Event_33ListsLocal::Goods();
    int row = -1;
    if (marketMode == 1) {
        std::vector<FleaWish> wishes;
        // One wish is made per row of the flea list, in the same order and under the same two
        // limits as in SetFleaList, so the row found below is also the window's row.
        for (int k = 0; k < goodsCount && k < static_cast<int>(fleaGoods.size()); ++k) {
            const int id = fleaGoods[std::size_t(k)];
            // An id outside the player's treasure array counts as none held.
            const int held = id >= 0 && id < static_cast<int>(playerParam->trs.size())
                                 ? PeddlerTreasureCount(playerParam->trs[std::size_t(id)])
                                 : 0;
            wishes.push_back({goods.TreasurePrice(id), goods.TreasureCategory(id), held});
        }
        row = PeddlerCpuFleaRow(wishes, param->money);
    } else {
        // Parallel to kPeddlerRareItems, whose order is also that of the rows in SetItemList.
        std::array<int, kPeddlerRareItems.size()> prices{};
        for (std::size_t k = 0; k < prices.size(); ++k)
            prices[k] = goods.GetGoodsPrice(GameWork::kGoodsItem, kPeddlerRareItems[k], 0);
        row = PeddlerCpuRareRow(kPeddlerRareItems, prices, playerParam->item, playerParam->n_item,
                                playerParam->m_item, param->money);
    }
    // A negative row means that the computer player wants nothing on offer.
    if (row < 0) return false;
    if (choose) Game::GameBehaviour::SetCpuChoice(row);
    return true;
}

bool Event_33::CpuWantsToSell(bool choose) {
    // As with buying, a human player gets true at once. Callers use false to send a computer
    // player away from the sell list.
    if (!ActingIsComputer()) return true;
    // Treasures are the one kind a computer player sells, and they are bought only on the flea
    // market.
    if (marketMode != 1) return false;
    std::array<int, GameWork::kTreasureCount> categories{};
    for (int id = 0; id < GameWork::kTreasureCount; ++id)
        categories[std::size_t(id)] = Event_33ListsLocal::Goods().TreasureCategory(id);
    // The id can be used as the row choice because SetTreasureList makes one row per id, starting
    // from 0.
    const int id = PeddlerCpuSaleTreasure(playerParam->trs, categories);
    if (id < 0) return false;
    if (choose) Game::GameBehaviour::SetCpuChoice(id);
    return true;
}

// ---- Rows ----

void Event_33::PutRowsInWindow() {
    // Without a window the rows still remain in listRows and listItems. OpenTradeList therefore
    // creates the window before it builds the list for display.
    if (auto window = GetSelectWindow(kListSlot)) {
        window->SetRows(listRows);
        window->SetItems(listItems);
    }
}

void Event_33::SetItemList(bool buy) {
    using namespace Event_33ListsLocal;
    // The sale rows come from the player's own items. With no player record they stay empty, which
    // also clears whatever list was there before.
    if (!buy) {
        Shop::SellRows rows;
        if (playerParam) Shop::FillItemSellRows(rows, kRowFormat, playerParam->item, playerParam->n_item);
        listRows = std::move(rows.rows);
        listItems = std::move(rows.items);
    } else {
        listRows.clear();
        listItems.clear();
        GameWork::Goods& goods = Goods();
        for (const std::int16_t id : kPeddlerRareItems) {
            const int price = goods.GetGoodsPrice(GameWork::kGoodsItem, id, 0);
            const char* name = goods.GetGoodsName(GameWork::kGoodsItem, id);
            listRows.emplace_back(kPlainOffset, static_cast<unsigned>(goods.GetGoodsIcon(GameWork::kGoodsItem, id)));
            // The last value marks a price the player can't pay: with 499 in hand a price of 500
            // gives 1, while 500 in hand gives 0. A null name becomes an empty string, as
            // String_Arg would otherwise be built from a null pointer.
            listItems.emplace_back(GetText(kRowFormat),
                                   std::vector<String_Arg>{String_Arg(name ? name : ""), String_Arg::FromNumber(price)},
                                   param && price > param->money ? 1 : 0);
        }
    }
    PutRowsInWindow();
}

void Event_33::SetMagicList() {
    using namespace Event_33ListsLocal;
    Shop::SellRows rows;
    if (playerParam) Shop::FillMagicSellRows(rows, kRowFormat, playerParam->magic, playerParam->n_magic);
    listRows = std::move(rows.rows);
    listItems = std::move(rows.items);
    PutRowsInWindow();
}

void Event_33::SetFleaList() {
    using namespace Event_33ListsLocal;
    listRows.clear();
    listItems.clear();
    GameWork::Goods& goods = Goods();
    // goodsCount says how many offers there are, and the array's size caps it.
    for (int k = 0; k < goodsCount && k < static_cast<int>(fleaGoods.size()); ++k) {
        const int id = fleaGoods[std::size_t(k)];
        const int price = goods.TreasurePrice(id);
        const char* name = goods.GetGoodsName(GameWork::kGoodsTreasure, id);
        // The icons of the treasure categories follow one another from 50, so category 3 shows
        // icon 53.
        listRows.emplace_back(kFleaOffset, static_cast<unsigned>(kFirstTreasureIcon + goods.TreasureCategory(id)));
        listItems.emplace_back(GetText(kRowFormat),
                               std::vector<String_Arg>{String_Arg(name ? name : ""), String_Arg::FromNumber(price)},
                               param && price > param->money ? 1 : 0);
    }
    PutRowsInWindow();
}

// Fills the window's rows and the tables that Sold reads, all from the same vector, so that one
// index fits them all. It has to run again after each sale, because the rows below the sold one
// move up.
void Event_33::SetArmsList() {
    using namespace Event_33ListsLocal;
    armsCount = 0;
    // -1 matches no row, so a sale doesn't touch the attack magic's count when none is listed.
    attackMagicRow = -1;
    armsSlot.fill(nullptr);
    armsPrice.fill(0);
    std::vector<Shop::SellableArm> arms;
    if (playerParam) arms = Shop::SellableArms(*playerParam);
    for (const Shop::SellableArm& arm : arms) {
        const auto row = static_cast<std::size_t>(armsCount);
        // A pointer to the field that holds the piece, through which Sold empties it whatever its
        // kind.
        armsSlot[row] = arm.slot;
        armsPrice[row] = arm.price;
        if (arm.category == GameWork::kGoodsAttackMagic) attackMagicRow = armsCount;
        ++armsCount;
    }
    Shop::SellRows rows;
    Shop::FillArmsSellRows(rows, kRowFormat, arms);
    listRows = std::move(rows.rows);
    listItems = std::move(rows.items);
    PutRowsInWindow();
}

void Event_33::SetTreasureList() {
    using namespace Event_33ListsLocal;
    listRows.clear();
    listItems.clear();
    GameWork::Goods& goods = Goods();
    // Treasures not held get a row too. That keeps the row equal to the id, on which the sale, its
    // price and the computer player's choice depend.
    for (int id = 0; id < GameWork::kTreasureCount; ++id) {
        const unsigned int word = playerParam ? playerParam->trs[std::size_t(id)] : 0u;
        const int count = PeddlerTreasureCount(word);
        const int icon = PeddlerTreasureSaleIcon(word, goods.TreasureCategory(id));
        listRows.emplace_back(kTreasureOffset, icon < 0 ? kNoIcon : static_cast<unsigned>(icon));
        if (count == 0) {
            listItems.emplace_back(GetText(kTreasureNotHeld), std::vector<String_Arg>{String_Arg::FromNumber(id)}, 0);
        } else {
            const char* name = goods.GetGoodsName(GameWork::kGoodsTreasure, id);
            listItems.emplace_back(GetText(kTreasureHeld),
                                   std::vector<String_Arg>{String_Arg::FromNumber(id), String_Arg(name ? name : ""),
                                                           String_Arg::FromNumber(count)},
                                   0);
        }
    }
    PutRowsInWindow();
}

void Event_33::BuildTradeList(TradeList list) {
    switch (list) {
    case TradeList::RareItems: SetItemList(true); break;
    case TradeList::Flea: SetFleaList(); break;
    case TradeList::SellItems: SetItemList(false); break;
    case TradeList::SellMagic: SetMagicList(); break;
    case TradeList::SellArms: SetArmsList(); break;
    case TradeList::SellTreasures: SetTreasureList(); break;
    }
}

// The number of rows the cursor may stand on; Decided refuses a cursor beyond it.
int Event_33::TradeListRows(TradeList list) const {
    switch (list) {
    case TradeList::RareItems: return static_cast<int>(kPeddlerRareItems.size());
    case TradeList::Flea: return goodsCount;
    case TradeList::SellItems: return playerParam ? static_cast<int>(playerParam->n_item) : 0;
    case TradeList::SellMagic: return playerParam ? static_cast<int>(playerParam->n_magic) : 0;
    // Valid only after SetArmsList has run. The other sale counts come straight from the player
    // record or from a constant.
    case TradeList::SellArms: return armsCount;
    case TradeList::SellTreasures: return GameWork::kTreasureCount;
    }
    return 0;
}

// ---- Opening and closing ----

bool Event_33::OpenTradeList(const QXFramework::Behaviour::Ptr& self, TradeList list, int& phase) {
    using namespace Event_33ListsLocal;
    // The caller owns phase, starts it at 0 and calls again while the result is true. Phase 5 is
    // the finished state, in which further calls do nothing and return false.
    for (;;) {
        switch (phase) {
        case 0:
            // The hooks stay off while the merchant slides and the gamepad sync starts; phase 3
            // turns them on again before the window is made.
            HooksOff(self);
            DispChara(0, 0);
            phase = 1;
            continue;
        case 1:
            // Called anew each time with the phase unchanged, until the slide reports that it is
            // over.
            if (SlideMerchant(kAsideX)) return true;
            frameCounter = 0;
            phase = 2;
            continue;
        case 2:
            if (frameCounter++ < kAfterSlideFrames) return true;
            // Set before Start, so that after a wait the next call goes on with the window and
            // doesn't start the sync a second time.
            phase = 3;
            if (net::SyncGamepadInstance().Start(net::AsOnline(self), GameWork::ResolveCharacterIndex(CurrentPlayer(), false),
                                                 false))
                return true;
            continue;
        case 3: {
            HooksOn(self);
            // The equipment has to be counted before the window exists, since its height and
            // visible rows depend on the count. BuildTradeList fills the list once more when the
            // window can take the rows.
            if (list == TradeList::SellArms) SetArmsList();
            const int rows = TradeListRows(list);
            const Geometry& g = GeometryOf(list);
            // Three pieces of equipment give 48 + 48 * 3 = 192; the other lists have the fixed
            // height of eight rows.
            const unsigned height = list == TradeList::SellArms ? unsigned(kRowHeight + kRowHeight * rows) : kListHeight;
            WindowCreateSelect(kListSlot, g.x, kListY, g.width, height, true);
            // The window opens with its cursor on the first row; the key wait reports it from there.
            listCursor = 0;
            listScroll = 0;
            BuildTradeList(list);
            // 0 stays for lists shorter than a page and for the two buying lists. Treasures take
            // the full eight without a test because their row count is constant.
            int shown = 0;
            if (list == TradeList::SellTreasures) shown = kPageRows;
            else if (list == TradeList::SellArms) shown = rows >= kArmsPageRows ? kArmsPageRows : 0;
            else if (list == TradeList::SellItems || list == TradeList::SellMagic) shown = rows >= kPageRows ? kPageRows : 0;
            phase = 4;
            if (WindowEnable(kListSlot, kOpenMode, shown)) return true;
            continue;
        }
        case 4: {
            // The callbacks keep this pointer, so the event must outlive their use by the window.
            // They take the row from listCursor, not from a parameter.
            Event_33* const event = this;
            switch (list) {
            case TradeList::RareItems:
                WindowSetFunc(kListSlot, [event](QXFramework::Behaviour::Ptr behaviour) { event->OnCursorWareItem(behaviour); }, 0);
                break;
            case TradeList::Flea:
                WindowSetFunc(kListSlot, [event](QXFramework::Behaviour::Ptr behaviour) { event->OnCursorFleaTreasure(behaviour); }, 0);
                break;
            case TradeList::SellItems:
                WindowSetFunc(kListSlot, [event](QXFramework::Behaviour::Ptr behaviour) { event->OnCursorSellItem(behaviour); }, 0);
                break;
            case TradeList::SellMagic:
                WindowSetFunc(kListSlot, [event](QXFramework::Behaviour::Ptr behaviour) { event->OnCursorSellMagic(behaviour); }, 0);
                break;
            case TradeList::SellTreasures:
                WindowSetFunc(kListSlot, [event](QXFramework::Behaviour::Ptr behaviour) { event->OnCursorSellTreasure(behaviour); }, 0);
                break;
            // Equipment gets no callback and so no description, which is why RebuildTradeList
            // tests for one first.
            case TradeList::SellArms:
                break;
            }
            const int rows = TradeListRows(list);
            const bool treasures = list == TradeList::SellTreasures;
            // Equipment is treated as a single page of all its rows, to match a window that is as
            // high as its list.
            const int page = list == TradeList::SellArms ? rows : kPageRows;
            const int value = SelWinSetValue(kListSlot, 1, 1, treasures ? kTreasureListWidth : kListWidth, page, rows, 0);
            // Buying and selling keep their window values in separate fields, and the sell menu's
            // key wait takes sellListValue.
            if (list == TradeList::RareItems || list == TradeList::Flea)
                listWindowValue = static_cast<std::int16_t>(value);
            else
                sellListValue = value;
            listScroll = 0;
            phase = 5;
            return false;
        }
        default:
            return false;
        }
    }
}

bool Event_33::CloseTradeList(const QXFramework::Behaviour::Ptr& self, int& phase) {
    using namespace Event_33ListsLocal;
    // Undoes the opening in reverse: window, gamepad sync, then the merchant's place. The caller's
    // phase must be 0 at the start, and phase 5 again means finished.
    for (;;) {
        switch (phase) {
        case 0:
            // The phase moves on before the call that may wait, so the window is not disabled
            // twice.
            phase = 1;
            if (WindowDisable(kListSlot, kCloseMode)) return true;
            continue;
        case 1:
            HooksOff(self);
            phase = 2;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        case 2:
            DispChara(0, 0);
            phase = 3;
            continue;
        case 3:
            if (SlideMerchant(kHomeX)) return true;
            frameCounter = 0;
            phase = 4;
            continue;
        case 4:
            if (frameCounter++ < kAfterSlideFrames) return true;
            HooksOn(self);
            // Closing the message takes a wait of its own: this call returns true, and the next
            // one finds phase 5 and ends.
            msgClose(self);
            phase = 5;
            return true;
        default:
            return false;
        }
    }
}

void Event_33::RebuildTradeList(TradeList list, int visibleRows) {
    // The caller sets listCursor and listScroll for the new row count beforehand; both are handed
    // to the window right after the rows have been replaced.
    BuildTradeList(list);
    if (auto window = GetSelectWindow(kListSlot)) {
        window->MakeChoice(listCursor, visibleRows, listScroll);
        window->SetChoiceActive(true);
        // The row under the cursor may hold other goods now: its description is written again.
        if (window->callback) window->flags |= 2;
    }
}

// ---- Small pieces of the lists' scenes ----

void Event_33::ReceiveMoney(int amount) {
    // Receiving is a payment of a negative amount: 300 received is -300 paid.
    PayCharacter(-amount);
}

// ---- Descriptions ----

void Event_33::ShowListHelp(int mode, int row, TextID text, const std::vector<QXFramework::String_Arg>& args) {
    using namespace Event_33ListsLocal;
    // Cleared before the text is looked at, so a row without a description leaves the message
    // window empty and doesn't keep the words of the row before.
    WindowClear(kMessageSlot);
    std::string shown;
    if (text != 0) {
        shown = GetText(text);
        if (auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(kMessageSlot))) {
            // Written by the window itself: the list's key wait stays on top of the script.
            message->hold = false;
            message->SetText(shown, args, 0, 0, true);
        }
    }
    // Reported even when there is no text or no message window; without a text, shown is an empty
    // string.
    Utility::Service<GameWork::IGoodsHelpLog>::Get().Shown(mode, row, text, shown);
}

void Event_33::DispGoodsText(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_33ListsLocal;
    const int row = listCursor;
    // An invalid row still goes through ShowListHelp with text 0, so that the old description
    // disappears.
    if (!playerParam || row < 0 || row >= static_cast<int>(playerParam->item.size())) {
        ShowListHelp(GameWork::GoodsHelp::kItems, row, 0, {});
        return;
    }
    const unsigned int id = playerParam->item[std::size_t(row)];
    // The parcels name the village they are to reach; with no delivery under way, no village.
    const GameWork::TURN& turn = GameWork::World().turn;
    // Only item 64 takes its village from gokuhi; any other item gets the one in nimotu, whether
    // or not its description has a place for it.
    const int village = static_cast<int>(id) == kShadyParcel ? turn.gokuhi : turn.nimotu;
    std::vector<String_Arg> args;
    // Outside the range of villages the arguments stay empty, which also keeps the index into
    // villages valid.
    if (village >= 0 && village < GameWork::WorldRecord::kVillageCount)
        args = {String_Arg(Game::VillageNameText(village), std::string()),
                String_Arg(Game::VillageSizeText(GameWork::World().villages[std::size_t(village)].lv), std::string())};
    ShowListHelp(GameWork::GoodsHelp::kItems, row, DescriptionOf(GameWork::ItemTable, id), args);
}

void Event_33::OnCursorWareItem(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_33ListsLocal;
    const int row = listCursor;
    // This list shows the fixed goods, so the row leads to an item id through kPeddlerRareItems
    // and not through the player's items.
    const bool onRow = row >= 0 && row < static_cast<int>(kPeddlerRareItems.size());
    ShowListHelp(GameWork::GoodsHelp::kItemShop, row,
                 onRow ? DescriptionOf(GameWork::ItemTable, kPeddlerRareItems[std::size_t(row)]) : 0, {});
}

void Event_33::OnCursorFleaTreasure(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_33ListsLocal;
    const int row = listCursor;
    // The same two limits as in SetFleaList, so a row can't point past the offers that were
    // listed.
    const bool onRow = row >= 0 && row < goodsCount && row < static_cast<int>(fleaGoods.size());
    ShowListHelp(GameWork::GoodsHelp::kTreasures, row,
                 onRow ? DescriptionOf(GameWork::TreasureTable, fleaGoods[std::size_t(row)]) : 0, {});
}

void Event_33::OnCursorSellItem(const QXFramework::Behaviour::Ptr& self) {
    DispGoodsText(self);
}

void Event_33::OnCursorSellMagic(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_33ListsLocal;
    const int row = listCursor;
    // Tested against the size of the array, not the number of spells held, which is enough to keep
    // the access within bounds.
    const bool onRow = playerParam && row >= 0 && row < static_cast<int>(playerParam->magic.size());
    ShowListHelp(GameWork::GoodsHelp::kMagic, row,
                 onRow ? DescriptionOf(GameWork::MagicTable, playerParam->magic[std::size_t(row)]) : 0, {});
}

void Event_33::OnCursorSellTreasure(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_33ListsLocal;
    // The row is the treasure id. The list buys only the player's own treasures, so only their own
    // count is asked (the alliance's shared ones are not for sale here).
    const int row = listCursor;
    const bool held = playerParam && row >= 0 && row < GameWork::kTreasureCount &&
                      PeddlerTreasureCount(playerParam->trs[std::size_t(row)]) != 0;
    ShowListHelp(GameWork::GoodsHelp::kTreasures, row, held ? DescriptionOf(GameWork::TreasureTable, row) : 0, {});
}

} // namespace Event
