// The strange geezer: his rules fed with given draws, and his scene through the real game loop with
// computer and human players, the generator set so that its draws take the course under test.
#include "event/character/TravellerFixture.h"
#include "support/RandomDraws.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/character/CharacterRules.h"
#include "event/character/Event_22.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/window/VariousWindow.h"
#include "game/map/BoardMap.h"
#include "game/mode/LeaveGame.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/MessageRecorder.h"

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace GeezerTestLocal {

using Draws = TestSupport::ListedDraws;

// The price is the size of the money or debt divided by 4, rounded down, and never under 2. So 11
// gives 2, 12 gives 3, and -7 gives 1, which is raised to 2.
TEST_F(TravellerRules, GeezerAsksAQuarterOfTheMoneyOrOfTheDebtAndAtLeastTwo) {
    const std::vector<std::pair<int, int>> cases{
        {1000, 250},
        {0, 2},
        {1, 2},
        {11, 2},
        {12, 3},
        {-400, 100},
        {-7, 2},
        {999999999, 249999999},
        {-999999999, 249999999},
    };
    for (const auto& [money, price] : cases)
        EXPECT_EQ(Event::GeezerPrice(money), price) << money;
}

// Only the lowest bit decides; the two large values show that the rest of the draw has no say.
TEST_F(TravellerRules, GeezerRewardsAPaymentOnAnOddDrawAndOnlyNodsOnAnEvenOne) {
    EXPECT_FALSE(Event::GeezerRewards(0));
    EXPECT_TRUE(Event::GeezerRewards(1));
    EXPECT_FALSE(Event::GeezerRewards(0x7ffffffe));
    EXPECT_TRUE(Event::GeezerRewards(0x7fffffff));
}

// The first draw picks the kind of gift by its parity, the second picks the entry by its remainder
// over the length of that list. {1, 13} is an item at 13 % 7 = 6, which is 36; {2, 15} is a magic
// at 15 % 8 = 7, which is 35.
TEST_F(TravellerRules, GeezerGiftIsAnItemOnAnOddDrawElseAFieldMagicEachFromItsList) {
    struct Case {
        std::vector<std::uint32_t> draws;
        bool magic;
        int id;
    };
    std::vector<Case> cases{{{1, 13}, false, 36}, {{2, 15}, true, 35}, {{2147483647, 10}, false, 19}};
    // The order of both lists is part of the rule, since the second draw is an index into them.
    // The scene tests further down choose their gifts by these positions.
    const std::vector<int> items{3, 14, 17, 19, 25, 26, 36};
    const std::vector<int> magic{6, 19, 22, 28, 31, 32, 34, 35};
    // One case per entry, so a changed, missing or moved entry fails here.
    for (std::uint32_t k = 0; k < items.size(); ++k)
        cases.push_back({{3, k}, false, items[k]});
    for (std::uint32_t k = 0; k < magic.size(); ++k)
        cases.push_back({{4, k}, true, magic[k]});
    for (const Case& c : cases) {
        Draws draws(c.draws);
        const Event::GeezerGift gift = Event::GeezerDrawGift(draws.Source());
        EXPECT_EQ(gift.magic, c.magic) << c.draws[0] << "," << c.draws[1];
        EXPECT_EQ(gift.id, c.id) << c.draws[0] << "," << c.draws[1];
        // Two draws whatever the gift is: a different number would shift each later draw of the
        // game.
        EXPECT_EQ(draws.taken, 2);
    }
    // Names from the goods tables: Guided Warp is item 17, Purse Cutter field magic 32.
    EXPECT_EQ(Event::GeezerGiftName({false, 17}), 3153);
    // The expected name ids in this file fit 3136 + id for items and 3341 + id for magic: 3136 +
    // 17 = 3153 and 3341 + 32 = 3373.
    EXPECT_EQ(Event::GeezerGiftName({true, 32}), 3373);
}

TEST_F(TravellerRules, GeezerMugsAboveTwoGoldOnAnEvenDrawAndTakesTwoThirds) {
    struct Case {
        int money;
        std::vector<std::uint32_t> draws;
        bool mugs;
        int taken;
    };
    // The limit is tested from both sides: at 3 G the draw is made, at 2 G it is not. `taken`
    // tells "no draw" apart from a draw that let him off.
    const std::vector<Case> cases{
        {300, {0}, true, 1},
        {300, {1}, false, 1},
        {3, {2}, true, 1},
        // 2 G or less, or a debt: nothing is drawn.
        {2, {}, false, 0},
        {0, {}, false, 0},
        {-500, {}, false, 0},
    };
    for (const Case& c : cases) {
        Draws draws(c.draws);
        EXPECT_EQ(Event::GeezerMugs(c.money, draws.Source()), c.mugs) << c.money;
        EXPECT_EQ(draws.taken, c.taken) << c.money;
    }
    // Two thirds, rounded down: 1000 gives 666. Doubling the largest amount first gives
    // 1999999998, which still fits an int.
    for (const auto& [money, stolen] :
         std::vector<std::pair<int, int>>{{300, 200}, {1000, 666}, {3, 2}, {999999999, 666666666}})
        EXPECT_EQ(Event::GeezerStolen(money), stolen) << money;
}

TEST_F(TravellerRules, GeezerCurseIsDrawnAgainOnlyForAStrongerPoisonOrPossession) {
    struct Case {
        const char* name;
        int poison;
        int possession;
        std::vector<std::uint32_t> draws;
        int curse;
    };
    // The draw's remainder over 6 indexes the list 9, 10, 11, 14, 19, 21. A choice of 10 with
    // poison above 1, or of 21 with possession above 1, is thrown away and drawn again. With
    // poison 2 the draws 1 and 7 both land on 10 and are rejected, then 2 gives 11.
    const std::vector<Case> cases{
        {"each of the list", 0, 0, {0}, 9},
        {"Cobra Strike", 0, 0, {7}, 10},
        {"Curse", 0, 0, {2}, 11},
        {"Seal", 0, 0, {3}, 14},
        {"Down", 0, 0, {4}, 19},
        {"Haunt", 0, 0, {5}, 21},
        {"Cobra Strike on a plain poison", 1, 0, {1}, 10},
        {"Cobra Strike on a stronger poison, twice", 2, 0, {1, 7, 2}, 11},
        {"Haunt on a stronger possession", 0, 2, {5, 11, 0}, 9},
        {"Haunt on a plain possession", 0, 1, {5}, 21},
        {"both stronger", 2, 2, {1, 5, 4}, 19},
    };
    for (const Case& c : cases) {
        std::array<int, 32> status{};
        // Slot 8 holds the poison and slot 6 the possession. In both, 1 is the plain form, which
        // does not stop the curse from being chosen.
        status[8] = c.poison;
        status[6] = c.possession;
        Draws draws(c.draws);
        EXPECT_EQ(Event::GeezerDrawCurse(status, draws.Source()), c.curse) << c.name;
        // Every rejected choice costs exactly one draw, so the whole list must be used up.
        EXPECT_EQ(draws.taken, static_cast<int>(c.draws.size())) << c.name;
    }
}

TEST_F(TravellerRules, GeezerCursesSetTheirStatusWithTheirLengths) {
    struct Case {
        int magic;
        std::vector<std::uint32_t> draws;
        std::size_t slot;
        int value;
        TextID line;
    };
    // Magic 9 lasts 2 + draw % 4, so a draw of 7 gives 5. Magics 14 and 19 last 4 + draw % 3, so 5
    // gives 6 and 3 gives 4. Magics 10, 11 and 21 write a plain 1 and take no draw.
    const std::vector<Case> cases{
        {9, {0}, 1, 2, 1864},   {9, {7}, 1, 5, 1864},   {10, {}, 8, 1, 1862},
        {11, {}, 5, 1, 1852},   {14, {0}, 7, 4, 1863},  {14, {5}, 7, 6, 1863},
        {19, {3}, 22, 4, 1853}, {19, {2}, 22, 6, 1853}, {21, {}, 6, 1, 1866},
    };
    for (const Case& c : cases) {
        std::array<int, 32> status{};
        // A value other than zero in a slot that no curse here writes shows that the rest of the
        // array is kept. `expected` is copied after it is set, so the comparison covers it.
        status[29] = -1;
        std::array<int, 32> expected = status;
        expected[c.slot] = c.value;
        Draws draws(c.draws);
        EXPECT_EQ(Event::GeezerApplyCurse(c.magic, status, draws.Source()), c.line) << c.magic;
        EXPECT_EQ(status, expected) << c.magic;
        EXPECT_EQ(draws.taken, static_cast<int>(c.draws.size())) << c.magic;
    }
    // A magic that is not one of his curses changes nothing and draws nothing.
    std::array<int, 32> status{};
    // 6 is a magic he can give as a gift, but not one of his curses. The line id returned is then
    // 0.
    Draws none({});
    EXPECT_EQ(Event::GeezerApplyCurse(6, status, none.Source()), 0);
    EXPECT_EQ(status, (std::array<int, 32>{}));
}

// ---- The scene ----

// A residue wanted of one of the next draws (modulus 0: any value).
struct Want {
    std::uint32_t modulus;
    std::uint32_t residue;
};
// kAny checks nothing but still stands for one draw. Leaving it out would move every later want
// one draw forward.
constexpr Want kAny{0, 0};
constexpr Want kEven{2, 0};
constexpr Want kOdd{2, 1};

// Moves the game's CRandom to the first state (by its counter) whose next draws have the wanted
// residues; the search draws nothing from the game's generator.
void SetDraws(const std::vector<Want>& wants) {
    // Only the counter is raised while the state number stays, and each pair is tried on a
    // separate generator. The search has no limit, so every residue must be below its modulus or
    // it never ends. Wants of 2, any, 2, 2 and 7 fit about one state in 56.
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    for (;; ++state.counter) {
        CRandom probe(0);
        probe.SetState(state);
        bool fits = true;
        for (const Want& want : wants) {
            // The value is taken before the modulus is looked at, so that a want for any value
            // uses up its place in the sequence.
            const std::uint32_t value = probe.Next(0x7fffffffu);
            if (want.modulus != 0 && value % want.modulus != want.residue) fits = false;
        }
        if (fits) break;
    }
    // The counter has moved by the length of the search here. Whoever counts the draws of a scene
    // must read the starting counter after this call.
    CRandom::GetInstance()->SetState(state);
}

// The expected names come from the game's own text table, so the tests do not depend on the
// wording or the language.
std::string Text(TextID id) {
    return QXFramework::String_Arg(id, std::string{}).value;
}

// One of the geezer's lines: its text and its arguments.
struct Line {
    TextID id;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print the lines as ids and arguments instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    out << line.id;
    for (const std::string& arg : line.args)
        out << " '" << arg << "'";
    return out;
}

// What one run of the scene left behind. The -1 defaults of draws and endDuck are values that no
// finished run is expected to give, so a run that never started does not pass for one with zero
// draws.
struct Course {
    std::vector<Line> lines;
    int draws = -1;
    // The money window's last value.
    std::string moneyShown;
    int frames = 0;
    int maxDuck = 0;
    int endDuck = -1;
};

// RunEvent of the fixture, handed in by a test body.
using EventRunner =
    std::function<int(const TestSupport::BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                      const std::function<void()>&, const std::function<void()>&)>;
// RunEvent is a protected member of the fixture, out of reach for the free function RunGeezer. A
// lambda written inside a test body has both `this` and the access. It picks the overload that
// takes an event already made.
#define GEEZER_RUNNER                                                                                        \
    [this](const TestSupport::BoardRecord& b, const std::shared_ptr<Event::EventBehaviour>& e,               \
           const std::function<void()>& s, const std::function<void()>& p) { return RunEvent(b, e, s, p); }

std::int32_t DrawCount() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state.counter;
}

// Looked up on every use, because entering a board puts a new player list in place and a reference
// kept from before would dangle.
GameWork::PlayerParam& P(int i) {
    return GameWork::GetPlayerParam(i);
}

TestSupport::BoardRecord Players(bool human, int money) {
    TestSupport::BoardRecord board;
    if (human)
        board.Human(4);
    else
        board.Computer();
    // The fixed seed gives SetDraws the same starting point in each run, so it finds the same
    // state every time. Player 0 is the one who meets the geezer; the other three start without
    // money.
    board.Computer().Computer().Computer().CurrentPlayer(0).Seed(11);
    board.Player(0).money = money;
    return board;
}

// Runs the geezer for the current player: setup changes the records, then the generator is set to
// the wanted draws; a human answers no when saysNo, else yes.
Course RunGeezer(const EventRunner& runEvent, const TestSupport::BoardRecord& board,
                 const std::vector<Want>& wants, const std::function<void()>& setup = {}, bool saysNo = false,
                 const std::function<void(Event::Event_22&)>& change = {},
                 const std::function<void(Event::Event_22&, const TestSupport::MessageRecorder&)>& watch = {},
                 std::shared_ptr<Event::Event_22> made = {}) {
    // A test may hand in an event it made itself, for instance one without its files. Otherwise
    // the factory makes the normal scene.
    auto event = made ? made : std::dynamic_pointer_cast<Event::Event_22>(Event::CreateEvent(14, 23, 0));
    EXPECT_NE(event, nullptr);
    // The ASSERT macros need a void function, so a missing event is reported above and left by
    // hand here.
    if (!event) return {};
    if (change) change(*event);
    TestSupport::MessageRecorder messages;
    Course course;
    // Stays empty when the board could not be entered, since the setup below has not run then.
    std::optional<std::int32_t> counter;
    course.frames = runEvent(
        board, event,
        [&] {
            GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
            // Clears all hirers first, so that a test's own setup, called afterwards, can place
            // the ones it wants.
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                P(i).cheatTo = -1;
                P(i).cheatG = 0;
            }
            if (setup) setup();
            Game::SelectActingPad();
            // Comes after the test's setup, so that nothing done there can use up the chosen
            // draws. The counter is read straight after it and so leaves out the search.
            SetDraws(wants);
            counter = DrawCount();
            // Runs before each frame and plays the person at the pad. It refers to the local
            // `event`, so it has to be taken down before this function returns.
            GameHarness::beforeFrame = [&event, saysNo] {
                if (P(0).com != 0) return;
                // The button for no goes out only while GetWaitMode2 is not 0. At all other times
                // 0x10 is pressed, or the messages would not move on for a player who refuses.
                const std::uint32_t button = saysNo && event->GetWaitMode2() != 0 ? 0x20u : 0x10u;
                // Slot 4 is the pad that Players gives the human. The words are written again each
                // frame, so every frame counts as a new press.
                Gamepad::Words& words = GamepadInstance().Slot(4);
                words.hold = words.trigger = words.repeat = button;
            };
        },
        [&] {
            // Overwritten in each frame in which the window has an argument to show, so the last
            // amount on screen is what stays.
            if (auto window = QXFramework::Behaviour::GetVariousWindow(1))
                for (const auto& item : window->GetTexts())
                    if (!item.text->GetArgs().empty()) course.moneyShown = item.text->GetArgs()[0].value;
            course.maxDuck = std::max(course.maxDuck, event->GetMusicDuck());
            if (watch) watch(*event, messages);
        });
    GameHarness::beforeFrame = nullptr;
    // The difference is every draw between the end of the setup and the end of the run, including
    // the ones nobody wanted.
    if (counter) course.draws = DrawCount() - *counter;
    course.endDuck = event->GetMusicDuck();
    for (const Game::ShownMessage& m : messages.messages) {
        // Keeps only ids 1850 to 1870, the range his lines stand in. Whatever else is shown during
        // the run, such as messages about a full pocket, does not disturb the comparison.
        if (m.textId < 1850 || m.textId > 1870) continue;
        Line line{m.textId, {}};
        for (const auto& arg : m.args)
            line.args.push_back(arg.value);
        course.lines.push_back(line);
    }
    return course;
}

// Both lines come before the answer, so every course of a player starts with them; only the price
// changes.
std::vector<Line> Opening(int price) {
    return {{1867, {}}, {1850, {std::to_string(price)}}};
}

std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TravellerEvents, GeezerAComputerPlayerPaysAndIsNoddedAtOrRewardedOrRefusesAndIsLeftOrMugged) {
    const EventRunner runEvent = GEEZER_RUNNER;
    struct Case {
        const char* name;
        std::vector<Want> wants; // answer, then the draws of the course
        std::vector<Line> lines;
        int draws;
        int money;
        std::vector<unsigned> items;
        std::vector<unsigned> magic;
        std::array<int, 32> status;
    };
    std::array<int, 32> plain = TestSupport::FixturePlayer::DefaultStatus();
    // In `status`, slot 1 is the sleep and slot 7 the seal, both with the turns they are set to
    // last.
    std::array<int, 32> asleep5 = plain;
    asleep5[1] = 5;
    std::array<int, 32> sealed4 = plain;
    sealed4[7] = 4;
    // A computer's first draw is its answer: even is yes, odd is no. After a yes come the
    // grifter's draw, the nod or reward, the kind of gift and its index; {7, 2} is item 17 and {8,
    // 5} magic 32. After a no come the mugging, the curse and its length: {6, 0} is magic 9 and
    // {4, 3} gives 2 + 3 = 5. Paying leaves 1000 - 250 = 750, a mugging 1000 - 666 = 334.
    const std::vector<Case> cases{
        {"yes, the nod",
         {kEven, kAny, kEven},
         Opening(250) + std::vector<Line>{{1870, {}}},
         3,
         750,
         {},
         {},
         plain},
        {"yes, an item",
         {kEven, kAny, kOdd, kOdd, {7, 2}},
         Opening(250) + std::vector<Line>{{1869, {}}, {1854, {Text(3153)}}},
         5,
         750,
         {17},
         {},
         plain},
        {"yes, a field magic",
         {kEven, kAny, kOdd, kEven, {8, 5}},
         Opening(250) + std::vector<Line>{{1869, {}}, {1854, {Text(3373)}}},
         5,
         750,
         {},
         {32},
         plain},
        {"no, he shuffles off",
         {kOdd, kOdd},
         Opening(250) + std::vector<Line>{{1857, {}}},
         2,
         1000,
         {},
         {},
         plain},
        {"no, mugged and put to sleep",
         {kOdd, kEven, {6, 0}, {4, 3}},
         Opening(250) + std::vector<Line>{{1858, {}}, {1855, {Text(3350)}}, {1864, {"P1"}}, {1865, {"666"}}},
         4,
         334,
         {},
         {},
         asleep5},
        {"no, mugged and sealed",
         {kOdd, kEven, {6, 3}, {3, 0}},
         Opening(250) + std::vector<Line>{{1858, {}}, {1855, {Text(3355)}}, {1863, {"P1"}}, {1865, {"666"}}},
         4,
         334,
         {},
         {},
         sealed4},
    };
    for (const Case& c : cases) {
        // The pockets are emptied, so that afterwards they hold the gift and nothing else.
        const Course course = RunGeezer(runEvent, Players(false, 1000), c.wants, [] {
            P(0).p.name = "P1";
            P(0).item = {};
            P(0).n_item = 0;
            P(0).magic = {};
            P(0).n_magic = 0;
        });
        EXPECT_EQ(course.lines, c.lines) << c.name;
        EXPECT_EQ(course.draws, c.draws) << c.name;
        EXPECT_EQ(P(0).p.money, c.money) << c.name;
        // The window has to end on the same amount as the record, or the player would see a wrong
        // balance.
        EXPECT_EQ(course.moneyShown, std::to_string(c.money)) << c.name;
        // Only the first n_item entries count as held, so the comparison stops there.
        EXPECT_EQ(std::vector<unsigned>(P(0).item.begin(), P(0).item.begin() + P(0).n_item), c.items)
            << c.name;
        EXPECT_EQ(std::vector<unsigned>(P(0).magic.begin(), P(0).magic.begin() + P(0).n_magic), c.magic)
            << c.name;
        EXPECT_EQ(P(0).p.status, c.status) << c.name;
        EXPECT_EQ(P(0).grudge, 0u) << c.name;
        // Neither the payment nor the stolen gold goes to another player.
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(P(i).p.money, 0) << c.name << ", player " << i;
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, GeezerTooLittleMoneyOrARefusalAtTwoGoldOrLessChangesNothing) {
    const EventRunner runEvent = GEEZER_RUNNER;
    struct Case {
        const char* name;
        int money;
        std::vector<Want> wants;
        std::vector<Line> lines;
        int draws;
    };
    // The answer is the one draw in each of these. A yes fails when the price is above the money:
    // 1 G against 2, or a debt of 400 against 100. After a no, 2 G or less is not worth a mugging,
    // so that draw is left out.
    const std::vector<Case> cases{
        {"a debt asks a quarter of it, and a yes ends poor",
         -400,
         {kEven},
         Opening(100) + std::vector<Line>{{1859, {}}},
         1},
        {"1 G asks 2", 1, {kEven}, Opening(2) + std::vector<Line>{{1859, {}}}, 1},
        {"a no at 2 G draws no mugging", 2, {kOdd}, Opening(2) + std::vector<Line>{{1857, {}}}, 1},
        {"a no in debt draws no mugging", -400, {kOdd}, Opening(100) + std::vector<Line>{{1857, {}}}, 1},
    };
    for (const Case& c : cases) {
        const Course course = RunGeezer(runEvent, Players(false, c.money), c.wants);
        EXPECT_EQ(course.lines, c.lines) << c.name;
        EXPECT_EQ(course.draws, c.draws) << c.name;
        EXPECT_EQ(P(0).p.money, c.money) << c.name;
        EXPECT_EQ(P(0).p.status, TestSupport::FixturePlayer::DefaultStatus()) << c.name;
        EXPECT_EQ(P(0).n_item, 0u) << c.name;
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, GeezerAHumanAnswersOnThePadAndIsAskedNoDraw) {
    const EventRunner runEvent = GEEZER_RUNNER;
    // Yes: the grifter's and the nod's draws, then the gift's.
    Course course =
        RunGeezer(runEvent, Players(true, 2000), {kAny, kOdd, kOdd, {7, 0}}, [] { P(0).p.name = "P1"; });
    // {7, 0} is the first item of the list, id 3, whose name is 3136 + 3 = 3139. The price is 2000
    // / 4 = 500.
    EXPECT_EQ(course.lines, Opening(500) + std::vector<Line>({{1869, {}}, {1854, {Text(3139)}}}));
    // One fewer than a computer needs for the same course, because the answer comes from the pad.
    EXPECT_EQ(course.draws, 4);
    EXPECT_EQ(P(0).p.money, 1500);
    EXPECT_EQ(P(0).item[0], 3u);
    // The fanfare ducks the music (seen after the pass that set the counter, whose hook counted
    // once); a scene that ends before the duck has run out gives the music its volume back.
    EXPECT_EQ(course.maxDuck, Event::Event_22::kDuckPasses - 1);
    EXPECT_EQ(course.endDuck, 0);
    LeaveBoard();

    // No: the mugging's draws only; Down lasts 4-6.
    course = RunGeezer(
        runEvent, Players(true, 2000), {kEven, {6, 4}, {3, 1}}, [] { P(0).p.name = "P1"; }, true);
    EXPECT_EQ(course.lines,
              Opening(500) +
                  std::vector<Line>({{1858, {}}, {1855, {Text(3360)}}, {1853, {"P1"}}, {1865, {"1333"}}}));
    // Mugging, curse and length. The grifter's draw belongs to a payment, so a refusal does not
    // make it.
    EXPECT_EQ(course.draws, 3);
    EXPECT_EQ(P(0).p.money, 2000 - 1333);
    // Slot 22 is set by magic 19, at index 4 of the curses: 4 + 1 % 3 = 5.
    EXPECT_EQ(P(0).p.status[22], 5);
    LeaveBoard();
}

TEST_F(TravellerEvents, GeezerTheGiftComesThroughAFullPocket) {
    const EventRunner runEvent = GEEZER_RUNNER;
    for (bool computer : {true, false}) {
        // The two lists want the same course; the computer's has one draw more in front, for its
        // answer.
        const Course course = RunGeezer(runEvent, Players(!computer, 1000),
                                        computer ? std::vector<Want>{kEven, kAny, kOdd, kOdd, {7, 2}}
                                                 : std::vector<Want>{kAny, kOdd, kOdd, {7, 2}},
                                        [] {
                                            GameWork::PlayerParam& p = P(0);
                                            // Filled with copies of item 1, which is not among his
                                            // gifts, up to the pocket's own limit m_item.
                                            for (unsigned k = 0; k < p.m_item; ++k)
                                                p.item[k] = 1;
                                            p.n_item = p.m_item;
                                        });
        SCOPED_TRACE(computer ? "computer" : "human");
        // Must be fatal, since back() on an empty list is undefined.
        ASSERT_FALSE(course.lines.empty());
        EXPECT_EQ(course.lines.back(), (Line{1854, {Text(3153)}}));
        // One of the pocket's entries went for the gift or the gift itself: the pocket stays full.
        EXPECT_EQ(P(0).n_item, P(0).m_item);
        EXPECT_EQ(P(0).p.money, 750);
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, GeezerTheGrifterTakesThePaymentForTheFirstOpenHirerAndHisDrawIsMadeWithoutOne) {
    const EventRunner runEvent = GEEZER_RUNNER;
    struct Case {
        const char* name;
        int hirer;     // -1 none
        int paidHirer; // a hirer already paid before him
        std::vector<Want> wants;
        std::vector<Line> lines;
        int draws;
        int cheatG;
    };
    // The grifter steps in when his draw divides by 3 and an open hirer exists. The run then ends
    // at two draws, because the nod or reward is never reached. If either condition fails, his
    // draw has still been made and the nod follows as the third.
    const std::vector<Case> cases{
        {"a hirer and a draw that lets him",
         2,
         -1,
         {kEven, {3, 0}},
         Opening(250) + std::vector<Line>{{1868, {}}, {1851, {}}},
         2,
         250},
        {"the first open hirer after a paid one",
         3,
         1,
         {kEven, {3, 0}},
         Opening(250) + std::vector<Line>{{1868, {}}, {1851, {}}},
         2,
         250},
        {"a hirer and a draw that does not",
         2,
         -1,
         {kEven, {3, 1}, kEven},
         Opening(250) + std::vector<Line>{{1870, {}}},
         3,
         0},
        {"no hirer: the draw is still made",
         -1,
         -1,
         {kEven, {3, 0}, kEven},
         Opening(250) + std::vector<Line>{{1870, {}}},
         3,
         0},
    };
    for (const Case& c : cases) {
        std::optional<float> shrunk;
        const Course course = RunGeezer(
            runEvent, Players(false, 1000), c.wants,
            [&c] {
                // A hirer whose cheatG is not 0 has been paid already and is passed over. Player 1
                // with 99 comes before player 3, yet player 3 must get the 250.
                if (c.paidHirer >= 0) {
                    P(c.paidHirer).cheatTo = 0;
                    P(c.paidHirer).cheatG = 99;
                }
                if (c.hirer >= 0) P(c.hirer).cheatTo = 0;
            },
            false, {},
            [&](Event::Event_22& e, const TestSupport::MessageRecorder&) {
                // Measures once only, in the first frame that has the grifter on stage and the old
                // man hidden.
                if (shrunk || e.GetGrifter() == 0) return;
                // The pass he takes over: the old man's three figures are hidden, his body and
                // face shrunk together (the blink may have been made again meanwhile).
                std::array<float, 2> scales{};
                // All three figures have to be hidden before the scales count. Returning early
                // leaves `shrunk` empty, so a later frame tries again. The third figure is checked
                // for being hidden but not for its size.
                for (int id = 40; id <= 42; ++id) {
                    auto* figure = dynamic_cast<QXFramework::S2DObject*>(e.GetObject(id).get());
                    if (!figure || figure->GetVisible() != 0) return;
                    if (id < 42) scales[std::size_t(id - 40)] = figure->GetScaleX();
                }
                EXPECT_FLOAT_EQ(scales[1], scales[0]) << c.name;
                shrunk = scales[0];
            });
        EXPECT_EQ(course.lines, c.lines) << c.name;
        if (c.cheatG != 0) {
            // Fatal, because the next check reads the value inside the optional.
            ASSERT_TRUE(shrunk) << c.name;
            // Fifty steps of 5/256 from full size leave 6/256, about 0.023.
            EXPECT_FLOAT_EQ(*shrunk, 1.0f - 50 * 5.0f / 256.0f) << c.name;
        }
        EXPECT_EQ(course.draws, c.draws) << c.name;
        // The player pays his 250 in every case; the grifter only changes who profits from it.
        EXPECT_EQ(P(0).p.money, 750) << c.name;
        EXPECT_EQ(P(0).grudge, c.cheatG != 0 ? 10u : 0u) << c.name;
        if (c.hirer >= 0) {
            EXPECT_EQ(P(c.hirer).cheatG, c.cheatG) << c.name;
        }
        if (c.paidHirer >= 0) {
            EXPECT_EQ(P(c.paidHirer).cheatG, 99) << c.name;
        }
        // No case here ends in a gift: either the grifter cuts the scene short or the geezer nods.
        EXPECT_EQ(P(0).n_item + P(0).n_magic, 0u) << c.name;
        LeaveBoard();
    }
}

// What the figure looks like when his first line after a transformation begins.
struct Figure {
    // Apart from ownLayer, each default differs from what the test expects, so a figure or face
    // that could not be read fails the checks.
    int sequence = -1;
    float scaleX = 0, scaleY = 0;
    int y = 0;
    std::uint32_t colour = 0;
    int shader = -1;
    bool faceShown = true;
    // Background object 3 shows his own layer (BG list entry 2).
    bool ownLayer = false;
    int pose = -1;
};

TEST_F(TravellerEvents, GeezerTransformsIntoTheKindlyOrTheAngryOldManAtFullSize) {
    const EventRunner runEvent = GEEZER_RUNNER;
    struct Case {
        const char* name;
        std::vector<Want> wants;
        TextID line;
        // His pose's sequence, and the one he talks in (the kindly pose holds its own picture).
        int sequence;
        int talking;
        int pose;
        bool ownLayer;
    };
    // {6, 2} is magic 11, which takes no draw for a length, so three wants describe the whole
    // mugging. The reward shows pose 1 on his own layer, the mugging pose 2 without it.
    const std::vector<Case> cases{
        {"the reward", {kEven, kAny, kOdd, kOdd, {7, 0}}, 1869, 1, 1, 1, true},
        {"the mugging", {kOdd, kEven, {6, 2}}, 1858, 3, 2, 2, false},
    };
    for (const Case& c : cases) {
        std::optional<Figure> seen;
        RunGeezer(runEvent, Players(false, 1000), c.wants, {}, false, {},
                  [&](Event::Event_22& e, const TestSupport::MessageRecorder& messages) {
                      // Waits until the latest message is the first line after the change, then
                      // takes one picture and ignores all later frames.
                      if (seen || messages.messages.empty() || messages.messages.back().textId != c.line)
                          return;
                      Figure f;
                      if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(e.GetObject(40).get())) {
                          f.sequence = figure->GetSequence();
                          f.scaleX = figure->GetScaleX();
                          f.scaleY = figure->GetScaleY();
                          f.y = figure->GetY();
                          f.colour = figure->GetColor();
                          f.shader = figure->GetShaderKind();
                      }
                      const auto face = e.GetObject(Event::Event_22::kFace);
                      f.faceShown = face && face->GetVisible() != 0;
                      // Compares the pointers: the background object must show the very layer held
                      // in the event's list, not one that merely looks like it.
                      if (auto* layer = dynamic_cast<QXFramework::BGObject*>(e.GetBGObject(3).get()))
                          f.ownLayer = layer->GetBG() == e.GetBGs().at(2);
                      f.pose = e.GetPose();
                      seen = f;
                  });
        ASSERT_TRUE(seen) << c.name;
        // Both sequences are allowed, since he may already have started to talk when the line is
        // first seen.
        EXPECT_TRUE(seen->sequence == c.sequence || seen->sequence == c.talking)
            << c.name << ": " << seen->sequence;
        // The change shrinks him on the way. Scale, position, colour and shader must all be back
        // to normal by the time he speaks.
        EXPECT_FLOAT_EQ(seen->scaleX, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(seen->scaleY, 1.0f) << c.name;
        EXPECT_EQ(seen->y, 32) << c.name;
        EXPECT_EQ(seen->colour, 0xFFFFFFFFu) << c.name;
        EXPECT_EQ(seen->shader, 0) << c.name;
        EXPECT_FALSE(seen->faceShown) << c.name;
        EXPECT_EQ(seen->ownLayer, c.ownLayer) << c.name;
        EXPECT_EQ(seen->pose, c.pose) << c.name;
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, GeezerACLibrarySeedChangesNoRecordAndNoDraw) {
    const EventRunner runEvent = GEEZER_RUNNER;
    std::vector<std::string> results;
    // Both runs share the board's seed and the wanted draws, and differ only in std::srand.
    // Anything that let std::rand decide a rule would make the two results differ.
    for (unsigned seed : {1u, 977u}) {
        std::srand(seed);
        const Course course = RunGeezer(runEvent, Players(false, 5000), {kOdd, kEven, {6, 0}, {4, 1}});
        CRandom::State state{};
        CRandom::GetInstance()->GetState(state);
        // State and counter together show that the generator itself ended at the same point, not
        // just that the records agree.
        results.push_back(std::to_string(state.state) + "/" + std::to_string(state.counter) + " " +
                          std::to_string(P(0).p.money) + " " + std::to_string(P(0).p.status[1]) + " " +
                          std::to_string(course.lines.size()));
        LeaveBoard();
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(TravellerEvents, GeezerAnEnemyActingInAPlayersPlaceEndsAfterTheOpeningWithNoDrawAndNoChange) {
    const EventRunner runEvent = GEEZER_RUNNER;
    // Indices from 4 on mean enemies, so 4 + 3 is enemy 3. No wants are given, which makes
    // SetDraws accept the current state at once.
    TestSupport::BoardRecord board = Players(false, 1000).CurrentPlayer(4 + 3);
    const Course course = RunGeezer(runEvent, board, {}, [] { GameWork::GetEnemy(3).p.money = 400; });
    // Not one of the lines from 1850 to 1870 may appear, so no price is named and no question
    // asked.
    EXPECT_TRUE(course.lines.empty());
    EXPECT_EQ(course.draws, 0);
    EXPECT_EQ(GameWork::GetEnemy(3).p.money, 400);
    EXPECT_EQ(P(0).p.money, 1000);
}

// Made for the folder of another event, where neither file is: both are reported with their
// paths, and the scene runs its course without a figure or a layer.
TEST_F(TravellerEvents, GeezerWithoutHisSheetAndLayerTheSceneStillEndsWithItsChanges) {
    const EventRunner runEvent = GEEZER_RUNNER;
    // The capture has to surround Create, because the missing files are reported while the event
    // is being made.
    testing::internal::CaptureStderr();
    auto event = std::dynamic_pointer_cast<Event::Event_22>(Event::Event_22::Create(13, 23, 0));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(event, nullptr);
    for (const char* file : {"N_O_10.spranm", "N_N_01.mpd"}) {
        const std::string path(Event::MakeEventPath(13, file, true, false));
        EXPECT_NE(log.find(path), std::string::npos) << path << " in: " << log;
    }
    // The same draws as the course with an item in the computer test, so the same gift is expected
    // although there is nothing to see.
    const Course course = RunGeezer(runEvent, Players(false, 1000), {kEven, kAny, kOdd, kOdd, {7, 2}}, {},
                                    false, {}, {}, event);
    EXPECT_EQ(course.lines.back(), (Line{1854, {Text(3153)}}));
    EXPECT_EQ(P(0).p.money, 750);
    EXPECT_EQ(P(0).item[0], 17u);
}

TEST_F(TravellerEvents, GeezerHisFilesHoldEverySequenceTheSceneShowsInBothIllustrationSettings) {
    // The setting is global, so it is kept here and put back at the end for the tests that follow.
    const int illust = GameWork::EstInstance().GetIllustEffect();
    for (int setting : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(setting);
        // Built again for each setting, after the setting is changed, so that the path can follow
        // it.
        const std::string sheetPath(Event::MakeEventPath(14, "N_O_10.spranm", true, false));
        const std::shared_ptr<QX2D::SpriteAnime> sheet = QX2D::SpriteAnime::Create(sheetPath);
        ASSERT_NE(sheet, nullptr) << sheetPath;
        for (std::uint32_t id = 0; id <= 10; ++id) {
            // Adds up the times of the sequence's frames. A sequence without any frames comes to 0
            // and fails, as does one longer than 120 ticks.
            int ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(id))
                ticks += static_cast<int>(frame.time);
            EXPECT_GT(ticks, 0) << sheetPath << " sequence " << id;
            EXPECT_LE(ticks, 120) << sheetPath << " sequence " << id;
        }
        const std::string layerPath(Event::MakeEventPath(14, "N_N_01.mpd", true, false));
        EXPECT_NE(QX2D::BG::Create(layerPath, false, 0), nullptr) << layerPath;
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

} // namespace GeezerTestLocal

namespace GeezerTestLocal {

// Through the event manager: the request runs the real factory entry, the scene plays and the run
// ends with no follow-up.
TEST_F(TravellerEvents, GeezerTheManagerRunsHimAndEndsWithNoFollowUp) {
    UseRecord(Players(false, 1000));
    // Clears what an earlier event may have left, so that the follow-up read later belongs to this
    // run.
    Event::Work = Event::EventWork{};
    TestSupport::MessageRecorder messages;
    // Starts at 0 and not at the expected -1, so the check fails if the last step never ran.
    std::int32_t lastFollowUp = 0;
    auto scene = TestSupport::BoardScene::Steps({
        [](TestSupport::BoardScene&) {
            GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
            Game::CurrentSquareKind = 20;
            // The turn loop keeps the computer player's input flag.
            Game::UpdateCpuInputFlag(0);
            // An odd answer is no and an odd second draw means no mugging: the shortest course of
            // a player with money. Nothing is paid, so hirers need no clearing here.
            SetDraws({kOdd, kOdd});
        },
        [](TestSupport::BoardScene& s) { s.RunEvent(14); },
        [&](TestSupport::BoardScene&) { lastFollowUp = Event::Work.lastFollowUp; },
    });
    ASSERT_TRUE(Enter(scene));
    // The frame limit turns a scene that hangs into a failed test instead of an endless one.
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 3000, "the geezer's run");
    EXPECT_EQ(lastFollowUp, -1);
    std::vector<TextID> shown;
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= 1850 && m.textId <= 1870) shown.push_back(m.textId);
    // Opening, price and his shuffling off, each shown once; a scene started twice would repeat
    // them.
    EXPECT_EQ(shown, (std::vector<TextID>{1867, 1850, 1857}));
    EXPECT_EQ(P(0).p.money, 1000);
}

} // namespace GeezerTestLocal

#undef GEEZER_RUNNER
