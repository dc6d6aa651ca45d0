// The dark merchant: the idol's price and the gift's draws, and the whole scene through the game
// loop for computer and human players: the sale with its debt, the gift with the new threshold, an
// enemy on the square, another C rand() seed and a missing sheet.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/character/CharacterRules.h"
#include "event/character/Event_27.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/text/CStringBase.h"
#include "framework/window/VariousWindow.h"
#include "game/map/BoardMap.h"
#include "game/mode/LeaveGame.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "support/BoardScene.h"
#include "support/ChangedFiles.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace WeberTestLocal {

using TestSupport::BoardRecord;

// Doubles as the index into EventFactoryTable: the tests make the merchant through CreateEvent
// with it, and the manager test wraps the same entry.
constexpr int kEvent = 19;
constexpr int kBackground = 1;
constexpr int kDecide = 0x10;
constexpr int kKeyboard = 4;
// The request of an event square, and an encounter square on which it is made.
constexpr int kLandingRequest = 12;
constexpr int kPlainSquare = 20;
// A computer player reads the long offer page by page: the sale takes some 3000 frames.
constexpr int kBudget = 12000;
constexpr TextID kIdolName = 3190;
constexpr std::array<const char*, 4> kNames{"Ann", "Bob", "Cid", "Dee"};

// Looks the text up the way a message argument is built, so expected lines follow the language in
// force and no translated string has to be written into the tests.
std::string Text(TextID id) {
    return String::CStringBase::Arg(id, std::string()).value;
}

// A shown line of the merchant's own texts with its arguments ("Name=value" for named ones).
struct Line {
    std::int32_t id;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
};
// Lets a failed comparison print the lines as id and bracketed arguments; without it the test
// library would show only raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    out << line.id;
    for (const std::string& arg : line.args)
        out << " [" << arg << ']';
    return out;
}

std::vector<Line> Lines(const TestSupport::MessageRecorder& messages) {
    std::vector<Line> lines;
    for (const Game::ShownMessage& m : messages.messages) {
        // The scene also shows messages that are not the merchant's own, such as those of the
        // goods scene. Leaving them out keeps the expected lists to the dialogue under test.
        if (m.textId < 1911 || m.textId > 1918) continue;
        Line line{m.textId, {}};
        for (const auto& arg : m.args)
            line.args.push_back(arg.name.empty() ? arg.value : arg.name + "=" + arg.value);
        lines.push_back(line);
    }
    return lines;
}

// The first state of a fixed series whose next four Rand values satisfy wanted. The counter varies
// too: from one counter some sequences of remainders never come.
CRandom::State StateWhere(const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    for (std::int32_t counter = 1; counter < 64; ++counter)
        for (std::int32_t v = 1; v < 20000; ++v) {
            const CRandom::State state{v, counter};
            if (wanted(TestSupport::DrawsFrom(state, 4))) return state;
        }
    // Marks the test as failed but lets it go on with an empty state, since a function that
    // returns a value cannot use the ASSERT macros.
    ADD_FAILURE() << "no such state";
    return {};
}

int CountOf(const std::array<unsigned, 16>& pocket, unsigned id) {
    int n = 0;
    for (unsigned held : pocket)
        n += held == id ? 1 : 0;
    return n;
}

// ---- Rules ----

TEST_F(TravellerRules, WeberSalePriceGrowsWithTheWeekAndIsHigherForBetterRanks) {
    struct Case {
        int week, players, rank;
        std::uint32_t draw;
        int price;
    };
    // The price is 5000 plus 2000 times the draw mod (players - rank + 1), multiplied by the week
    // less 5. Rank 2 of 4 in week 10 with draw 5: 5 mod 3 is 2, which makes 9000, times 5 is
    // 45000. For the last rank the divisor is 1, so the draw has no effect.
    const std::vector<Case> cases{
        // Week 6, four players: the leader pays 5000-11000 by the draw mod 4.
        {6, 4, 1, 0, 5000},
        {6, 4, 1, 5, 7000},
        {6, 4, 1, 7, 11000},
        // The last-placed player always the least.
        {6, 4, 4, 12347, 5000},
        // Week 10 is five times week 6.
        {10, 4, 1, 7, 55000},
        {10, 4, 2, 5, 5 * 9000},
        // Fewer players, fewer steps: rank 2 of 3 draws mod 2, the leader of 2 mod 2.
        {8, 3, 2, 5, 3 * 7000},
        {7, 2, 1, 4, 2 * 5000},
        {7, 1, 1, 99, 2 * 5000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::WeberSalePrice(c.week, c.players, c.rank, c.draw), c.price)
            << "week " << c.week << ", rank " << c.rank << " of " << c.players << ", draw " << c.draw;

    // One Rand draw makes the price.
    CRandom::GetInstance()->SetState({12345, 8});
    // This call and the next start from the same generator state, so draw and after describe one
    // and the same step. The price is drawn from that state too, and must end exactly where after
    // does.
    const std::uint32_t draw = TestSupport::DrawsFrom(TestSupport::Random(), 1)[0];
    CRandom::State after{};
    TestSupport::DrawsFrom(TestSupport::Random(), 1, &after);
    EXPECT_EQ(Event::DrawWeberSalePrice(9, 4, 1), Event::WeberSalePrice(9, 4, 1, draw));
    const CRandom::State now = TestSupport::Random();
    EXPECT_EQ(now.state, after.state);
    EXPECT_EQ(now.counter, after.counter);
}

TEST_F(TravellerRules, WeberGivesOnceTheGrudgeReachesItsThresholdComparedUnsigned) {
    // The three checks surround the threshold: one below gives nothing, while equal and one above
    // give. Equality counts as reached.
    EXPECT_FALSE(Event::WeberGives(19, 20));
    EXPECT_TRUE(Event::WeberGives(20, 20));
    EXPECT_TRUE(Event::WeberGives(21, 20));
    // Above 2^31 a signed compare would call the grudge negative.
    EXPECT_TRUE(Event::WeberGives(0x80000000u, 20));
    // The other side of the same rule: read as signed, this threshold would be negative and a
    // grudge of 20 would already pass it.
    EXPECT_FALSE(Event::WeberGives(20, 0x80000000u));
}

TEST_F(TravellerRules, WeberGiftTakesTheItemFromTheFirstDrawTheMagicFromTheNextAndTestsItem59) {
    using Draws = std::vector<std::uint32_t>;
    struct Case {
        const char* name;
        std::function<bool(const Draws&)> draws;
        Event::WeberGift gift;
        int drawsMade;
    };
    // The conditions also shut out values that would hide a mistake. In the first case d[1] mod 5
    // may not be 2, so an item taken from the second draw would not come out as 57. In the second,
    // reusing the first draw would give 44 and not 47. The remainders of the redraw cases are
    // chosen in the same way, to show which draw was used.
    const std::vector<Case> cases{
        {"odd first draw: item 55 + that draw mod 5",
         [](const Draws& d) { return d[0] % 2 == 1 && d[0] % 5 == 2 && d[1] % 5 != 2; },
         {false, 57},
         1},
        {"even first draw: field magic 44 + the next draw mod 5",
         [](const Draws& d) { return d[0] % 2 == 0 && d[0] % 5 == 0 && d[1] % 5 == 3; },
         {true, 47},
         2},
        {"item 59 stands on a further draw mod 4 of 0",
         [](const Draws& d) { return d[0] % 2 == 1 && d[0] % 5 == 4 && d[1] % 4 == 0 && d[1] % 5 != 4; },
         {false, 59},
         2},
        {"item 59 otherwise gives way to a new item",
         [](const Draws& d) { return d[0] % 2 == 1 && d[0] % 5 == 4 && d[1] % 4 == 1 && d[2] % 5 == 1; },
         {false, 56},
         3},
        {"a new 59 is tested again",
         [](const Draws& d) {
             // Two rounds: 55 + 4 is 59, refused by d[1] mod 4 = 2; d[2] gives 59 again and d[3]
             // mod 4 = 0 lets it stand. The parity of d[2] is left open, because the choice
             // between item and magic is made by the first draw alone.
             return d[0] % 2 == 1 && d[0] % 5 == 4 && d[1] % 4 == 2 && d[2] % 5 == 4 && d[3] % 4 == 0;
         },
         {false, 59},
         4},
    };
    for (const Case& c : cases) {
        const CRandom::State start = StateWhere(c.draws);
        CRandom::GetInstance()->SetState(start);
        EXPECT_EQ(Event::DrawWeberGift(), c.gift) << c.name;
        CRandom::State expected{};
        // Advances a copy of the start by the expected number of draws and compares the whole
        // state, so one draw too many or too few is noticed even when the gift is right.
        TestSupport::DrawsFrom(start, c.drawsMade, &expected);
        const CRandom::State now = TestSupport::Random();
        EXPECT_EQ(now.state, expected.state) << c.name;
        EXPECT_EQ(now.counter, expected.counter) << c.name;
    }
}

// ---- The scene ----

// Four players (player 0 a human on the keyboard or a computer), named, in week `week`; player 0
// acts with money, rank and grudge counters as given.
struct Meeting {
    bool human = false;
    int players = 4;
    int week = 7;
    int money = 100000;
    unsigned rank = 1;
    unsigned grudge = 0;
    unsigned maxGrudge = 20;
};

// Only the kinds of players, the week and the money go into the record here. Rank and the grudge
// counters are written by Meet once the board is entered, so a test that uses this function alone
// has to set those it needs itself.
BoardRecord BoardFor(const Meeting& m) {
    BoardRecord board;
    if (m.human)
        board.Human(kKeyboard);
    else
        board.Computer();
    for (int i = 1; i < m.players; ++i)
        board.Computer();
    board.Calendar(m.week, 2).CurrentPlayer(0).Seed(11);
    board.Player(0).money = m.money;
    return board;
}

// TravellerEvents::RunEvent, handed over by the test body.
using Runner = std::function<int(const BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                                 const std::function<void()>&, const std::function<void()>&, int)>;
// Passes all arguments on unchanged, the frame budget included. As a lambda in the test body it
// can reach the fixture's RunEvent, which the free function Meet cannot.
#define WEBER_RUNNER [this](auto&&... a) { return RunEvent(std::forward<decltype(a)>(a)...); }

struct Outcome {
    std::shared_ptr<Event::Event_27> event;
    std::vector<Line> lines;
    std::string moneyShown;
    int draws = 0;
};

// The merchant from the factory meets player 0 (a human presses decide at every wait); extra runs
// after the record is in place.
Outcome Meet(const Runner& run, const Meeting& m, const std::function<void()>& extra = {}) {
    Outcome out;
    // Made through the factory and not by the class itself, so the table entry is checked along
    // with the scene. A wrong entry makes the cast yield null, and Meet then returns early with an
    // Outcome that has no event.
    out.event = std::dynamic_pointer_cast<Event::Event_27>(Event::CreateEvent(kEvent, kBackground, 0));
    EXPECT_NE(out.event, nullptr) << "entry 19 makes the dark merchant";
    if (!out.event) return out;
    TestSupport::MessageRecorder messages;
    if (m.human)
        GameHarness::beforeFrame = [] {
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            words.hold = words.trigger = words.repeat = kDecide;
        };
    std::int32_t counter = 0;
    run(
        BoardFor(m), out.event,
        [&] {
            for (int i = 0; i < m.players; ++i)
                GameWork::GetPlayerParam(i).p.name = kNames[std::size_t(i)];
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            player.rank = m.rank;
            player.grudge = m.grudge;
            player.max_grudge = m.maxGrudge;
            // Runs after the record is in place, since the pad to be read depends on which player
            // acts and on whether a human plays it.
            Game::SelectActingPad();
            // Must come before the counter is read: the callers use extra to put in a state whose
            // counter has nothing to do with the record's, and the difference taken at the end
            // would be meaningless.
            if (extra) extra();
            counter = TestSupport::Random().counter;
        },
        [&] {
            if (auto window = QXFramework::Behaviour::GetVariousWindow(1))
                for (const auto& item : window->GetTexts())
                    if (!item.text->GetArgs().empty()) out.moneyShown = item.text->GetArgs()[0].value;
        },
        kBudget);
    GameHarness::beforeFrame = nullptr;
    out.lines = Lines(messages);
    out.draws = TestSupport::Random().counter - counter;
    return out;
}

TEST_F(TravellerEvents, WeberSellsTheIdolForMoneyEvenIntoDebtAndStartsItsCountdown) {
    struct Case {
        const char* name;
        Meeting meeting;
        std::uint32_t remainder; // of the price's draw mod (players - rank + 1)
        int price;
    };
    // Week 7, rank 1 of 4, remainder 3: (5000 + 3 * 2000) * 2 = 22000. The human with 1200 pays
    // 5000 and ends at -3800, so lack of money does not stop the sale. The last case has a grudge
    // of 19 against 20, one short of a gift.
    const std::vector<Case> cases{
        {"a computer leader of four in week 7", {false, 4, 7, 100000, 1}, 3, 2 * 11000},
        {"a human, last of three, in week 6 with too little money", {true, 3, 6, 1200, 3}, 0, 5000},
        {"a human second of four in week 10 with a grudge below its threshold",
         {true, 4, 10, 60000, 2, 19, 20},
         1,
         5 * 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State state = StateWhere([&](const std::vector<std::uint32_t>& d) {
            // The divisor is the one the price rule uses, so the state found fixes the price
            // through the real draw. A rank above the number of players would make it zero or
            // negative, so the cases stay within 1 to players.
            return d[0] % std::uint32_t(c.meeting.players - int(c.meeting.rank) + 1) == c.remainder;
        });
        const Outcome out = Meet(WEBER_RUNNER, c.meeting, [&] { CRandom::GetInstance()->SetState(state); });
        ASSERT_NE(out.event, nullptr);
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_EQ(out.event->Price(), c.price);
        EXPECT_EQ(out.draws, 1) << "the price's one draw";
        EXPECT_EQ(player.p.money, c.meeting.money - c.price);
        EXPECT_EQ(out.moneyShown, std::to_string(c.meeting.money - c.price));
        EXPECT_EQ(CountOf(player.item, Event::kWeberIdol), 1);
        // The sale starts this counter at 9, while the gift leaves it at 0, which makes it a
        // second sign, beside the idol itself, of which way the scene went.
        EXPECT_EQ(player.p.status[26], 9);
        // A sale leaves both grudge counters and the gift flag alone; only a gift resets and
        // raises them.
        EXPECT_EQ(player.grudge, c.meeting.grudge);
        EXPECT_EQ(player.max_grudge, c.meeting.maxGrudge);
        EXPECT_EQ(player.flg & Event::kWeberGiftFlag, 0u);
        const std::string price = std::to_string(c.price);
        const std::vector<Line> lines{{1917, {}},
                                      {1918, {"Ann"}},
                                      {1911, {Text(kIdolName), price}},
                                      {1912, {"Name=" + Text(kIdolName), "Price=" + price}}};
        EXPECT_EQ(out.lines, lines);
        EXPECT_EQ(out.event->FollowUp(), Event::kNoFollowUp);
        // The goods were shown with their rays.
        EXPECT_TRUE(out.event->RaysShown());
        LeaveBoard();
    }
}

// With a full pocket the goods scene has the computer drop something; the scene still ends with
// the idol's countdown and the price paid.
TEST_F(TravellerEvents, WeberSellsToAFullPocketThroughTheDropChoice) {
    unsigned capacity = 0;
    const Outcome out = Meet(WEBER_RUNNER, Meeting{false, 4, 6, 20000, 4}, [&] {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        capacity = player.m_item;
        // Fills the pocket to its own limit with one kind of item and sets the count to match.
        // Slots and count have to agree, since the pocket is only full when n_item reaches m_item.
        for (unsigned k = 0; k < capacity; ++k)
            player.item[k] = 1;
        player.n_item = capacity;
    });
    ASSERT_NE(out.event, nullptr);
    ASSERT_GT(capacity, 0u);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    // No generator state is chosen here because none is needed: for the last of four the draw is
    // taken mod 1, so week 6 always costs 5000.
    EXPECT_EQ(player.p.money, 20000 - 5000);
    EXPECT_EQ(player.p.status[26], 9);
    EXPECT_EQ(player.n_item, capacity);
    // The sum leaves open what the computer dropped: an old item or the idol itself. Either way
    // the pocket stays full and holds nothing else.
    EXPECT_EQ(CountOf(player.item, 1) + CountOf(player.item, Event::kWeberIdol), int(capacity));
}

TEST_F(TravellerEvents, WeberGivesASpiteGiftForFreeAndRaisesTheNextThreshold) {
    using Draws = std::vector<std::uint32_t>;
    struct Case {
        const char* name;
        Meeting meeting;
        std::function<bool(const Draws&)> draws;
        bool magic;
        int id;
        int drawsMade;
    };
    // The grudge cases cover equality, 40 against 40, and a value beyond, 75 against 60. In the
    // last one 55 + 4 = 59 is refused because d[1] mod 4 is 3, and d[2] mod 5 = 0 then gives 55,
    // three draws in all.
    const std::vector<Case> cases{
        {"a computer whose grudge equals its threshold gets an item",
         {false, 4, 3, 5000, 1, 40, 40},
         [](const Draws& d) { return d[0] % 2 == 1 && d[0] % 5 == 1; },
         false,
         56,
         1},
        {"a human past its threshold gets a field magic",
         {true, 2, 8, 0, 2, 75, 60},
         [](const Draws& d) { return d[0] % 2 == 0 && d[1] % 5 == 4; },
         true,
         48,
         2},
        {"a computer's 59 redrawn",
         {false, 4, 9, 700, 4, 20, 20},
         [](const Draws& d) { return d[0] % 2 == 1 && d[0] % 5 == 4 && d[1] % 4 == 3 && d[2] % 5 == 0; },
         false,
         55,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRandom::State state = StateWhere(c.draws);
        std::uint32_t flagsBefore = 0;
        const Outcome out = Meet(WEBER_RUNNER, c.meeting, [&] {
            CRandom::GetInstance()->SetState(state);
            // Another flag is set beforehand, so the check at the end shows that the gift adds its
            // own bit and does not overwrite the word.
            GameWork::GetPlayerParam(0).flg |= 0x1u;
            flagsBefore = GameWork::GetPlayerParam(0).flg;
        });
        ASSERT_NE(out.event, nullptr);
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        EXPECT_EQ(out.event->GoodsId(), c.id);
        EXPECT_EQ(out.draws, c.drawsMade);
        EXPECT_EQ(player.p.money, c.meeting.money);
        EXPECT_EQ(out.moneyShown, std::to_string(c.meeting.money));
        EXPECT_EQ(CountOf(c.magic ? player.magic : player.item, unsigned(c.id)), 1);
        EXPECT_EQ(CountOf(player.item, Event::kWeberIdol), 0);
        EXPECT_EQ(player.p.status[26], 0);
        EXPECT_EQ(player.grudge, 0u);
        // The threshold rises by 20 from its old value whatever the grudge was: 40 becomes 60, and
        // 60 becomes 80 although the grudge stood at 75.
        EXPECT_EQ(player.max_grudge, c.meeting.maxGrudge + 20);
        EXPECT_EQ(player.flg, flagsBefore | Event::kWeberGiftFlag);
        const std::string goods = Text(c.magic ? GameWork::MagicTable[std::size_t(c.id)].name
                                               : GameWork::ItemTable[std::size_t(c.id)].name);
        // The opening two lines are those of a sale; 1913 and 1914 then take the place of the
        // offer and its price, so nothing is ever asked of the player.
        const std::vector<Line> lines{{1917, {}}, {1918, {"Ann"}}, {1913, {}}, {1914, {"Ann", goods}}};
        EXPECT_EQ(out.lines, lines);
        LeaveBoard();
    }
}

// The landing chooser forces the merchant on a player whose grudge has reached its threshold: the
// manager runs the real event from request 12, which gives the gift and ends with no follow-up.
TEST_F(TravellerEvents, WeberGiftComesThroughTheManagerForAGrudgeAtItsThreshold) {
    UseRecord(BoardFor(Meeting{false, 4, 3, 5000, 2}));
    TestSupport::MessageRecorder messages;
    std::vector<int> made;
    // The wrapper notes each creation and passes it on to the real maker. That maker is fetched
    // while the arguments are built, before the entry is replaced, or the wrapper would call
    // itself.
    Game::Maker<Event::EventCreator>::Scope entry(
        Event::EventFactoryTable[kEvent],
        [&made, real = Event::EventFactoryTable[kEvent].Get()](int n, int bg, int extra) {
            made.push_back(n);
            return real(n, bg, extra);
        });
    std::int32_t followUp = 0;
    auto scene = TestSupport::BoardScene::Steps({
        [](TestSupport::BoardScene&) {
            // Starts from fresh event data, so the follow-up read in the last step comes from this
            // run and not from an earlier test.
            Event::Work = Event::EventWork{};
            Game::CurrentSquareKind = kPlainSquare;
            for (int i = 0; i < 4; ++i)
                GameWork::GetPlayerParam(i).p.name = kNames[std::size_t(i)];
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            // Written here because BoardFor does not carry the grudge. It equals the threshold,
            // the smallest grudge for which the chooser has to pick the merchant.
            player.grudge = 40;
            player.max_grudge = 40;
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
        },
        [](TestSupport::BoardScene& s) { s.RunEvent(kLandingRequest); },
        [&](TestSupport::BoardScene&) { followUp = Event::Work.lastFollowUp; },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kBudget, "the event run"));
    EXPECT_EQ(made, std::vector<int>{kEvent});
    EXPECT_EQ(followUp, Event::kNoFollowUp);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.grudge, 0u);
    EXPECT_EQ(player.max_grudge, 60u);
    EXPECT_NE(player.flg & Event::kWeberGiftFlag, 0u);
    EXPECT_EQ(player.p.money, 5000);
    const std::vector<Line> lines = Lines(messages);
    ASSERT_EQ(lines.size(), 4u) << messages.Last(8);
    EXPECT_EQ(lines[2].id, 1913);
    EXPECT_EQ(lines[3].id, 1914);
}

TEST_F(TravellerEvents, WeberMeetsNoEnemyOnTheSquareAndNothingChanges) {
    auto event = Event::CreateEvent(kEvent, kBackground, 0);
    ASSERT_NE(event, nullptr);
    TestSupport::MessageRecorder messages;
    // Filled only inside the setup, so that counting begins on the entered board and draws made
    // while entering it are left out.
    std::optional<DrawCounter> draws;
    std::optional<GameWork::Param> before;
    // 4 + 2 makes enemy 2 the one who acts, as numbers below 4 are the players. Meeting's default
    // 100000 stays with player 0, who must not pay in the enemy's place.
    RunEvent(BoardFor(Meeting{}).CurrentPlayer(4 + 2), event, [&] {
        GameWork::GetEnemy(2).p.money = 300;
        before = GameWork::GetEnemy(2).p;
        draws.emplace();
    });
    EXPECT_EQ(draws->Draws(), 0);
    EXPECT_TRUE(messages.messages.empty()) << messages.Last(5);
    EXPECT_EQ(GameWork::GetEnemy(2).p.money, 300);
    EXPECT_EQ(GameWork::GetEnemy(2).p.status, before->status);
    EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 100000);
}

TEST_F(TravellerEvents, WeberWithAnotherCRandSeedChangesNeitherTheRecordNorTheGenerator) {
    // One meeting for each way through the scene: a grudge of 0 leads to the sale, and 30 against
    // 30 to the gift.
    for (const Meeting& m : {Meeting{false, 4, 7, 100000, 1}, Meeting{false, 4, 7, 100000, 1, 30, 30}}) {
        std::vector<std::array<std::uint8_t, 16>> digests;
        std::vector<std::pair<std::int32_t, std::int32_t>> states;
        for (unsigned seed : {1u, 977u}) {
            std::srand(seed);
            const Outcome out = Meet(WEBER_RUNNER, m);
            ASSERT_NE(out.event, nullptr);
            // Long enough for the rays and the twitch to have drawn from rand().
            EXPECT_TRUE(out.event->RaysShown());
            // The digest covers the game state as a whole, so a change in a field that no other
            // check names would also show. It is taken before the board is left.
            digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
            const CRandom::State state = TestSupport::Random();
            states.emplace_back(state.state, state.counter);
            LeaveBoard();
        }
        EXPECT_EQ(digests[0], digests[1]) << "grudge " << m.grudge;
        EXPECT_EQ(states[0], states[1]) << "grudge " << m.grudge;
    }
}

TEST_F(TravellerEvents, WeberWithAMissingOrDamagedSheetSaysWhichAndStillSells) {
    const std::string folder = "/GameData/app/Event/EV/EV27PI/";
    for (const bool damaged : {false, true}) {
        // Both file names are affected together, so the sheet is gone or damaged whichever
        // illustration setting the event loads by.
        const std::set<std::string> files{folder + "N_O_23.spranm", folder + "H_N_O_23.spranm"};
        // The first set lists the files to be missing and the second those to be damaged. Exactly
        // one of them is filled in each pass.
        TestSupport::ChangedFiles changed(damaged ? std::set<std::string>{} : files,
                                          damaged ? files : std::set<std::string>{});
        // Has to start before Meet, because Meet also creates the event and the report may come as
        // early as that. It is ended before the first ASSERT, so a failure cannot leave the
        // capture open.
        testing::internal::CaptureStderr();
        const Outcome out = Meet(WEBER_RUNNER, Meeting{false, 4, 6, 9000, 4});
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(out.event, nullptr);
        EXPECT_NE(log.find("EV27PI/"), std::string::npos) << log;
        EXPECT_NE(log.find("N_O_23.spranm"), std::string::npos) << log;
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.money, 9000 - 5000) << "damaged " << damaged;
        EXPECT_EQ(GameWork::GetPlayerParam(0).p.status[26], 9) << "damaged " << damaged;
        EXPECT_EQ(CountOf(GameWork::GetPlayerParam(0).item, Event::kWeberIdol), 1) << "damaged " << damaged;
        LeaveBoard();
    }
}

// The shipped sheet: the three sequences the scene shows, the merchant's twitch played once to its
// end (the twitch waits for its last frame) and the goods looping.
TEST_F(TravellerEvents, WeberSheetPlaysTheTwitchOnceToItsEnd) {
    auto event = std::dynamic_pointer_cast<Event::Event_27>(Event::CreateEvent(kEvent, kBackground, 0));
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->SpriteAnimeCount(), 1u);
    ASSERT_NE(event->GetSpriteAnimes()[0], nullptr);
    int twitchEnded = 0;
    RunEvent(
        BoardFor(Meeting{}), event, {},
        [&] {
            // The sprite may not exist yet, or no longer, in a given frame, so it is looked up
            // anew each time. The sum counts the frames in which it was found at its end, and one
            // is enough.
            if (auto twitch = event->GetObject(Event::Event_27::kTwitchSprite))
                twitchEnded += twitch->GetVisible() == 3 ? 1 : 0;
        },
        kBudget);
    EXPECT_GT(twitchEnded, 0) << "the twitch plays once and holds its last frame";
}

} // namespace WeberTestLocal

#undef WEBER_RUNNER
