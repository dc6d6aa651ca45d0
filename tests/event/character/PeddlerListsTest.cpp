// The peddler's trading lists: the sale prices, the rows' marks, the computer player's wishes to buy
// and to sell (with the flea market's 99-piece limit), the flea goods shrinking and the sell list's
// place after a sale; then the lists through the real event.
#include "event/character/PeddlerFixture.h"
#include "event/character/PeddlerPilot.h"

#include "event/base/EventFactoryTable.h"
#include "event/character/Event_33.h"
#include "event/character/PeddlerRules.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/GameBehaviour.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "game/mode/CpuKeys.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

namespace PeddlerListsTestLocal {

// ---- Rules ----

TEST_F(PeddlerEvent, PeddlerPaysTheTablePriceForAppraisedTreasuresAndAHundredAPieceOtherwise) {
    struct Case {
        unsigned int word;
        int quantity, tablePrice, paid;
    };
    const std::vector<Case> cases{
        {0x80 | 3, 2, 10000, 20000},
        {0x80 | 1, 1, 500000, 500000},
        {3, 3, 10000, 300},
        {99, 99, 7800, 9900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::PeddlerTreasureSalePrice(c.word, c.quantity, c.tablePrice), c.paid) << std::hex << c.word;
    EXPECT_EQ(Event::PeddlerTreasureCount(0x80 | 42), 42);
    EXPECT_TRUE(Event::PeddlerTreasureAppraised(0x80));
    EXPECT_FALSE(Event::PeddlerTreasureAppraised(0x7F));
}

TEST_F(PeddlerEvent, PeddlerTreasureSaleRowsMarkAppraisedByCategoryUnappraisedAndNotHeld) {
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0x80 | 2, 3), 53);
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0x80 | 1, 0), 50);
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(5, 3), 63);
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0, 3), -1);
    // The appraised bit alone is no treasure held.
    EXPECT_EQ(Event::PeddlerTreasureSaleIcon(0x80, 2), -1);
}

TEST_F(PeddlerEvent, PeddlerComputerWantsTheFirstFleaGoodsItCanPayAndTheMarketWouldSell) {
    using Wish = Event::FleaWish;
    struct Case {
        const char* what;
        std::vector<Wish> goods;
        int money, row;
    };
    const std::vector<Case> cases{
        {"category 0 is never wanted", {{100, 0, 0}, {100, 1, 0}}, 1000, 1},
        {"category 1 only while not held", {{100, 1, 1}, {100, 1, 0}}, 1000, 1},
        {"category 2 and up also when held", {{100, 1, 3}, {100, 2, 3}}, 1000, 1},
        {"too dear is passed over", {{5000, 3, 0}, {1000, 2, 0}}, 1000, 1},
        {"the price may take all the money", {{1000, 4, 0}}, 1000, 0},
        // The market refuses a 100th piece: the computer must not want it (it would ask again for
        // ever).
        {"99 held is passed over", {{100, 2, 99}, {100, 4, 98}}, 1000, 1},
        {"nothing fits", {{100, 2, 99}, {100, 0, 0}, {2000, 1, 0}}, 1000, -1},
        {"no goods left", {}, 1000000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::PeddlerCpuFleaRow(c.goods, c.money), c.row) << c.what;
}

TEST_F(PeddlerEvent, PeddlerComputerWantsTheFirstRareItemNotAmongItsHeldSlotsThatItCanPay) {
    const std::array<std::int16_t, 3> wares{26, 43, 25};
    const std::array<int, 3> prices{3000, 500, 800};
    std::array<unsigned int, 16> pocket{};
    pocket[0] = 26;
    // Slot 2 lies past the held count: it is not looked at.
    pocket[2] = 43;
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 2, 4, 10000), 1);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 3, 4, 10000), 2);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 0, 4, 3000), 0);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 0, 4, 2999), 1);
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 3, 4, 700), -1);
    // A full pocket wants nothing.
    EXPECT_EQ(Event::PeddlerCpuRareRow(wares, prices, pocket, 4, 4, 10000), -1);
}

TEST_F(PeddlerEvent, PeddlerComputerSellsTheFirstAppraisedTreasureOfCategoryZero) {
    std::array<unsigned int, 100> words{};
    std::array<int, 100> categories{};
    categories.fill(1);
    categories[3] = categories[7] = categories[9] = 0;
    words[1] = 0x80 | 5; // category 1
    words[3] = 4;        // not appraised
    words[7] = 0x80;     // none held
    EXPECT_EQ(Event::PeddlerCpuSaleTreasure(words, categories), -1);
    words[9] = 0x80 | 2;
    EXPECT_EQ(Event::PeddlerCpuSaleTreasure(words, categories), 9);
    words[7] = 0x80 | 1;
    EXPECT_EQ(Event::PeddlerCpuSaleTreasure(words, categories), 7);
}

TEST_F(PeddlerEvent, PeddlerFleaGoodsMoveUpWhenOneIsSoldAndTheCursorFollowsTheLastRow) {
    struct Case {
        int cursor;
        std::array<std::int16_t, 8> after;
        int cursorAfter;
    };
    const std::array<std::int16_t, 8> start{10, 11, 12, 13, 14, 15, 16, 17};
    const std::vector<Case> cases{
        {0, {11, 12, 13, 14, 15, 16, 17, -1}, 0},
        {3, {10, 11, 12, 14, 15, 16, 17, -1}, 3},
        {7, {10, 11, 12, 13, 14, 15, 16, -1}, 6},
    };
    for (const Case& c : cases) {
        std::array<std::int16_t, 8> goods = start;
        std::int16_t count = 8;
        std::int32_t cursor = c.cursor;
        Event::PeddlerRemoveFleaGoods(goods, count, cursor);
        EXPECT_EQ(goods, c.after) << c.cursor;
        EXPECT_EQ(count, 7) << c.cursor;
        EXPECT_EQ(cursor, c.cursorAfter) << c.cursor;
    }
    // The last goods: nothing left, the cursor stays on a row.
    std::array<std::int16_t, 8> goods{42, -1, -1, -1, -1, -1, -1, -1};
    std::int16_t count = 1;
    std::int32_t cursor = 0;
    Event::PeddlerRemoveFleaGoods(goods, count, cursor);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(goods[0], -1);
    EXPECT_EQ(cursor, 0);
}

TEST_F(PeddlerEvent, PeddlerSellListKeepsAFullPageAfterASale) {
    struct Case {
        int cursor, top, rows;
        Event::ListPlace after;
    };
    const std::vector<Case> cases{
        // 16 rows became 15: the cursor on the old last row moves up, the page comes back one row.
        {15, 8, 15, {14, 7}},
        {10, 8, 15, {10, 7}},
        {3, 0, 15, {3, 0}},
        // Fewer rows than a page: the top goes back to 0.
        {5, 2, 7, {5, 0}},
        {6, 0, 6, {5, 0}},
    };
    for (const Case& c : cases) {
        const Event::ListPlace place = Event::PeddlerListAfterSale(c.cursor, c.top, c.rows, 8);
        EXPECT_EQ(place.cursor, c.after.cursor) << c.cursor << '/' << c.rows;
        EXPECT_EQ(place.top, c.after.top) << c.cursor << '/' << c.rows;
    }
}

// ---- Through the real event ----

using TestSupport::BoardRecord;
using Draws = std::vector<std::uint32_t>;

constexpr int kEvent = 25;
constexpr int kBackground = 1;
constexpr int kKeyboard = 4;
constexpr int kBudget = 30000;

// A shown line of the peddler with its arguments.
struct Line {
    std::int32_t id;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Line& line) {
    out << line.id;
    for (const std::string& arg : line.args)
        out << " [" << arg << ']';
    return out;
}

std::vector<Line> Lines(const TestSupport::MessageRecorder& messages, int first = 2041, int last = 2083) {
    std::vector<Line> lines;
    for (const Game::ShownMessage& m : messages.messages) {
        if (m.textId < first || m.textId > last) continue;
        Line line{m.textId, {}};
        for (const auto& arg : m.args)
            line.args.push_back(arg.value);
        lines.push_back(line);
    }
    return lines;
}

int CountOf(const std::vector<Line>& lines, std::int32_t id) {
    return int(std::count_if(lines.begin(), lines.end(), [id](const Line& l) { return l.id == id; }));
}

// The first state {v, counter} of a fixed series whose next n draws satisfy wanted.
CRandom::State StateWhere(const std::function<bool(const Draws&)>& wanted, int n = 40) {
    for (std::int32_t counter = 1; counter < 64; ++counter)
        for (std::int32_t v = 1; v < 40000; ++v) {
            const CRandom::State state{v, counter};
            if (wanted(TestSupport::DrawsFrom(state, n))) return state;
        }
    ADD_FAILURE() << "no such state";
    return {};
}

// The flea market's goods as the event draws them (eight different ids) and the draws used.
std::pair<std::vector<int>, std::size_t> FleaGoodsFrom(const Draws& d) {
    std::vector<int> goods;
    std::size_t used = 0;
    while (goods.size() < 8 && used < d.size()) {
        const int id = Event::FleaGoodsForDraw(d[used++] & 255u);
        if (std::find(goods.begin(), goods.end(), id) == goods.end()) goods.push_back(id);
    }
    return {goods, used};
}

int PeddlerTreasureCountOf(const GameWork::PlayerParam& player, int id) {
    return Event::PeddlerTreasureCount(player.trs[std::size_t(id)]);
}

int TreasurePrice(int id) {
    return GameWork::TreasureTable[std::size_t(id)].price;
}
int TreasureCategory(int id) {
    return GameWork::TreasureTable[std::size_t(id)].kind;
}

// Player 0 meets the peddler among four players: a computer or a human on the keyboard.
struct Meeting {
    bool human = false;
    int day = 6;
    int money = 0;
};

BoardRecord BoardFor(const Meeting& m) {
    BoardRecord board;
    if (m.human)
        board.Human(kKeyboard);
    else
        board.Computer();
    for (int i = 1; i < 4; ++i)
        board.Computer();
    board.Calendar(3, m.day).CurrentPlayer(0).Seed(11);
    board.Player(0).money = m.money;
    return board;
}

// Lines typed at the fastest speed for the test's length, put back afterwards.
class FastLines {
public:
    FastLines() { GameWork::EstInstance().SetMsgSpeed(2); }
    ~FastLines() { GameWork::EstInstance().SetMsgSpeed(m_saved); }

private:
    int m_saved = int(GameWork::EstInstance().GetMsgSpeed());
};

struct Outcome {
    std::shared_ptr<Event::Event_33> event;
    std::vector<Line> lines;
    // The flea market's goods as first laid out.
    std::array<std::int16_t, 8> goods{};
    int frames = 0;
};

using Runner = std::function<int(const BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                                 const std::function<void()>&, const std::function<void()>&, int)>;
#define PEDDLER_LISTS_RUNNER [this](auto&&... a) { return RunEvent(std::forward<decltype(a)>(a)...); }

// The peddler from the factory meets player 0; extra changes the record, state is the generator's
// state when the scene starts, perFrame runs before each frame.
Outcome Meet(const Runner& run, const Meeting& m, const CRandom::State& state, const std::function<void()>& extra,
             const std::function<void(Event::Event_33&)>& perFrame = {}) {
    FastLines fast;
    Outcome out;
    out.event = std::dynamic_pointer_cast<Event::Event_33>(Event::CreateEvent(kEvent, kBackground, 0));
    EXPECT_NE(out.event, nullptr);
    if (!out.event) return out;
    TestSupport::MessageRecorder messages;
    bool laidOut = false;
    if (perFrame) GameHarness::beforeFrame = [&] { perFrame(*out.event); };
    out.frames = run(
        BoardFor(m), out.event,
        [&] {
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
                GameWork::GetPlayerParam(p).union_p = -1;
            Game::SelectActingPad();
            if (extra) extra();
            CRandom::GetInstance()->SetState(state);
        },
        [&] {
            if (!laidOut && out.event->GoodsCount() == 8) {
                laidOut = true;
                out.goods = out.event->FleaGoods();
            }
        },
        kBudget);
    GameHarness::beforeFrame = nullptr;
    out.lines = Lines(messages);
    return out;
}

// The computer player buys on the flea market whatever it wants and can pay, appraised, and the
// goods shrink. It holds 99 of one treasure of category 2 or more, which it would want without the
// 99-piece limit: the market would refuse it and the computer ask for it for ever.
TEST_F(PeddlerEvent, PeddlerComputerBuysFleaGoodsItCanPayButNotA100thPiece) {
    // Goods with a treasure of category 2 or more; after the goods the menu's first draw leaves.
    const CRandom::State state = StateWhere([](const Draws& d) {
        const auto [goods, used] = FleaGoodsFrom(d);
        return goods.size() == 8 && used < d.size() && d[used] % 4 == 0 &&
               std::any_of(goods.begin(), goods.end(), [](int id) { return TreasureCategory(id) >= 2; });
    });
    const std::vector<int> drawn = FleaGoodsFrom(TestSupport::DrawsFrom(state, 40)).first;
    const int full = *std::find_if(drawn.begin(), drawn.end(), [](int id) { return TreasureCategory(id) >= 2; });
    constexpr int kMoney = 200000;
    const Outcome out = Meet(PEDDLER_LISTS_RUNNER, {false, 6, kMoney}, state,
                             [&] { GameWork::GetPlayerParam(0).trs[std::size_t(full)] = 99; });
    ASSERT_NE(out.event, nullptr);
    EXPECT_EQ(std::vector<int>(out.goods.begin(), out.goods.end()), drawn);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    const auto& left = out.event->FleaGoods();
    const std::vector<int> remaining(left.begin(), left.begin() + out.event->GoodsCount());
    int spent = 0, bought = 0;
    for (int id : drawn) {
        if (std::find(remaining.begin(), remaining.end(), id) != remaining.end()) continue;
        ++bought;
        spent += TreasurePrice(id);
        EXPECT_EQ(player.trs[std::size_t(id)], 0x80u | 1u) << "bought " << id << " comes appraised";
    }
    EXPECT_GT(bought, 0);
    EXPECT_NE(std::find(remaining.begin(), remaining.end(), full), remaining.end());
    EXPECT_EQ(player.trs[std::size_t(full)], 99u);
    EXPECT_EQ(player.p.money, kMoney - spent);
    EXPECT_EQ(CountOf(out.lines, 2043), bought);
    EXPECT_EQ(CountOf(out.lines, 2044), 0);
    // What is left is what it does not want: category 0, held, or too dear.
    for (int id : remaining) {
        const bool wanted = TreasurePrice(id) <= player.p.money &&
                            PeddlerTreasureCountOf(player, id) < 99 &&
                            ((TreasureCategory(id) >= 1 && PeddlerTreasureCountOf(player, id) == 0) ||
                             TreasureCategory(id) >= 2);
        EXPECT_FALSE(wanted) << id;
    }
    EXPECT_EQ(out.event->MainChoice(), 3);
    LeaveBoard();
}

// A computer player with two appraised treasures of category 0 sells both kinds, each whole count,
// lower id first; an unappraised one and one of category 1 it keeps; then it leaves the sell menu.
TEST_F(PeddlerEvent, PeddlerComputerSellsEachAppraisedCategoryZeroTreasureWholeThenCancels) {
    const CRandom::State state = StateWhere([](const Draws& d) {
        const auto [goods, used] = FleaGoodsFrom(d);
        return goods.size() == 8 && used < d.size() && d[used] % 4 == 0;
    });
    const Outcome out = Meet(PEDDLER_LISTS_RUNNER, {false, 6, 0}, state, [] {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        player.trs[14] = 0x80 | 3;
        player.trs[15] = 0x80 | 1;
        player.trs[16] = 2;
        player.trs[3] = 0x80 | 2;
    });
    ASSERT_NE(out.event, nullptr);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.trs[14] & 0x7Fu, 0u);
    EXPECT_EQ(player.trs[15] & 0x7Fu, 0u);
    EXPECT_EQ(player.trs[16], 2u);
    EXPECT_EQ(player.trs[3], 0x80u | 2u);
    // The sales, then what the money bought.
    int spent = 0;
    const auto& left = out.event->FleaGoods();
    for (int id : out.goods)
        if (std::find(left.begin(), left.begin() + out.event->GoodsCount(), id) == left.begin() + out.event->GoodsCount())
            spent += TreasurePrice(id);
    EXPECT_EQ(player.p.money, 3 * 18700 + 18700 - spent);
    std::vector<Line> sale;
    for (const Line& line : out.lines)
        if (line.id == 2069 || line.id == 2068 || line.id == 2066 || line.id == 2067) sale.push_back(line);
    const std::vector<Line> expected{{2067, {}}, {2069, {}}, {2068, {"56100"}}, {2068, {"18700"}}};
    EXPECT_EQ(sale, expected);
    EXPECT_EQ(out.event->SaleQuantity(), 1);
    EXPECT_EQ(out.event->SellChoice(), -1);
    LeaveBoard();
}

// On an ordinary visit the computer buys rare items it does not hold, in list order, while it can
// pay and carry them: holding the Super Spinner with room for two and 40000 G, the Spin Booster
// (23000) and then the Null Crystal (14000), passing the Multi Crystal (20000) it can no longer pay.
TEST_F(PeddlerEvent, PeddlerComputerBuysRareItemsItCanPayAndCarry) {
    const CRandom::State state = StateWhere([](const Draws& d) { return d[0] % 3 != 0 && d[1] % 4 == 0; }, 2);
    unsigned capacity = 0;
    const Outcome out = Meet(PEDDLER_LISTS_RUNNER, {false, 2, 40000}, state, [&] {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        capacity = player.m_item;
        player.item.fill(0);
        for (unsigned k = 0; k + 2 < capacity; ++k)
            player.item[k] = 1;
        player.item[0] = 26;
        player.n_item = capacity - 2;
        GameWork::Goods::GetInstance().SortItems(0);
    });
    ASSERT_NE(out.event, nullptr);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.n_item, capacity);
    EXPECT_EQ(std::count(player.item.begin(), player.item.end(), 43u), 1);
    EXPECT_EQ(std::count(player.item.begin(), player.item.end(), 24u), 1);
    EXPECT_EQ(std::count(player.item.begin(), player.item.end(), 25u), 0);
    EXPECT_EQ(player.p.money, 40000 - 23000 - 14000);
    EXPECT_EQ(CountOf(out.lines, 2043), 2);
    EXPECT_EQ(CountOf(out.lines, 2059) + CountOf(out.lines, 2044), 0);
    EXPECT_EQ(out.event->MainChoice(), 3);
    LeaveBoard();
}

// Every description the lists write, with the arguments the message window got.
struct HelpLog : GameWork::IGoodsHelpLog {
    struct Entry {
        int mode, row;
        TextID text;
        std::vector<std::string> args;
        bool operator==(const Entry&) const = default;
    };
    void Shown(int mode, int row, TextID text, const std::string&) override {
        std::vector<std::string> args;
        if (auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0)); message && message->GetTextObject())
            for (const auto& arg : message->GetTextObject()->GetArgs())
                args.push_back(arg.value);
        shown.push_back({mode, row, text, args});
    }
    std::vector<Entry> shown;
};

// A human sells on a Sunday: an item the peddler never buys (nothing happens), the Care Package at
// half its price of 2 (1 G), the only field magic (the list closes), the attack magic (its count is
// cleared, the weapon stays), two of three unappraised treasures at 100 G a piece; then buys all
// eight flea goods (the list closes after the last), finds the market sold out and leaves.
TEST_F(PeddlerEvent, PeddlerHumanSellsEachKindAndBuysTheFleaMarketEmpty) {
    using P = PeddlerPilot;
    const CRandom::State state{777, 8};
    const std::vector<int> drawn = FleaGoodsFrom(TestSupport::DrawsFrom(state, 60)).first;
    ASSERT_EQ(drawn.size(), 8u);
    std::vector<P::Step> plan{
        {P::Panel, -60},                                                      // Sell
        {P::Panel, -60}, {P::Row, 0}, {P::Row, 1}, {P::Yes}, {P::Cancel},     // items
        {P::Panel, 0}, {P::Row, 0}, {P::Yes},                                 // magic
        {P::Panel, 60}, {P::Row, 1}, {P::Yes}, {P::Cancel},                   // equipment
        {P::Panel, 120}, {P::Row, 3}, {P::Row, 1}, {P::Yes}, {P::Cancel},     // treasures
        {P::Cancel},                                                          // the sell menu
        {P::Panel, -120},                                                     // Buy
    };
    for (int k = 0; k < 8; ++k) {
        plan.push_back({P::Row, 0});
        plan.push_back({P::Yes});
    }
    plan.push_back({P::Panel, -120}); // Buy again: sold out
    plan.push_back({P::Panel, 120});  // Leave
    PeddlerPilot pilot(plan, kKeyboard);
    HelpLog help;
    Utility::Service<GameWork::IGoodsHelpLog>::Scope helpScope(help);
    constexpr int kMoney = 10000000;
    unsigned weapon = 0;
    const Outcome out = Meet(
        PEDDLER_LISTS_RUNNER, {true, 6, kMoney}, state,
        [&] {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            player.item.fill(0);
            player.item[0] = 51; // 0 G, never bought back
            player.item[1] = 48; // 2 G
            player.item[2] = 1;  // 600 G
            player.n_item = 3;
            player.magic.fill(0);
            player.magic[0] = 1;
            player.n_magic = 1;
            weapon = player.weapon = 1;
            player.armor = player.shield = 0;
            player.p.m_atk = 1;
            player.p.m_atk_n = 5;
            player.p.m_def = 0;
            player.trs.fill(0);
            player.trs[3] = 3;
            GameWork::World().turn.nimotu = 5;
        },
        [&](Event::Event_33& event) { pilot.Frame(event); });
    ASSERT_NE(out.event, nullptr);
    EXPECT_TRUE(pilot.Done()) << pilot.Left() << " steps of the plan left";
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    int spent = 0;
    for (int id : drawn) {
        spent += TreasurePrice(id);
        EXPECT_EQ(player.trs[std::size_t(id)] & 0x80u, 0x80u) << id;
    }
    const int magicSale = GameWork::MagicTable[1].price / 2;
    const int attackSale = 10000 / 2;
    EXPECT_EQ(player.p.money, kMoney + 1 + magicSale + attackSale + 200 - spent);
    EXPECT_EQ(std::count(player.item.begin(), player.item.end(), 51u), 1);
    EXPECT_EQ(std::count(player.item.begin(), player.item.end(), 48u), 0);
    EXPECT_EQ(player.n_item, 2u);
    EXPECT_EQ(player.n_magic, 0u);
    EXPECT_EQ(player.p.m_atk, 0u);
    EXPECT_EQ(player.p.m_atk_n, 0);
    EXPECT_EQ(player.weapon, weapon);
    EXPECT_EQ(player.trs[3] & 0x7Fu, std::find(drawn.begin(), drawn.end(), 3) == drawn.end() ? 1u : 2u);
    EXPECT_EQ(out.event->GoodsCount(), 0);
    std::vector<Line> trade;
    for (const Line& line : out.lines)
        if (line.id == 2046 || line.id == 2065 || line.id == 2066 || line.id == 2068 || line.id == 2069)
            trade.push_back(line);
    const std::vector<Line> expected{{2065, {}}, {2065, {}}, {2065, {}}, {2069, {}}, {2068, {"200"}}, {2046, {}}};
    EXPECT_EQ(trade, expected);
    EXPECT_EQ(CountOf(out.lines, 2043), 8);

    // The descriptions: the parcel names its village; the treasure list leaves rows not held empty
    // and describes the held one; the flea list describes its first row as soon as it opens.
    using GameWork::GoodsHelp;
    const auto has = [&](const HelpLog::Entry& entry) {
        return std::find(help.shown.begin(), help.shown.end(), entry) != help.shown.end();
    };
    const std::vector<std::string> village{String::CStringBase::Arg(4547 + 5, std::string()).value,
                                           String::CStringBase::Arg(4544 + GameWork::World().villages[5].lv,
                                                                    std::string())
                                               .value};
    EXPECT_TRUE(has({GoodsHelp::kItems, 1, GameWork::ItemTable[48].description, village}));
    EXPECT_TRUE(has({GoodsHelp::kMagic, 0, GameWork::MagicTable[1].description, {}}));
    std::vector<HelpLog::Entry> treasures;
    for (const HelpLog::Entry& entry : help.shown)
        if (entry.mode == GoodsHelp::kTreasures && treasures.size() < 4) treasures.push_back(entry);
    const std::vector<HelpLog::Entry> firstTreasures{{GoodsHelp::kTreasures, 0, 0, {}},
                                                     {GoodsHelp::kTreasures, 1, 0, {}},
                                                     {GoodsHelp::kTreasures, 2, 0, {}},
                                                     {GoodsHelp::kTreasures, 3, GameWork::TreasureTable[3].description, {}}};
    EXPECT_EQ(treasures, firstTreasures);
    EXPECT_TRUE(has({GoodsHelp::kTreasures, 0, GameWork::TreasureTable[std::size_t(drawn[0])].description, {}}));
    LeaveBoard();
}

// The rare items' rows show the table prices, dimmed where they pass the buyer's money; a row it
// cannot pay is refused (2059), and with a full pocket an affordable one too (2044): nothing
// changes, and the list waits again.
TEST_F(PeddlerEvent, PeddlerRareItemsDimWhatTheBuyerCannotPayAndRefuseWithoutChange) {
    using P = PeddlerPilot;
    PeddlerPilot pilot({{P::Panel, -120}, {P::Row, 0}, {P::Row, 5}, {P::Cancel}, {P::Panel, 120}}, kKeyboard);
    const CRandom::State state = StateWhere([](const Draws& d) { return d[0] % 3 != 0; }, 1);
    std::optional<std::vector<QXFramework::SelectItem>> listed;
    std::array<unsigned int, 16> pocket{};
    const Outcome out = Meet(
        PEDDLER_LISTS_RUNNER, {true, 2, 21000}, state,
        [&] {
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            for (unsigned k = 0; k < player.m_item; ++k)
                player.item[k] = 1;
            player.n_item = player.m_item;
            pocket = player.item;
        },
        [&](Event::Event_33& event) {
            pilot.Frame(event);
            if (!listed && !event.ListItems().empty()) listed.emplace(event.ListItems());
        });
    ASSERT_NE(out.event, nullptr);
    EXPECT_TRUE(pilot.Done()) << pilot.Left() << " steps of the plan left";
    ASSERT_TRUE(listed.has_value());
    const std::vector<QXFramework::SelectItem>& rows = *listed;
    ASSERT_EQ(rows.size(), Event::kPeddlerRareItems.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const GameWork::ItemRow& item = GameWork::ItemTable[std::size_t(Event::kPeddlerRareItems[k])];
        const auto& args = std::get<1>(rows[k]);
        ASSERT_EQ(args.size(), 2u);
        EXPECT_EQ(args[0].value, String::CStringBase::Arg(item.name, std::string()).value) << k;
        EXPECT_EQ(args[1].value, std::to_string(item.price)) << k;
        EXPECT_EQ(std::get<2>(rows[k]), item.price > 21000 ? 1 : 0) << "row " << k << " at " << item.price;
    }
    EXPECT_EQ(out.lines, (std::vector<Line>{{2079, {}}, {2055, {}}, {2045, {}}, {2059, {}}, {2044, {}}}));
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.p.money, 21000);
    EXPECT_EQ(player.item, pocket);
    EXPECT_EQ(out.event->MainChoice(), 3);
    LeaveBoard();
}

#undef PEDDLER_LISTS_RUNNER

} // namespace PeddlerListsTestLocal
