// The Cowardly Grudge (event 20) made by the factory and run through the real game loop: a person
// at the keyboard bullies it in the timing game (pressing as the cursor passes each cell) and
// blames a rival; computer players play from the generator; the revenge visit lays its curse;
// the spared Grudge gives a gift; a lone player has nobody to blame; the landing chooser brings the
// revenge from `grudgeLv`; another C rand() seed and a missing sheet change nothing that counts.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/character/Event_28.h"
#include "event/character/GrudgeRules.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/window/CWindowMessage.h"
#include "game/checks/CoPlayerCheckStatus.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWindow.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoCommandKeyWait.h"
#include "support/BoardScene.h"
#include "support/ChangedFiles.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace GrudgeEventTestLocal {

using TestSupport::BoardRecord;

// The factory table index of this event. The landing test also expects it as the one number the
// chooser asks for.
constexpr int kEvent = 20;
constexpr int kBackground = 1;
constexpr int kKeyboard = 4;
// Handed to the scene's RunEvent in the landing test, where the manager picks the event itself
// instead of being given number 20.
constexpr int kLandingRequest = 12;
constexpr int kPlainSquare = 20;
constexpr int kBudget = 9000;
// Bits of a pad word. The decide bit 0x10 is also the 16 that the first test presses on an empty
// cell.
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
// Indexed by player number, so a board may hold at most four players. Ann is player 0, the acting
// player in these tests.
constexpr std::array<const char*, 4> kNames{"Ann", "Bob", "Cid", "Dee"};
// The default generator state. A meeting's draws are the final counter minus the 8 given here, so
// a test can replay the same draws on a probe of its own.
constexpr CRandom::State kStart{2026, 8};

// What the person presses on the first frame of an open cell (0: nothing): its index, its kind.
using Presses = std::function<std::uint32_t(int cell, int kind)>;

// The person at the keyboard: reads the messages on, presses the window keys one at a time while a
// window waits, and in the timing game presses as the cursor enters each open cell.
struct Hand {
    std::shared_ptr<Event::Event_28> event;
    std::deque<std::uint32_t> windowKeys;
    // May be left empty, in which case the timing game runs with no button pressed by the person.
    Presses presses;
    // Frames still to wait before the first key goes to a new window.
    int settle = 0;
    bool pressedLast = false;
    // Owning the last wait, and not just its address, keeps it alive, so a new wait cannot be
    // given the same address and be taken for the old one.
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait;

    // Fills hold, trigger and repeat alike, so the press counts whichever word the reader looks
    // at. A button of 0 is no press and leaves pressedLast false, so it costs no release frame.
    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }
    // Runs before each frame and makes at most one press. The timing game comes first, then a
    // message waiting for a key, then a window waiting for a choice.
    void Frame() {
        // Clearing the slot first releases the last frame's button. Without it a single press
        // would read as held for the rest of the run.
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        if (!event) return;
        const int cursor = event->Cursor();
        // The row is 384 wide and has 16 cells of 24, so the cursor enters a cell at multiples of
        // 24: at 48 it enters cell 2. Frames in between fall through to the message and window
        // checks, and positions outside 0 to 383 must not index Cells().
        if (event->GameState() == 1 && cursor >= 0 && cursor < 384 && cursor % 24 == 0) {
            const int cell = cursor / 24;
            const int kind = event->Cells()[std::size_t(cell)].kind;
            if (kind != Event::kGrudgeCellDone && presses) Press(presses(cell, kind));
            // Returns even when nothing was pressed, so a window key is never spent on a frame
            // that belongs to the timing game.
            return;
        }
        // Leaves one frame with no button after a press, so that two equal keys in a row, such as
        // Decide and Decide, arrive as two presses and not as one long one.
        if (std::exchange(pressedLast, false)) return;
        const auto message = Game::MessageWindow();
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        // Top() is asked for just when there is a coroutine, and a window key goes out just while
        // the top one is a key wait. At any other moment the key would be lost and the rest of the
        // list would answer the wrong window.
        if (event->GetCoroutines().Empty()) return;
        const auto top = event->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        // A wait not seen before starts the count at 20. The check below lowers it once a frame,
        // so the first key goes out on the 20th frame of that wait, and later keys for the same
        // wait need just the release frame.
        if (top != lastWait) settle = 20;
        lastWait = top;
        if (settle > 0 && --settle > 0) return;
        // With the list used up the window stays unanswered, so a window that the test did not
        // expect is not confirmed by accident.
        if (windowKeys.empty()) return;
        Press(windowKeys.front());
        windowKeys.pop_front();
    }
};

// One meeting: the board, changes once it stands, the generator's start and the person's keys.
struct Meeting {
    BoardRecord board;
    // Runs after Meet has set its defaults and before the generator is set, so it can override a
    // default, and a draw made in it would not count.
    std::function<void()> prepare;
    CRandom::State start = kStart;
    // Puts the Hand on the keyboard. Without it windowKeys and presses have no effect.
    bool human = false;
    std::deque<std::uint32_t> windowKeys;
    Presses presses;
};

// What a meeting leaves for the checks. The player records are not copied here: tests read them
// from the live state, so they call LeaveBoard after their checks.
struct Outcome {
    std::shared_ptr<Event::Event_28> event;
    std::vector<Game::ShownMessage> messages;
    // The generator's counter after the run minus the counter at the start, so it counts steps by
    // any code that uses the shared generator, not just by the event.
    int draws = 0;

    // The Grudge's own lines and messages, from its plate on.
    std::vector<TextID> Ids() const {
        std::vector<TextID> ids;
        for (const Game::ShownMessage& m : messages)
            if (m.textId >= 1919 && m.textId <= 1957) ids.push_back(m.textId);
        return ids;
    }
    // Gives the arguments of the first message with this id. An empty result can mean that the
    // message was not shown or that it had no arguments, so tests check Ids() as well.
    std::vector<std::string> Args(TextID id) const {
        for (const Game::ShownMessage& m : messages)
            if (m.textId == id) {
                std::vector<std::string> args;
                for (const auto& arg : m.args)
                    args.push_back(arg.value);
                return args;
            }
        return {};
    }
};

// Puts player 0 on turn, which the tests rely on when they treat blame row 0 as player 1. Meet
// later replaces the state that seed 11 gives, but the landing test plays from it.
BoardRecord Players(BoardRecord board) {
    return board.Calendar(6, 2).CurrentPlayer(0).Seed(11);
}

// TravellerEvents::RunEvent, handed over by the test body.
using Runner = std::function<int(const BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                                 const std::function<void()>&, const std::function<void()>&, int)>;

// Runs one meeting from creation to the end and collects what it did. The recorder is set up
// before the event is made, and its messages are copied out before it goes away. The runner comes
// in as a function because RunEvent belongs to the fixture and this is a free function.
Outcome Meet(const Runner& run, const Meeting& m) {
    Outcome out;
    TestSupport::MessageRecorder log;
    out.event = std::dynamic_pointer_cast<Event::Event_28>(Event::CreateEvent(kEvent, kBackground, 0));
    EXPECT_NE(out.event, nullptr) << "entry 20 makes the Grudge";
    // A null event is returned to the caller, which is why the tests assert on out.event before
    // reading anything from it.
    if (!out.event) return out;
    Hand hand;
    hand.event = out.event;
    hand.windowKeys = m.windowKeys;
    hand.presses = m.presses;
    run(
        m.board, out.event,
        [&] {
            GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
            // Gives each player the same known start: no pending level, so no revenge visit unless
            // prepare asks for one, and a grudge of 0 under a limit of 100.
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                p.p.name = kNames[std::size_t(i)];
                p.grudgeLv = 0;
                p.grudge = 0;
                p.max_grudge = 100;
            }
            if (m.prepare) m.prepare();
            // Set last among the steps that matter to the draws, after the board is loaded with
            // its own seed, so that the event starts exactly from m.start.
            CRandom::GetInstance()->SetState(m.start);
            Game::SelectActingPad();
            if (m.human) GameHarness::beforeFrame = [&hand] { hand.Frame(); };
        },
        std::function<void()>{}, kBudget);
    // The hook refers to the local hand, so it has to be removed before this function returns.
    // Otherwise the next frame would call into a dead object.
    GameHarness::beforeFrame = nullptr;
    out.draws = TestSupport::Random().counter - m.start.counter;
    out.messages = log.messages;
    return out;
}

// Wraps the fixture's RunEvent as a Runner. It is a macro because the lambda has to capture the
// test's own this, so it works just inside a test body.
#define GRUDGE_RUN [this](auto&&... a) { return RunEvent(std::forward<decltype(a)>(a)...); }

// The targets the generator places from start for choice, and the draws that takes.
std::pair<Event::GrudgeRow, int> PlacedFrom(const CRandom::State& start, int choice, int skip = 0) {
    // Replays the placement on a generator of its own, so asking for the expected row does not
    // move the shared one that the event draws from.
    CRandom probe(0);
    probe.SetState(start);
    int used = 0;
    const auto rand = [&] {
        ++used;
        // The remainder is at most 0xFFFFFFFD, so after the shift a draw lies between 0 and
        // 0x7FFFFFFE. The other models in these tests use the same reduction, and their draws have
        // to agree with the event's.
        return (probe.Step() % 0xFFFFFFFEu) >> 1;
    };
    for (int i = 0; i < skip; ++i)
        rand();
    // Draws skipped on the way to the placement are not part of its cost, so the count starts
    // again here.
    used = 0;
    Event::GrudgeRow row{};
    Event::PlaceGrudgeTargets(row, choice, {rand, [] { return 0u; }});
    return {row, used};
}

int TargetCount(const Event::GrudgeRow& row) {
    // Kind 0 is an empty cell and a kind above 0 names the button that hits it, so this is meant
    // for a freshly placed row.
    return int(std::count_if(row.begin(), row.end(), [](std::int16_t k) { return k > 0; }));
}

// ---- The timing game and the blame ----

TEST_F(TravellerEvents, GrudgeHumanBulliesHitsOnTheButtonsAndHandsTheLevelToTheBlamedPlayer) {
    struct Case {
        const char* name;
        int choice;
        // In the first case Decide takes choice 0, then Down and Decide take the second blame row,
        // which is player 2 because the acting player 0 is not listed.
        std::deque<std::uint32_t> windowKeys; // the choice, then the blame row
        int hitTargets;                       // the first this many targets are hit, the next missed
        int blamed;
        // none
        int pendingBefore; // the blamed player's level before
        // The blamed player ends with the higher of the old and the new level: 1 and 3 give 3, 12
        // and 14 give 14, while 9 and 6 leave 9.
        int hits, level, pendingAfter;
    };
    const std::vector<Case> cases{
        {"light ribbing, three hits and a miss, blaming the third player",
         0,
         {kDecide, kDown, kDecide},
         3,
         2,
         1,
         3,
         3,
         3},
        // A cancel is no answer: the window asks again with the cursor where it was.
        {"serious torment after a cancel, every target hit, blaming the second",
         2,
         {kDown, kCancel, kDown, kDecide, kDecide},
         16,
         1,
         12,
         16,
         14,
         14},
        {"moderate teasing, two hits, the blamed player's higher level stays",
         1,
         {kDown, kDecide, kDecide},
         2,
         1,
         9,
         2,
         6,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int seen = 0;
        bool pressedOnEmpty = false;
        Meeting m;
        // Two rivals, players 1 and 2, so that 3 minus the blamed number names the other one in
        // the checks below.
        m.board = Players(BoardRecord().Human(kKeyboard, 3).Computer().Computer());
        m.human = true;
        m.windowKeys = c.windowKeys;
        m.prepare = [&] { GameWork::GetPlayerParam(c.blamed).grudgeLv = c.pendingBefore; };
        m.presses = [&](int, int kind) -> std::uint32_t {
            if (kind == 0) {
                // The first empty cell is pressed: a miss that closes it and counts nothing.
                if (pressedOnEmpty) return 0;
                pressedOnEmpty = true;
                return 16;
            }
            // The counter moves on for each target, hit or missed, so the hits come first and the
            // misses after them.
            const bool hit = seen++ < c.hitTargets;
            // A miss presses the button of the next kind: 1 gives 2, 2 gives 3, 3 gives 4 and 4
            // wraps to 1. It is a real press of a wrong button and never the right one.
            return hit ? Event::GrudgeButtonOf(kind) : Event::GrudgeButtonOf(kind % 4 + 1);
        };
        const Outcome out = Meet(GRUDGE_RUN, m);
        ASSERT_NE(out.event, nullptr);
        EXPECT_EQ(out.event->Choice(), c.choice);
        EXPECT_EQ(out.event->Hits(), c.hits);
        EXPECT_EQ(out.event->BlameTarget(), c.blamed);
        EXPECT_EQ(out.event->Level(), c.level);
        EXPECT_EQ(GameWork::GetPlayerParam(c.blamed).grudgeLv, c.pendingAfter);
        EXPECT_EQ(GameWork::GetPlayerParam(3 - c.blamed).grudgeLv, 0) << "the other rival";
        EXPECT_EQ(GameWork::GetPlayerParam(0).grudgeLv, 0);
        // The targets the generator placed first, then one draw per hit reaction.
        const auto [row, placing] = PlacedFrom(kStart, c.choice);
        EXPECT_EQ(TargetCount(row), Event::GrudgeWanted(c.choice));
        // A miss draws nothing. In the first case the sum is the placement's draws plus 3,
        // although five cells were pressed.
        EXPECT_EQ(out.draws, placing + c.hits);
        int closed = 0;
        for (std::size_t k = 0; k < row.size(); ++k)
            closed += out.event->Cells()[k].kind == Event::kGrudgeCellDone ? 1 : 0;
        // Hit and missed targets are closed alike, plus the one empty cell that was pressed.
        // Choice 0 gives 4 + 1 = 5. Choice 2 fills all 16 cells with targets, so there is no empty
        // cell to press.
        EXPECT_EQ(closed, Event::GrudgeWanted(c.choice) + (c.choice == 2 ? 0 : 1));
        const std::vector<TextID> ids{1955, 1919, 1956, 1930, 1937, 1948};
        EXPECT_EQ(out.Ids(), ids);
        const std::string name = kNames[std::size_t(c.blamed)];
        EXPECT_EQ(out.Args(1937), (std::vector<std::string>{name, name}));
        EXPECT_EQ(out.Args(1948), (std::vector<std::string>{name}));
        EXPECT_EQ(out.event->FollowUp(), Event::kNoFollowUp);
        EXPECT_EQ(Game::GameFlags & Game::Flag::kSkipButtonMode, 0u) << "the face buttons fast-forward again";
        LeaveBoard();
    }
}

// A run without a hit, and a player with nobody to blame (the lone player's mend): "FOOL", no
// window, no blame draw, no level.
TEST_F(TravellerEvents, GrudgeRunWithoutHitsOrWithNobodyToBlameEndsWithFoolAndChangesNothing) {
    struct Case {
        const char* name;
        BoardRecord board;
        bool hitAll;
        int hits;
    };
    const std::vector<Case> cases{
        {"no hit among four players",
         Players(BoardRecord().Human(kKeyboard).Computer().Computer().Computer()), false, 0},
        {"a lone player hits every target", Players(BoardRecord().Human(kKeyboard)), true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meeting m;
        m.board = c.board;
        m.human = true;
        // One key for the choice and none for a blame. If a blame window did open, it would stay
        // unanswered.
        m.windowKeys = {kDecide};
        m.presses = [&](int, int kind) -> std::uint32_t {
            return c.hitAll ? Event::GrudgeButtonOf(kind) : 0;
        };
        const Outcome out = Meet(GRUDGE_RUN, m);
        ASSERT_NE(out.event, nullptr);
        EXPECT_EQ(out.event->Hits(), c.hits);
        EXPECT_EQ(out.event->BlameTarget(), -1);
        EXPECT_EQ(out.Ids(), (std::vector<TextID>{1955, 1919, 1921}));
        // The lone player's 4 hits still draw their 4 reactions, and nothing is added for the
        // blame. With no hit the placement is the whole cost.
        EXPECT_EQ(out.draws, PlacedFrom(kStart, 0).second + c.hits);
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
            EXPECT_EQ(GameWork::GetPlayerParam(i).grudgeLv, 0) << i;
        LeaveBoard();
    }
}

// The computer's whole game against a model of its draws: the choice, the targets, then for each
// frame on an open cell its press (an empty cell keeps the last word), a hit's reaction, and the
// blame row drawn among the others.
TEST_F(TravellerEvents, GrudgeComputerPlaysFrameByFrameFromTheGenerator) {
    // The pairs cover two com values, and both a single blame row and a choice among three.
    struct Case {
        unsigned com;
        int players;
    };
    for (const Case& c : std::vector<Case>{{1, 2}, {3, 4}}) {
        SCOPED_TRACE("com " + std::to_string(c.com) + ", players " + std::to_string(c.players));
        // The first state whose choice is to bully and whose game has hits.
        CRandom::State start{};
        int choice = 0, hits = 0, blameRow = -1, modelDraws = 0;
        // Plays whole games on a probe until one bullies and scores. The order of the draws has to
        // match the event's step by step, because one draw too many or too few shifts all that
        // follow.
        for (std::int32_t v = 1; v < 500; ++v) {
            start = {v, 8};
            CRandom probe(0);
            probe.SetState(start);
            int used = 0;
            const auto rand = [&] {
                ++used;
                return (probe.Step() % 0xFFFFFFFEu) >> 1;
            };
            const Event::GrudgeDraws draws{rand, [] { return 0u; }};
            choice = Event::GrudgeCpuBullying(draws);
            if (choice == Event::kGrudgeNoBullying) continue;
            Event::GrudgeRow row{};
            Event::PlaceGrudgeTargets(row, choice, draws);
            // Lives outside the cursor loop because the word is carried from frame to frame and
            // from cell to cell. Resetting it per cell would change what an empty cell sees.
            std::uint32_t buttons = 0;
            hits = 0;
            for (int cursor = 0; cursor < 384; ++cursor) {
                std::int16_t& kind = row[std::size_t(cursor / 24)];
                // A closed cell takes no draw for the rest of its 24 steps, so an early press
                // makes the game cheaper in draws.
                if (kind == Event::kGrudgeCellDone) continue;
                buttons = Event::GrudgeCpuButtons(int(c.com), kind, buttons, draws);
                const Event::GrudgePress press = Event::GrudgeTestPress(buttons, kind);
                if (press == Event::GrudgePress::Hit) {
                    // The reaction's draw falls between this press and the next frame's, so it has
                    // to be taken here and not added up at the end.
                    rand();
                    ++hits;
                }
                if (press != Event::GrudgePress::None) kind = Event::kGrudgeCellDone;
            }
            if (hits == 0) continue;
            // Drawn over the rows of the others, so two players give one row and four give three.
            blameRow = Event::GrudgeCpuBlameRow(c.players - 1, draws);
            modelDraws = used;
            break;
        }
        // If no state up to 499 fits, hits is still 0 here, because a game with hits leaves the
        // loop. The test then stops instead of comparing against an unfinished model.
        ASSERT_GT(hits, 0);
        BoardRecord board;
        for (int i = 0; i < c.players; ++i)
            board.Computer(c.com, GameWork::PlayerParam::ComType::Normal, i);
        Meeting m;
        m.board = Players(board);
        m.start = start;
        const Outcome out = Meet(GRUDGE_RUN, m);
        ASSERT_NE(out.event, nullptr);
        EXPECT_EQ(out.event->Choice(), choice);
        EXPECT_EQ(out.event->Hits(), hits);
        EXPECT_EQ(out.draws, modelDraws);
        // Rows list the players other than player 0, so row 0 is player 1 and row 2 is player 3.
        const int blamed = blameRow + 1;
        EXPECT_EQ(out.event->BlameTarget(), blamed);
        EXPECT_EQ(GameWork::GetPlayerParam(blamed).grudgeLv, Event::GrudgeLevel(hits, choice));
        EXPECT_EQ(out.Ids().back(), 1948);
        LeaveBoard();
    }
}

// ---- No bullying ----

// The first CRandom state of a fixed series whose next draws satisfy wanted.
CRandom::State StateWhere(const std::function<bool(const std::vector<std::uint32_t>&)>& wanted) {
    // Tries states with counter 8 in rising order, so the same condition finds the same state each
    // time. The condition sees four draws and may read d[0] to d[3]. When nothing fits, the test
    // is marked as failed and goes on with a default state.
    for (std::int32_t v = 1; v < 20000; ++v) {
        const CRandom::State state{v, 8};
        if (wanted(TestSupport::DrawsFrom(state, 4))) return state;
    }
    ADD_FAILURE() << "no such state";
    return {};
}

int CountOf(const std::array<unsigned, 16>& pocket, unsigned id) {
    // Looks at all 16 slots and not just those within the pocket's count, so an id left beyond the
    // count would be found too.
    return int(std::count(pocket.begin(), pocket.end(), id));
}

TEST_F(TravellerEvents, GrudgeSparedByAHumanSometimesGivesAnItemOrAFieldMagic) {
    using Draws = std::vector<std::uint32_t>;
    // The first draw decides whether there is a gift (even), the second its sort (odd for an item,
    // even for a field magic) and the third, mod 4, which one. Remainder 2 among the items and
    // remainder 3 among the magics both give id 41.
    struct Case {
        const char* name;
        std::function<bool(const Draws&)> draws;
        std::vector<TextID> ids;
        int drawsMade;
        bool magic;
        int id; // 0: nothing given
    };
    const std::vector<Case> cases{
        {"saved by an odd draw",
         [](const Draws& d) { return d[0] % 2 == 1; },
         {1955, 1919, 1920},
         1,
         false,
         0},
        {"an item",
         [](const Draws& d) { return d[0] % 2 == 0 && d[1] % 2 == 1 && d[2] % 4 == 2; },
         {1955, 1919, 1932, 1931},
         3,
         false,
         41},
        {"a field magic",
         [](const Draws& d) { return d[0] % 2 == 0 && d[1] % 2 == 0 && d[2] % 4 == 3; },
         {1955, 1919, 1932, 1931},
         3,
         true,
         41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meeting m;
        m.board = Players(BoardRecord().Human(kKeyboard).Computer());
        m.human = true;
        // Three steps down from the first row reach the fourth, which is the choice not to bully.
        m.windowKeys = {kDown, kDown, kDown, kDecide};
        m.start = StateWhere(c.draws);
        const Outcome out = Meet(GRUDGE_RUN, m);
        ASSERT_NE(out.event, nullptr);
        EXPECT_EQ(out.event->Choice(), Event::kGrudgeNoBullying);
        EXPECT_EQ(out.Ids(), c.ids);
        EXPECT_EQ(out.draws, c.drawsMade);
        EXPECT_EQ(out.event->GameState(), 0) << "no timing game";
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        if (c.id != 0) {
            EXPECT_EQ(CountOf(c.magic ? player.magic : player.item, unsigned(c.id)), 1);
        }
        // Both gifts have id 41, so the sum over the two pockets shows that the gift went into the
        // expected one and not also into the other. Without a gift it has to be 0.
        EXPECT_EQ(CountOf(player.item, 41) + CountOf(player.magic, 41), c.id != 0 ? 1 : 0);
        LeaveBoard();
    }
}

// A computer player that spares the Grudge (its choice drawn mod 4) is given an item into a full
// pocket: the goods scene has it drop one.
TEST_F(TravellerEvents, GrudgeGiftToAComputerWithAFullPocketGoesThroughTheDropChoice) {
    unsigned capacity = 0;
    Meeting m;
    m.board = Players(BoardRecord().Computer().Computer());
    // The computer's own choice takes the first draw (remainder 3 spares the Grudge), so the
    // gift's draws sit one place later than for a person: even for a gift, odd for an item, and
    // remainder 0 for id 20.
    m.start = StateWhere([](const std::vector<std::uint32_t>& d) {
        return d[0] % 4 == 3 && d[1] % 2 == 0 && d[2] % 2 == 1 && d[3] % 4 == 0;
    });
    m.prepare = [&] {
        GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
        capacity = player.m_item;
        // Fills the pocket up to the player's own limit with id 1, which differs from the gift's
        // id 20, so the two can be told apart afterwards.
        for (unsigned k = 0; k < capacity; ++k)
            player.item[k] = 1;
        player.n_item = capacity;
    };
    const Outcome out = Meet(GRUDGE_RUN, m);
    ASSERT_NE(out.event, nullptr);
    ASSERT_GT(capacity, 0u);
    EXPECT_EQ(out.event->Choice(), Event::kGrudgeNoBullying);
    EXPECT_EQ(out.event->Level(), 20) << "the gift's id";
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.n_item, capacity);
    // Holds whichever item is dropped: either one of the old ones makes room for the 20, or the 20
    // itself goes and the pocket is all 1 again.
    EXPECT_EQ(CountOf(player.item, 1) + CountOf(player.item, 20), int(capacity));
    // A lower bound, because the choice of what to drop may draw as well.
    EXPECT_GE(out.draws, 4);
}

// ---- The revenge visit ----

TEST_F(TravellerEvents, GrudgeRevengeLaysTheCurseOfTheLevelAndClearsIt) {
    struct Case {
        const char* name;
        int level;
        // Edits the status before the visit. An entry that is left empty means a clean start,
        // which is why it is tested before the call.
        std::function<void(std::array<int, 32>&)> before;
        std::vector<TextID> curseLines;
        int draws;
    };
    const std::vector<Case> cases{
        {"level 9 on a stronger possession",
         9,
         [](std::array<int, 32>& s) { s[6] = 2; },
         {1924, 1949, 1926},
         2},
        {"level 5 draws from Next", 5, {}, {1928, 1927, 1926}, 3},
        {"level 8 on a stronger curse", 8, [](std::array<int, 32>& s) { s[5] = 2; }, {1953, 1949}, 1},
        {"a level outside the table", 15, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meeting m;
        m.board = Players(BoardRecord().Computer().Computer());
        std::array<int, 32> expected{}, otherBefore{};
        m.prepare = [&] {
            GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
            p.grudgeLv = c.level;
            p.grudge = 7;
            if (c.before) c.before(p.p.status);
            // Copied after the case's own edit, so the model starts from the very status that the
            // event will find. This is filled in during Meet and so is not valid before it.
            expected = p.p.status;
            otherBefore = GameWork::GetPlayerParam(1).p.status;
        };
        const Outcome out = Meet(GRUDGE_RUN, m);
        ASSERT_NE(out.event, nullptr);
        // The same changes on a copy of the status with a copy of the generator.
        {
            CRandom probe(0);
            probe.SetState(kStart);
            // Both sources step the same probe, so a change that mixes them, as level 5 does, sees
            // the draws in the order the event sees them.
            const Event::GrudgeDraws draws{[&] { return (probe.Step() % 0xFFFFFFFEu) >> 1; },
                                           [&] { return probe.Next(0x7FFFFFFFu); }};
            for (const Event::GrudgeChange change : Event::GrudgeCurse(c.level))
                Event::ApplyGrudgeChange(change, expected, draws);
        }
        const GameWork::PlayerParam& p = GameWork::GetPlayerParam(0);
        EXPECT_EQ(p.p.status, expected);
        // The level is used up and the grudge rises from 7 to 17 in each case, even for level 15,
        // which has no curse to lay.
        EXPECT_EQ(p.grudgeLv, 0);
        EXPECT_EQ(p.grudge, 17u);
        EXPECT_EQ(out.draws, c.draws);
        std::vector<TextID> ids{1943, 1957};
        ids.insert(ids.end(), c.curseLines.begin(), c.curseLines.end());
        EXPECT_EQ(out.Ids(), ids);
        EXPECT_EQ(out.Args(1943), std::vector<std::string>{"Ann"});
        // Level 15 shows no curse line, and back() on an empty list is not allowed.
        if (!c.curseLines.empty()) {
            EXPECT_EQ(out.Args(c.curseLines.back()), std::vector<std::string>{"Ann"});
        }
        EXPECT_EQ(GameWork::GetPlayerParam(1).p.status, otherBefore);
        LeaveBoard();
    }
}

// The landing chooser forces the revenge on a player with a pending level: the manager runs the
// real event from request 12, the curse falls on that player, and his next turn check runs the
// curse's paralysis down.
TEST_F(TravellerEvents, GrudgeRevengeComesThroughTheManagerForAPendingLevel) {
    // No generator state is set here, so the draws follow from the record's seed. That is why the
    // paralysis is checked below as a range and not as one number.
    UseRecord(Players(BoardRecord().Computer().Computer().Computer()));
    TestSupport::MessageRecorder messages;
    std::vector<int> made;
    // Puts a recording maker in the table's place for this event. The real maker is fetched while
    // the arguments are built, before the entry is replaced. Fetched later, it would be the
    // recorder itself, calling itself without end.
    Game::Maker<Event::EventCreator>::Scope entry(
        Event::EventFactoryTable[kEvent],
        [&made, real = Event::EventFactoryTable[kEvent].Get()](int n, int bg, int extra) {
            made.push_back(n);
            return real(n, bg, extra);
        });
    std::int32_t followUp = 0;
    int paralysed = 0;
    auto scene = TestSupport::BoardScene::Steps({
        [](TestSupport::BoardScene&) {
            // Clears what an earlier event may have left, so the follow-up read in the third step
            // comes from this run.
            Event::Work = Event::EventWork{};
            Game::CurrentSquareKind = kPlainSquare;
            for (int i = 0; i < 3; ++i) {
                GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
                p.p.name = kNames[std::size_t(i)];
                p.grudge = 0;
                p.max_grudge = 100;
                p.grudgeLv = 0;
                // With cheatTo at -1 and cheatG at 0 no grifter's return visit is pending either,
                // which leaves the level set below as the reason for the event.
                p.cheatTo = -1;
                p.cheatG = 0;
                p.clctTrs = -1;
            }
            GameWork::GetPlayerParam(0).grudgeLv = 4;
            Game::UpdateCpuInputFlag(0);
            Game::SelectActingPad();
        },
        [](TestSupport::BoardScene& s) { s.RunEvent(kLandingRequest); },
        [&](TestSupport::BoardScene& s) {
            followUp = Event::Work.lastFollowUp;
            // Kept before the turn check starts, because that check lowers the same counter and
            // the test needs the value from both sides of it.
            paralysed = GameWork::GetPlayerParam(0).p.status[24];
            // The player's next turn check runs the paralysis down.
            GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
            s.StartCo(Game::GameBehaviour::MakeCo<Game::CoPlayerCheckStatus>(&player.p, &player));
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, kBudget, "the event run"));
    EXPECT_EQ(made, std::vector<int>{kEvent});
    EXPECT_EQ(followUp, Event::kNoFollowUp);
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(0);
    EXPECT_EQ(player.grudgeLv, 0);
    EXPECT_EQ(player.grudge, 10u);
    EXPECT_GE(paralysed, 3);
    EXPECT_LE(paralysed, 5);
    // One turn check takes off one turn: a curse of 4 would leave 3.
    EXPECT_EQ(player.p.status[24], paralysed - 1);
    std::vector<TextID> ids;
    for (const Game::ShownMessage& m : messages.messages)
        if (m.textId >= 1919 && m.textId <= 1957) ids.push_back(m.textId);
    EXPECT_EQ(ids, (std::vector<TextID>{1943, 1957, 1946})) << messages.Last(8);
}

// ---- Decoration and damaged files ----

TEST_F(TravellerEvents, GrudgeWithAnotherCRandSeedChangesNeitherTheRecordNorTheGenerator) {
    std::vector<std::array<std::uint8_t, 16>> digests;
    std::vector<std::pair<std::int32_t, std::int32_t>> states;
    // Meet sets the game's own generator to the same state in both rounds, so the C library seed
    // is the one thing that differs between them.
    for (unsigned seed : {1u, 977u}) {
        std::srand(seed);
        Meeting m;
        m.board = Players(BoardRecord().Computer().Computer().Computer());
        m.start = {5, 8};
        const Outcome out = Meet(GRUDGE_RUN, m);
        ASSERT_NE(out.event, nullptr);
        digests.push_back(GameWork::StateDigest(GameWork::CurrentState()));
        const CRandom::State state = TestSupport::Random();
        // The counter is compared as well as the state, so an extra draw shows up in its own
        // right. Both are read before LeaveBoard.
        states.emplace_back(state.state, state.counter);
        LeaveBoard();
    }
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(states[0], states[1]);
}

TEST_F(TravellerEvents, GrudgeWithAMissingOrDamagedSheetSaysWhichAndStillPlays) {
    const std::string folder = "/GameData/app/Event/EV/EV28PI/";
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        // Both names are changed, so the test does not depend on which of the two sheets gets
        // loaded.
        const std::set<std::string> files{folder + "N_O_22.spranm", folder + "H_N_O_22.spranm"};
        TestSupport::ChangedFiles changed(damaged ? std::set<std::string>{} : files,
                                          damaged ? files : std::set<std::string>{});
        // Starts before Meet because the event is created in there. It is read back before the
        // first ASSERT, since leaving the test earlier would keep the capture open.
        testing::internal::CaptureStderr();
        Meeting m;
        m.board = Players(BoardRecord().Human(kKeyboard).Computer());
        m.human = true;
        m.windowKeys = {kDecide, kDecide};
        m.presses = [](int, int kind) { return Event::GrudgeButtonOf(kind); };
        const Outcome out = Meet(GRUDGE_RUN, m);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(out.event, nullptr);
        EXPECT_NE(log.find("EV28PI/"), std::string::npos) << log;
        // This text is also the tail of the H_ name, so a report about either sheet satisfies it.
        EXPECT_NE(log.find("N_O_22.spranm"), std::string::npos) << log;
        EXPECT_EQ(out.event->Hits(), 4);
        EXPECT_EQ(GameWork::GetPlayerParam(1).grudgeLv, 4);
        LeaveBoard();
    }
}

// The shipped sheet: the talking sequence plays once and ends, and the talking rule starts it again
// (or its variation) while the Grudge talks; a reaction to a hit plays once, and the beaten pose
// comes back after it.
TEST_F(TravellerEvents, GrudgeSheetPlaysTheTalkAndTheHitReactionsOnceToTheirEnd) {
    // Calls RunEvent directly and not through Meet, because it needs the callback after each
    // frame, which Meet leaves empty.
    auto event = std::dynamic_pointer_cast<Event::Event_28>(Event::CreateEvent(kEvent, kBackground, 0));
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->SpriteAnimeCount(), 1u);
    ASSERT_NE(event->GetSpriteAnimes()[0], nullptr);
    ASSERT_EQ(event->GetBGs().size(), 3u);
    ASSERT_NE(event->GetBGs()[2], nullptr) << "the gloom layer";
    Hand hand;
    hand.event = event;
    hand.windowKeys = {kDecide, kDecide};
    hand.presses = [](int, int kind) { return Event::GrudgeButtonOf(kind); };
    int talks = 0, reactionsEnded = 0;
    std::shared_ptr<QXFramework::Object> last;
    int lastSequence = -1;
    const int frames = RunEvent(
        Players(BoardRecord().Human(kKeyboard).Computer()), event,
        [&] {
            GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
            CRandom::GetInstance()->SetState(kStart);
            Game::SelectActingPad();
            GameHarness::beforeFrame = [&hand] { hand.Frame(); };
        },
        [&] {
            const auto object = event->GetObject(Event::Event_28::kGrudgeSprite);
            auto* figure = dynamic_cast<QXFramework::S2DObject*>(object.get());
            // A new object under this sprite number marks a new playing of a sequence, so each is
            // counted once however many frames it lasts. Holding the last one in a shared_ptr
            // keeps its address from being reused.
            if (!figure || object == last) return;
            const int sequence = figure->GetSequence();
            talks += sequence == 0 || sequence == 3 ? 1 : 0;
            // Counts a change from a reaction (10 to 13) straight to a beaten pose (5 to 9). The
            // start value of -1 lies in neither range, so the first object cannot count.
            reactionsEnded +=
                lastSequence >= 10 && lastSequence <= 13 && sequence >= 5 && sequence <= 9 ? 1 : 0;
            last = object;
            lastSequence = sequence;
        },
        kBudget);
    GameHarness::beforeFrame = nullptr;
    EXPECT_GT(frames, 500);
    EXPECT_EQ(event->Hits(), 4);
    EXPECT_GE(talks, 4) << "the talk starts again after it has played out";
    // Four hits give four reactions. One that was cut off by another reaction, or that never
    // ended, would bring the count below 4.
    EXPECT_EQ(reactionsEnded, 4) << "each reaction gives way to the beaten pose";
}

} // namespace GrudgeEventTestLocal

#undef GRUDGE_RUN
