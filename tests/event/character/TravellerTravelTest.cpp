// The Travel Service: the trip's rules from given draws and from the game's generator, the scene
// through the real game loop for computer and human players, on the castle board and for an enemy
// fighter, and the passenger on the destination square when the turn cycle reaches the next turn.
#include "event/character/TravellerFixture.h"

#include "event/base/EventWork.h"
#include "event/character/CharacterRules.h"
#include "event/character/Event_23.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/window/VariousWindow.h"
#include "game/TurnCycleFixture.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "graphics/board/FieldPlayer.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace TravellerTravelTestLocal {

using TestSupport::BoardRecord;

constexpr int kEventNo = 15;
constexpr int kPlainSquareBG = 23;
// The same number names the human's pad when the board record is built and the Gamepad slot
// written before each frame. The two must stay equal, or the held button reaches a pad that the
// acting player does not read.
constexpr int kKeyboard = 4;
constexpr std::uint32_t kDecide = 0x10;
constexpr int kCastleBoard = 6;

// Hands out the listed draws in order and counts them; a draw past the list is a failure.
class Draws {
public:
    explicit Draws(std::vector<std::uint32_t> values) : m_values(std::move(values)) {}
    // The returned function keeps a pointer to this object, so the Draws must outlive each call of
    // it and must not be moved or copied in between. The tests keep it as a local beside the plan
    // call for that reason.
    std::function<std::uint32_t()> Source() {
        return [this]() -> std::uint32_t {
            // Throwing catches a trip that redraws too often. The opposite mistake, too few draws,
            // is caught by comparing Used() with the length of the list, so together they pin the
            // exact number of draws.
            if (m_used >= m_values.size()) {
                throw std::runtime_error("more draws than listed");
            }
            return m_values[m_used++];
        };
    }
    std::size_t Used() const { return m_used; }

private:
    std::vector<std::uint32_t> m_values;
    std::size_t m_used = 0;
};

TEST_F(TravellerRules, TravelTripsFromGivenDrawsWithTheirRedrawsAndFares) {
    struct Case {
        const char* name;
        int map;
        int story;
        int last;
        std::int64_t money;
        std::vector<std::uint32_t> draws;
        int people;
        bool freeTrip;
        int destination;
        int fare;
    };
    // The first value of each list gives the people, value mod 100000 plus 100000: 23456 becomes
    // 123456. Later values give the destination mod the number of destinations, repeated while it
    // equals the last one. In the second case 7 and 10 are both 1 mod 3, the last destination, so
    // 8 decides with 2. With stage 12 the divisor stops at 9: 13 gives 4, which was the last, and
    // 20 gives 2.
    const std::vector<Case> cases{
        {"the first destination draw lands", 0, 5, 0, 600, {23456, 12}, 123456, false, 2, 100},
        {"two redraws off the last destination", 0, 3, 1, 5, {99999, 7, 10, 8}, 199999, false, 2, 1},
        {"stage 2 after destination 0 always goes to 1", 0, 2, 0, -600, {0, 4, 6, 3}, 100000, false, 1, 100},
        {"a stage above 9 draws over the nine destinations",
         0,
         12,
         4,
         999999999,
         {5, 13, 20},
         100005,
         false,
         2,
         166666666},
        {"stage 0: one draw, the single destination although it was the last",
         0,
         0,
         0,
         12,
         {1, 77},
         100001,
         false,
         0,
         2},
        {"a negative stage counts as one destination", 0, -3, 0, 0, {2, 5}, 100002, false, 0, 1},
        {"stage 1 after another destination", 0, 1, 5, 7, {3, 3}, 100003, false, 0, 1},
        {"the castle board: home for free after the pool's draw",
         kCastleBoard,
         5,
         3,
         600,
         {42},
         100042,
         true,
         -1,
         0},
    };
    for (const Case& c : cases) {
        Draws draws(c.draws);
        const Event::TravelTrip trip = Event::PlanTravelTrip(c.map, c.story, c.last, c.money, draws.Source());
        EXPECT_EQ(trip.people, c.people) << c.name;
        EXPECT_EQ(trip.freeTrip, c.freeTrip) << c.name;
        EXPECT_EQ(trip.destination, c.destination) << c.name;
        EXPECT_EQ(trip.fare, c.fare) << c.name;
        EXPECT_EQ(draws.Used(), c.draws.size()) << c.name;
    }
}

TEST_F(TravellerRules, TravelFareIsASixthOfTheMoneysAbsoluteValueAndAtLeastOne) {
    // The division drops its remainder: 11 / 6 is 1 and 12 / 6 is 2, so 12 is the first amount
    // that costs more than the minimum. The sign plays no part, -600 costs 100 just as 600 would,
    // and even no money at all costs 1.
    const std::vector<std::pair<std::int64_t, int>> cases{
        {5, 1},
        {0, 1},
        {-5, 1},
        {6, 1},
        {11, 1},
        {12, 2},
        {-600, 100},
        {999999999, 166666666},
        {-999999999, 166666666},
    };
    for (const auto& [money, fare] : cases)
        EXPECT_EQ(Event::TravelFare(money), fare) << money;
}

TEST_F(TravellerRules, TravelTripFromTheGamesGeneratorDrawsThePoolThenTheDestination) {
    constexpr int kStory = 3;
    CRandom::State start{};
    // The state is set and then read back, so start is exactly what the generator reports. It
    // serves twice: to rewind after the values have been listed, and as the base for counting the
    // trip's own draws.
    CRandom::GetInstance()->SetState(CRandom::State{1, 4711});
    CRandom::GetInstance()->GetState(start);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 12; ++i)
        values.push_back(CRandom::Rand());
    // The last destination is the first destination draw: the trip draws again.
    const int last = static_cast<int>(values[1] % kStory);
    std::size_t used = 2;
    int destination = last;
    while (destination == last)
        destination = static_cast<int>(values[used++] % kStory);
    ASSERT_LT(used, values.size());

    // Listing the values moved the generator on by twelve. Without this rewind the trip would draw
    // from the thirteenth value, and neither people nor destination would match the list.
    CRandom::GetInstance()->SetState(start);
    const Event::TravelTrip trip =
        Event::PlanTravelTrip(0, kStory, last, -601, [] { return CRandom::Rand(); });
    CRandom::State after{};
    CRandom::GetInstance()->GetState(after);
    EXPECT_EQ(trip.people, static_cast<int>(values[0] % 100000) + 100000);
    EXPECT_EQ(trip.destination, destination);
    EXPECT_EQ(trip.fare, 100);
    EXPECT_FALSE(trip.freeTrip);
    // The counter rises by one with each Rand, so the difference is the number of draws the trip
    // made. It has to equal the people's draw, the refused one and the redraws up to the accepted
    // destination.
    EXPECT_EQ(after.counter - start.counter, static_cast<int>(used));
}

TEST_F(TravellerRules, TravelNamesThePriceSecondOnlyInLanguage3) {
    for (int language = 0; language <= 4; ++language) {
        // Position i of the array holds the number of the argument put in place i, where 0 is the
        // people, 1 the destination's name and 2 the fare. {0, 2, 1} therefore shows people, fare,
        // name.
        const std::array<int, 3> expected =
            language == 3 ? std::array<int, 3>{0, 2, 1} : std::array<int, 3>{0, 1, 2};
        EXPECT_EQ(Event::TravelArgumentOrder(language), expected) << language;
    }
}

// What a run of the scene showed and left.
struct TravelRun {
    std::shared_ptr<Event::Event_23> event;
    std::vector<Game::ShownMessage> messages;
    // Stays -1 when the event could not be made or the setup never ran, so a scene that did not
    // start cannot be mistaken for one that made no draw.
    int draws = -1;
    std::string moneyShown;
    int mostConfetti = 0;
    // Holds changes only: a pose is added when it differs from the one before, so the list is the
    // order of poses and not one entry per frame.
    std::vector<int> poses;

    std::vector<std::int32_t> TextIds() const {
        std::vector<std::int32_t> ids;
        for (const Game::ShownMessage& m : messages)
            ids.push_back(m.textId);
        return ids;
    }
    // Joins the arguments of every message with this id. A line shown twice would give its
    // arguments twice, so comparing with a single set also checks that the line came once.
    std::vector<std::string> ArgsOf(std::int32_t id) const {
        std::vector<std::string> values;
        for (const Game::ShownMessage& m : messages)
            if (m.textId == id)
                for (const auto& arg : m.args)
                    values.push_back(arg.value);
        return values;
    }
};

// The event runner of the test body (EventFrameTest::RunEvent).
using Runner = std::function<int(const BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                                 const std::function<void()>&, const std::function<void()>&)>;
// A macro because the lambda has to capture the test body's own this: RunEvent belongs to the
// fixture, while RunTravel is a free function that can only be handed a callable.
#define TRAVEL_RUNNER                                                                                        \
    [this](const auto& b, const auto& e, const auto& s, const auto& f) { return RunEvent(b, e, s, f); }

// Puts back what the scenes' tests change beside the record: the language, the board map read,
// the held pads.
class SceneScope {
public:
    // The work sits in a destructor because a failed ASSERT returns from the test at once, and
    // code at the end of the body would then be skipped. The language, map or held button would
    // leak into the next test.
    ~SceneScope() {
        GameHarness::beforeFrame = nullptr;
        CurrentLanguage = m_language;
        Game::LoadedMapId = m_map;
    }

private:
    // Both initialisers read the globals when the scope is built, so a test has to create its
    // SceneScope before it changes either of them. That is why it is the first statement of each
    // test that uses it.
    int m_language = CurrentLanguage;
    int m_map = Game::LoadedMapId;
};

int DrawCount() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state.counter;
}

GameWork::PlayerParam& Player(int n) {
    return GameWork::GetPlayerParam(n);
}

// Runs the scene on board through the real game loop: setup runs on the entered board; a human
// holds decide on the keyboard's pad; prepare changes the event before it starts.
TravelRun RunTravel(const Runner& runEvent, const BoardRecord& board, const std::function<void()>& setup,
                    bool human = false, const std::function<void(Event::Event_23&)>& prepare = {}) {
    TravelRun run;
    run.event =
        std::dynamic_pointer_cast<Event::Event_23>(Event::Event_23::Create(kEventNo, kPlainSquareBG, 0));
    EXPECT_NE(run.event, nullptr);
    if (!run.event) return run;
    if (prepare) prepare(*run.event);
    // The recorder must exist before the event runs, and its messages are copied into the result
    // before it goes out of scope at the end of this function.
    TestSupport::MessageRecorder recorder;
    int drawsAtStart = -1;
    if (human)
        GameHarness::beforeFrame = [] {
            Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
            // All three words are written again before each frame, so decide counts as newly
            // pressed, held and repeating every time. Any wait for the button ends without the
            // test knowing when it comes.
            words.hold = words.trigger = words.repeat = kDecide;
        };
    runEvent(
        board, run.event,
        [&] {
            if (setup) setup();
            // Read after setup, so changes that setup makes to the generator are not counted as
            // draws of the scene.
            drawsAtStart = DrawCount();
        },
        [&] {
            Event::Event_23& e = *run.event;
            run.mostConfetti = std::max(run.mostConfetti, e.ActiveConfetti());
            if (run.poses.empty() || run.poses.back() != e.GetPose()) run.poses.push_back(e.GetPose());
            if (auto window = e.GetVariousWindow(1))
                for (const auto& item : window->GetTexts())
                    if (!item.text->GetArgs().empty()) run.moneyShown = item.text->GetArgs()[0].value;
        });
    GameHarness::beforeFrame = nullptr;
    run.draws = drawsAtStart < 0 ? -1 : DrawCount() - drawsAtStart;
    run.messages = recorder.messages;
    return run;
}

// The generator's next values on the current record, the generator left as it was.
std::vector<std::uint32_t> NextValues(int count) {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(CRandom::Rand());
    // Putting the state back makes this a look ahead: the scene that follows draws the very values
    // returned here, so expectations can be worked out from them.
    CRandom::GetInstance()->SetState(state);
    return values;
}

TEST_F(TravellerEvents, TravelSendsAComputerOrAHumanOnAPaidTripInEveryLanguagesArgumentOrder) {
    SceneScope scope;
    struct Case {
        const char* name;
        bool human;
        int language;
        int money;
        int story;
        int last;
        int fare;
        int moneyAfter;
    };
    // The fare is taken from the money even in debt: -600 has a fare of 100 and leaves -700. In
    // the last case 999999990 / 6 is 166666665, and the subtraction would reach -1166666655, so
    // the result is held at -999999999.
    const std::vector<Case> cases{
        {"a computer pays a sixth", false, 1, 600, 4, 2, 100, 500},
        {"a human with 5 G pays 1", true, 1, 5, 3, 0, 1, 4},
        {"a computer in debt pays a sixth of the debt, price second in language 3", false, 3, -600, 2, 0, 100,
         -700},
        {"the debt stops at nine digits", true, 1, -999999990, 9, 8, 166666665, -999999999},
    };
    for (const Case& c : cases) {
        // The player under test has to be player 0, the one who acts. The order of the Human and
        // Computer calls therefore changes with the case, and the other kind sits beside it as
        // player 1.
        BoardRecord board =
            c.human ? BoardRecord().Human(kKeyboard).Computer() : BoardRecord().Computer().Human(kKeyboard);
        board.Story(c.story).Calendar(2, 3).CurrentPlayer(0).Seed(31);
        board.Player(0).money = c.money;
        std::vector<std::uint32_t> values;
        const TravelRun run = RunTravel(
            TRAVEL_RUNNER, board,
            [&] {
                CurrentLanguage = c.language;
                Player(0).ct = c.last;
                // Read inside setup because the generator's state comes with the entered record.
                // Before that point it would still be the state left by the previous scene.
                values = NextValues(20);
            },
            c.human);
        ASSERT_FALSE(values.empty()) << c.name;
        const int people = static_cast<int>(values[0] % 100000) + 100000;
        std::size_t used = 1;
        int destination = c.last;
        const int count = std::min(c.story, 9);
        // Works out the destination apart from the scene, by the same redraw rule. The test on
        // count ends the loop when there is a single destination, since that one would equal the
        // last for ever.
        do {
            destination = static_cast<int>(values[used++] % static_cast<std::uint32_t>(count));
        } while (destination == c.last && count > 1);

        const GameWork::PlayerParam& p = Player(0);
        EXPECT_EQ(run.draws, static_cast<int>(used)) << c.name;
        EXPECT_EQ(p.ct, destination) << c.name;
        EXPECT_EQ(p.p.map, 0) << c.name;
        const Event::TravelDestination& place =
            Event::TravelDestinationTable[static_cast<std::size_t>(destination)];
        EXPECT_EQ(std::make_pair(p.p.cx, p.p.cy), std::make_pair(place.x, place.y)) << c.name;
        EXPECT_EQ(p.p.money, c.moneyAfter) << c.name;
        EXPECT_EQ(run.moneyShown, std::to_string(c.moneyAfter)) << c.name;
        // The order of the lines is part of the check. 1872 carries the people, destination and
        // fare, and 1877 the fare alone; both are examined by their arguments below.
        EXPECT_EQ(run.TextIds(), (std::vector<std::int32_t>{1871, 1872, 1877, 1873})) << c.name;
        const std::string name = GetText(place.name);
        const std::vector<std::string> args =
            c.language == 3 ? std::vector<std::string>{std::to_string(people), std::to_string(c.fare), name}
                            : std::vector<std::string>{std::to_string(people), name, std::to_string(c.fare)};
        EXPECT_EQ(run.ArgsOf(1872), args) << c.name;
        EXPECT_EQ(run.ArgsOf(1877), std::vector<std::string>{std::to_string(c.fare)}) << c.name;
        // The host came in talking and stood silent by the plate, then talked along with his lines;
        // the confetti fell meanwhile.
        ASSERT_GE(run.poses.size(), 4u) << c.name;
        EXPECT_EQ(std::vector<int>(run.poses.begin(), run.poses.begin() + 4),
                  (std::vector<int>{-1, Event::Event_23::kTalkingPose, Event::Event_23::kSilentPose,
                                    Event::Event_23::kTalkingPose}))
            << c.name;
        EXPECT_EQ(run.event->GetHostY(), 30) << c.name;
        EXPECT_GT(run.mostConfetti, 0) << c.name;
        EXPECT_EQ(Player(1).p.money, 0) << c.name << ": nobody else pays";
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, TravelOnTheCastleBoardTakesThePlayerHomeForFreeAndKeepsTheMap) {
    SceneScope scope;
    for (const bool human : {false, true}) {
        BoardRecord board = human ? BoardRecord().Human(kKeyboard) : BoardRecord().Computer();
        board.Story(5).Calendar(2, 3).CurrentPlayer(0).Seed(5);
        board.Player(0).money = 600;
        // x and y are the square the free trip returns to, while cx and cy, set in the setup
        // below, are where the player stands. The two differ, 13, 32 against 20, 9, so a trip that
        // moved nobody would be noticed.
        board.Player(0).x = 13;
        board.Player(0).y = 32;
        std::uint32_t first = 0;
        const TravelRun run = RunTravel(
            TRAVEL_RUNNER, board,
            [&] {
                // The board that was read and the player's own map number are set together, so the
                // scene finds the player on the castle board whichever of the two it looks at.
                Game::LoadedMapId = kCastleBoard;
                GameWork::Param& p = Player(0).p;
                p.map = kCastleBoard;
                p.cx = 20;
                p.cy = 9;
                Player(0).ct = 4;
                first = NextValues(1)[0];
            },
            human);
        const GameWork::PlayerParam& p = Player(0);
        EXPECT_EQ(run.draws, 1) << human;
        EXPECT_EQ(std::make_pair(p.p.cx, p.p.cy), std::make_pair(13u, 32u)) << human;
        EXPECT_EQ(p.p.map, kCastleBoard) << human;
        // The free trip chooses no destination, so the remembered last one stays 4 and the pool's
        // draw is the only one made.
        EXPECT_EQ(p.ct, 4) << human;
        EXPECT_EQ(p.p.money, 600) << human;
        EXPECT_EQ(run.TextIds(), (std::vector<std::int32_t>{1871, 1874, 1873})) << human;
        EXPECT_EQ(run.ArgsOf(1874), std::vector<std::string>{std::to_string(first % 100000 + 100000)})
            << human;
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, TravelForAnEnemyFighterEndsAfterItsOpeningWithNoDrawAndNoChange) {
    SceneScope scope;
    // Numbers from 4 upward in CurrentPlayer stand for enemies, so 4 + 3 lets enemy 3 act. Player
    // 0 has money of its own to show that the fare is not charged to a player instead.
    BoardRecord board = BoardRecord().Computer().Computer().Story(4).CurrentPlayer(4 + 3);
    board.Player(0).money = 600;
    GameWork::Param before{};
    const TravelRun run = RunTravel(TRAVEL_RUNNER, board, [&] {
        GameWork::GetEnemy(3).p.money = 900;
        // Copied after the money is set, so the comparison at the end covers only what the scene
        // itself did to the enemy.
        before = GameWork::GetEnemy(3).p;
    });
    const GameWork::Param& enemy = GameWork::GetEnemy(3).p;
    EXPECT_EQ(run.draws, 0);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(enemy.money, before.money);
    EXPECT_EQ(std::make_tuple(enemy.map, enemy.cx, enemy.cy),
              std::make_tuple(before.map, before.cx, before.cy));
    EXPECT_EQ(Player(0).p.money, 600);
    EXPECT_EQ(Player(0).ct, 0);
}

TEST_F(TravellerEvents, TravelWithAnotherDecorationSeedLeavesTheSameRecordsAndGenerator) {
    SceneScope scope;
    struct After {
        int money, ct, map;
        unsigned cx, cy;
        CRandom::State random;
        // Compares the generator's state as well as its counter. The trip's result could agree by
        // chance even if a decoration had drawn from the game's generator, but these two would
        // then differ.
        bool operator==(const After& o) const {
            return money == o.money && ct == o.ct && map == o.map && cx == o.cx && cy == o.cy &&
                   random.counter == o.random.counter && random.state == o.random.state;
        }
    };
    std::vector<After> results;
    for (const unsigned seed : {1u, 987654u}) {
        BoardRecord board =
            BoardRecord().Computer().Computer().Story(6).Calendar(2, 3).CurrentPlayer(1).Seed(77);
        board.Player(1).money = 12345;
        // Seeding in the setup, on the entered board, puts rand() at a known point just before the
        // event runs. Only this seed differs between the two passes, since the record and its
        // generator seed are the same.
        const TravelRun run = RunTravel(TRAVEL_RUNNER, board, [seed] { std::srand(seed); });
        After after{Player(1).p.money, Player(1).ct, Player(1).p.map, Player(1).p.cx, Player(1).p.cy, {}};
        CRandom::GetInstance()->GetState(after.random);
        results.push_back(after);
        EXPECT_GT(run.mostConfetti, 0) << seed;
        LeaveBoard();
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0] == results[1]);
    // 12345 / 6 is 2057 after dropping the remainder, so 10288 is left. Without this check two
    // runs that both failed to charge would still compare equal.
    EXPECT_EQ(results[0].money, 12345 - 12345 / 6);
}

TEST_F(TravellerEvents, TravelWithoutItsSheetAndItsOwnLayerStillEndsWithTheTripPaid) {
    SceneScope scope;
    BoardRecord board = BoardRecord().Computer().Story(3).Calendar(2, 3).CurrentPlayer(0).Seed(9);
    board.Player(0).money = 60;
    const TravelRun run = RunTravel(
        TRAVEL_RUNNER, board, [] { Player(0).ct = 0; }, false,
        [](Event::Event_23& e) {
            // Both are removed through prepare, before the event starts, so the scene has to cope
            // from its first frame. The fare is still 60 / 6 = 10, which leaves 50.
            e.SetSpriteAnime(0, nullptr);
            e.EraseBGs(2, 1);
        });
    EXPECT_EQ(run.TextIds(), (std::vector<std::int32_t>{1871, 1872, 1877, 1873}));
    EXPECT_EQ(Player(0).p.money, 50);
    // The last destination was set to 0 and stage 3 offers three, so the redraw rule excludes 0.
    // Any other value shows that the trip was really made.
    EXPECT_NE(Player(0).ct, 0);
    EXPECT_EQ(run.event->GetObject(Event::CharacterEvent::kCharacterSprite), nullptr);
    EXPECT_EQ(run.mostConfetti > 0, true) << "the pieces fall unseen";
}

TEST_F(TravellerEvents, TravelSheetAndOwnLayerAreAmongTheDataInBothIllustrationSettings) {
    SceneScope scope;
    for (const std::string prefix : {"", "H_"}) {
        const std::string folder = "/Event/EV/EV23PI/" + prefix;
        const auto sheet = QX2D::SpriteAnime::Create(folder + "N_O_11.spranm");
        ASSERT_NE(sheet, nullptr) << prefix;
        for (std::uint32_t sequence = 0; sequence <= 4; ++sequence)
            EXPECT_FALSE(sheet->FindSequence(sequence).empty()) << prefix << sequence;
        EXPECT_NE(QX2D::BG::Create(folder + "N_N_01.mpd", false, 0), nullptr) << prefix;
    }
}

// The turn cycle: player 0's dispatch runs request 15 through the event manager; when player 1's
// turn starts, player 0's piece stands on the destination square of the board just read.
TEST_F(TravellerEvents, TravelThePassengerStandsOnTheDestinationSquareAtTheNextTurn) {
    SceneScope scope;
    TurnTest::AutoSlotScope autoSlot;
    BoardRecord board = BoardRecord().Computer().Computer().Story(4).Calendar(1, 2).CurrentPlayer(0).Seed(21);
    board.Player(0).money = 1200;
    UseRecord(board);
    const auto realEvent = Game::Makers::boardEvent.Get();
    TurnTest::StepLog log;
    bool ran = false;
    // Replaces what happens on a square: player 0's first dispatch runs the event, and every other
    // one ends at once. No other square's effect can then change the money or the position before
    // they are read.
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope dispatch(
        Game::Makers::disMasu, [&](GameWork::Param*, GameWork::PlayerParam*) {
            if (ran || TurnTest::Acting() != 0) return TurnTest::Ends();
            ran = true;
            return realEvent(kEventNo);
        });
    std::optional<std::pair<int, int>> piece;
    std::optional<std::pair<unsigned, unsigned>> square;
    int mapAtTurn = -1;
    Game::Maker<TurnTest::CoPtr(GameWork::Param*, GameWork::PlayerParam*)>::Scope start(
        Game::Makers::startTurn,
        [&, f = Game::Makers::startTurn.Get()](GameWork::Param* a, GameWork::PlayerParam* b) {
            // Takes the first start of player 1's turn after the trip and no later one, because
            // square is filled by then. The piece is read at that moment, before the turn itself
            // goes on.
            if (ran && TurnTest::Acting() == 1 && !square) {
                const GameWork::Param& p = Player(0).p;
                square = std::make_pair(p.cx, p.cy);
                mapAtTurn = Game::LoadedMapId;
                auto figure = std::dynamic_pointer_cast<QX2D::FieldPlayer>(
                    Game::GameMain::Current()->GetMain().GetObject(0));
                if (figure) piece = std::make_pair(figure->GetX(), figure->GetY());
            }
            return f(a, b);
        });
    ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
    ASSERT_TRUE(TurnTest::Play([&] { return square.has_value(); }, 20000, "the trip and player 1's turn"));
    const GameWork::PlayerParam& p = Player(0);
    // ct is used as an index into the destination table below, so its range is asserted first.
    // Stage 4 allows the destinations 0 to 3.
    ASSERT_GE(p.ct, 0);
    ASSERT_LT(p.ct, 4);
    const Event::TravelDestination& place = Event::TravelDestinationTable[static_cast<std::size_t>(p.ct)];
    EXPECT_EQ(square, std::make_pair(place.x, place.y));
    EXPECT_EQ(p.p.map, 0);
    EXPECT_EQ(mapAtTurn, 0);
    EXPECT_EQ(p.p.money, 1000);
    EXPECT_EQ(Event::Work.lastFollowUp, -1);
    ASSERT_TRUE(piece.has_value()) << "player 0's piece on the board";
    // The record counts in squares and the figure in board positions, so the destination is
    // converted with the piece's own functions before the two are compared.
    EXPECT_EQ(*piece,
              std::make_pair(Game::CoPlayerObject::SquareX(place.x), Game::CoPlayerObject::SquareY(place.y)));
}

} // namespace TravellerTravelTestLocal

#undef TRAVEL_RUNNER
