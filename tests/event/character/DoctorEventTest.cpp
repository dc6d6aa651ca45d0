// The wandering doctor (event 12) made by the factory and run through the real game loop: computer
// players answer from their presets, a human at the keyboard presses through the yes/no and the
// list. The generator starts at known states; their Rand values, in order:
//   {2026, 8}: 1013, 2444, 5955, 14942, 38934, 105685, 299020, 881318, 2703003, 8616134, 28509598,
//              97804109, 347462333, 1276924461, 1091176677, 2032812447, 1777182435, ...
// and the later states below start further along the same series.
#include "event/character/TravellerFixture.h"

#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/character/Event_20.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWindow.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoCommandKeyWait.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/MessageRecorder.h"

#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace DoctorEventTestLocal {

using TestSupport::BoardRecord;

constexpr int kEvent = 12;
constexpr int kBackground = 23;
// Pad slot given to the human player in the board record and also the slot Hand writes to; the two
// have to match for the presses to reach that player.
constexpr int kKeyboard = 4;
constexpr std::uint32_t kDown = 0x2, kDecide = 0x10, kCancel = 0x20;

// The states of the runs (see the series above).
constexpr CRandom::State kFirst{2026, 8};
// The second field goes up by one per draw, so 9 stands before the 2nd value and 11 before the
// 4th. Play relies on this to count draws.
constexpr CRandom::State kFromThe2nd{4346, 9};   // 2444, 5955, ...
constexpr CRandom::State kFromThe4th{21734, 11}; // 14942, 38934, 105685, ...

// The person at the keyboard: reads every message on, answers the yes/no with answerRow and
// presses listKeys, one at a time, while the doctor's list waits.
struct Hand {
    std::shared_ptr<Event::EventBehaviour> event;
    int answerRow = 0;
    std::deque<std::uint32_t> listKeys;
    // Counts the separate times the list began to wait, so a list asked again after a cancel or a
    // refusal shows up as a second wait.
    int listWaits = 0;
    // Frames still to pass before the first key of a new list wait is pressed.
    int settle = 0;
    bool pressedLast = false;
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait;

    // Sets hold, trigger and repeat together, so the press counts whichever of the three words the
    // reader looks at.
    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }
    // Runs before each frame of a human run and presses at most one button. The order of the
    // checks is the priority: an open yes/no first, then a message waiting to be read on, and the
    // doctor's list only when neither wants a key.
    void Frame() {
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        // The frame after a press leaves the slot empty, so the button is seen released and the
        // next press is a new one. Without this gap two equal keys in a row would look like one
        // held button.
        if (std::exchange(pressedLast, false)) return;
        const auto message = Game::MessageWindow();
        if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            // Steps the cursor down until it stands on the wanted row, then decides. For answerRow
            // 1 that takes a down, an empty frame and a decide.
            Press(message->GetQuestion()->GetChoice().GetCursor() == answerRow ? kDecide : kDown);
            return;
        }
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        // Top is only asked for when the event has a coroutine on its stack; before the event
        // starts and after it ends there is nothing to answer.
        if (!event || event->GetCoroutines().Empty()) return;
        const auto top = event->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        // Each showing of the list waits on its own coroutine object, so a changed pointer means a
        // new wait. Several keys pressed within one wait, such as down and then decide, count
        // once.
        if (top != lastWait) {
            ++listWaits;
            settle = 20;
        }
        // Keeping the shared pointer holds the old wait object alive, so a later one cannot get
        // the same address and be taken for it.
        lastWait = top;
        // From 20, the first 19 calls return and the 20th goes on to press. The counter then stays
        // at 0, so the remaining keys of the same wait follow with only the empty frame between
        // them.
        if (settle > 0 && --settle > 0) return;
        if (listKeys.empty()) return;
        Press(listKeys.front());
        listKeys.pop_front();
    }
};

// One run: the record, what to change once the board stands, the generator's start and, for a
// human acting player, the hand at the keyboard.
struct Scenario {
    BoardRecord board;
    // Called after the ordinary values are set and before the records are copied, so its changes
    // override the defaults and are part of the "before" picture.
    std::function<void()> prepare;
    CRandom::State start = kFirst;
    bool human = false;
    int answerRow = 0;
    std::deque<std::uint32_t> listKeys;
    // Runs on the made event before it joins Main.
    std::function<void(Event::Event_20&)> made;
};

struct Outcome {
    std::shared_ptr<Event::Event_20> event;
    std::vector<Game::ShownMessage> messages;
    // The money window's figure as the scene ended.
    std::string money;
    // Values taken from the game's generator between the start state and the end of the run; an
    // expected count pins which decisions were drawn and which were made without chance.
    int draws = 0;
    int listWaits = 0;

    std::vector<TextID> Ids() const {
        std::vector<TextID> ids;
        for (const Game::ShownMessage& m : messages)
            ids.push_back(m.textId);
        return ids;
    }
    // Argument values of the nth message with this id, counting from 0, or an empty list if there
    // are fewer. The id is compared first, so nth only goes down on matching messages.
    std::vector<std::string> ArgsOf(TextID id, int nth = 0) const {
        for (const Game::ShownMessage& m : messages)
            if (m.textId == id && nth-- == 0) {
                std::vector<std::string> values;
                for (const auto& arg : m.args)
                    values.push_back(arg.value);
                return values;
            }
        return {};
    }
};

// The text that a message argument naming another text resolves to, so expectations compare with
// the loaded language data and not with fixed words.
std::string TextArg(TextID id) {
    return QXFramework::String_Arg(id, std::string()).value;
}

// What the doctor may change, per player: money, the five base stats, the grudge and the grifter's
// fee.
std::vector<long long> Records() {
    // Eight values per player in player order, so a value sits at player * 8 + offset: 0 money, 1
    // stamina, 2 attack, 3 defence, 4 speed, 5 magic, 6 grudge, 7 the grifter's fee. Dee's magic,
    // for example, is at 24 + 5. The tests index by these offsets, so a new field belongs at the
    // end of a row and changes the stride everywhere.
    std::vector<long long> values;
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        values.insert(values.end(), {p.p.money, p.b_phy, p.p.b_atk, p.p.b_def, p.p.b_spd, p.p.b_mgc,
                                     static_cast<long long>(p.grudge), p.cheatG});
    }
    return values;
}

// Players named Ann, Bob, Cid and Dee, nobody hired the grifter, every stat 50; player 0 at level
// 10, rank 2 (the fee 15000), with money.
BoardRecord Players(BoardRecord board, int money) {
    board.CurrentPlayer(0);
    board.Player(0).money = money;
    return board;
}
// Gives every player known values once the board stands, so that nothing left by the board setup
// sways a result. The name table has four entries, which is the largest player count it can serve.
void Ordinary() {
    static const char* const names[] = {"Ann", "Bob", "Cid", "Dee"};
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        GameWork::PlayerParam& p = GameWork::GetPlayerParam(i);
        p.p.name = names[i];
        p.cheatTo = -1;
        p.cheatG = 0;
        p.grudge = 0;
        // Ranks come out as 2, 1, 3, 4 for players 0 to 3. Player 0 must not be first here,
        // because a computer player of rank 1 draws its choice of treatment while rank 2 takes the
        // first row without a draw.
        p.rank = i == 0 ? 2u : unsigned(i == 1 ? 1 : i + 1);
        p.phy = p.b_phy = 50;
        p.p.atk = p.p.b_atk = p.p.def = p.p.b_def = p.p.spd = p.p.b_spd = p.p.mgc = p.p.b_mgc = 50;
    }
    GameWork::GetPlayerParam(0).p.lv = 10;
}
// Puts current and base values at 999, where the doctor refuses to strengthen and asks again.
void TopStats(GameWork::PlayerParam& p) {
    p.phy = p.b_phy = 999;
    p.p.atk = p.p.b_atk = p.p.def = p.p.b_def = p.p.spd = p.p.b_spd = p.p.mgc = p.p.b_mgc = 999;
}

BoardRecord FourComputers(int money) {
    return Players(BoardRecord().Computer().Computer().Computer().Computer(), money);
}
BoardRecord HumanAndComputer(int money) {
    return Players(BoardRecord().Human(kKeyboard).Computer(), money);
}

// Runs the scenario's event (made by the factory) through run, which is the fixture's RunEvent.
template <class Run> Outcome Play(Run&& run, const Scenario& s, std::vector<long long>* before = nullptr) {
    Outcome out;
    TestSupport::MessageRecorder log;
    const std::shared_ptr<Event::EventBehaviour> made = Event::CreateEvent(kEvent, kBackground, 0);
    out.event = std::dynamic_pointer_cast<Event::Event_20>(made);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the next line leaves by hand.
    EXPECT_NE(out.event, nullptr);
    if (!out.event) return out;
    if (s.made) s.made(*out.event);
    Hand hand;
    hand.event = made;
    hand.answerRow = s.answerRow;
    hand.listKeys = s.listKeys;
    run(
        s.board, made,
        [&] {
            // The fastest message speed (the board has just set its own): the doctor talks at length.
            GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
            // The order matters from here on: defaults, then the scenario's changes, then the copy
            // of the records, then the generator's state. Setting the state after all preparation
            // keeps draws made while building the board out of the series and out of the count.
            Ordinary();
            if (s.prepare) s.prepare();
            if (before) *before = Records();
            CRandom::GetInstance()->SetState(s.start);
            if (s.human) {
                Game::SelectActingPad();
                // The hook holds a reference to the local hand, so it has to be cleared before
                // this function returns; that happens right after the run.
                GameHarness::beforeFrame = [&hand] { hand.Frame(); };
            }
        },
        [&] {
            // Read while the scene's windows still exist. If several texts carry arguments, the
            // last one wins; with no such window the string stays empty and the comparison with
            // the expected sum fails.
            if (auto window = QXFramework::Behaviour::GetVariousWindow(1))
                for (const auto& item : window->GetTexts())
                    if (!item.text->GetArgs().empty()) out.money = item.text->GetArgs()[0].value;
        },
        6000);
    GameHarness::beforeFrame = nullptr;
    CRandom::State now{};
    CRandom::GetInstance()->GetState(now);
    // Example: a start counter of 8 and an end counter of 11 give 3 draws, the answer, the grifter
    // and the amount.
    out.draws = now.counter - s.start.counter;
    out.messages = log.messages;
    out.listWaits = hand.listWaits;
    return out;
}

// Messages of a paid strengthening in order. 1812 carries the fee and 1817 the name and the raise.
// On the weakening path 1830 takes the place of 1829, and one 1818 per weakened player and a
// closing 1816 take the place of 1817.
const std::vector<TextID> kStrengthened{1833, 1812, 1835, 1829, 1828, 1822, 1817};

TEST_F(TravellerEvents, DoctorComputerPaysAndStrengthensOrRefusesAndKeepsEverything) {
    // Play is a free function template, so the fixture's member RunEvent is handed to it wrapped
    // in a lambda that holds this.
    const auto run = [this](auto&&... args) { return RunEvent(args...); };
    struct Case {
        const char* name;
        int money;
        CRandom::State start;
        std::vector<TextID> ids;
        int draws; // the answer; then the grifter's draw and the amount after a payment
        int moneyAfter;
        int raise; // every base stat of player 0
    };
    // The fee is 15000 in every row. 15000 in hand is enough and leaves 0, while 14999 and a debt
    // end in 1824. Those two still use one draw, because the computer says yes before the money is
    // checked.
    const std::vector<Case> cases{
        // Yes (1013 % 4 = 1), no grifter (2444 % 3 = 2), raise 5955 % 2 + 1 = 2.
        {"yes, strengthened", 20000, kFirst, kStrengthened, 3, 5000, 2},
        {"exactly the fee", 15000, kFirst, kStrengthened, 3, 0, 2},
        // No: 2444 % 4 = 0.
        {"no", 20000, kFromThe2nd, {1833, 1812, 1823}, 1, 20000, 0},
        {"too little money", 14999, kFirst, {1833, 1812, 1824}, 1, 14999, 0},
        {"debt", -100, kFirst, {1833, 1812, 1824}, 1, -100, 0},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.board = FourComputers(c.money);
        s.start = c.start;
        std::vector<long long> before;
        const Outcome out = Play(run, s, &before);
        EXPECT_EQ(out.Ids(), c.ids) << c.name;
        EXPECT_EQ(out.ArgsOf(1812), std::vector<std::string>{"15000"}) << c.name;
        EXPECT_EQ(out.draws, c.draws) << c.name;
        // Starting from the full copy means that the other three players, and every field of
        // player 0 not named here, are checked to be unchanged as well.
        std::vector<long long> expected = before;
        expected[0] = c.moneyAfter;
        for (int k = 1; k <= 5; ++k)
            expected[std::size_t(k)] += c.raise;
        EXPECT_EQ(Records(), expected) << c.name;
        EXPECT_EQ(out.money, std::to_string(c.moneyAfter)) << c.name;
        if (c.raise != 0) {
            EXPECT_EQ(out.ArgsOf(1817), (std::vector<std::string>{"Ann", std::to_string(c.raise)})) << c.name;
            EXPECT_EQ(out.event->GetRow(), 0) << c.name;
            EXPECT_EQ(out.event->GetPose(), 4) << c.name;
        }
        EXPECT_EQ(out.event->FollowUp(), -1) << c.name;
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, DoctorLeaderWeakensEveryOtherPlayerAndSkipsOneWithNothingToLose) {
    const auto run = [this](auto&&... args) { return RunEvent(args...); };
    Scenario s;
    s.board = FourComputers(12345);
    // Yes (1013 % 4 = 1), no grifter (2444), row 5955 % 2 = 1. Bob: defence (14942 % 5 = 2) by
    // 38934 % 3 + 2 = 2. Cid: kind 105685 % 5 = 0, then five tries (299020 ... 28509598) on
    // nothing. Dee: magic (97804109 % 5 = 4) by 347462333 % 3 + 2 = 4, floored from 3 to 1.
    s.start = kFirst;
    s.prepare = [] {
        // Rank 1 makes the computer draw its row, and level 5 at rank 1 gives a fee of 10000, so
        // 12345 becomes 2345.
        GameWork::PlayerParam& ann = GameWork::GetPlayerParam(0);
        ann.rank = 1;
        ann.p.lv = 5;
        GameWork::GetPlayerParam(1).p.b_def = 40;
        GameWork::PlayerParam& cid = GameWork::GetPlayerParam(2);
        // Four stats at the floor of 1 and magic below it at 0 leave nothing to take. The expected
        // records also show that the 0 is not lifted to 1.
        cid.b_phy = cid.p.b_atk = cid.p.b_def = cid.p.b_spd = 1;
        cid.p.b_mgc = 0;
        GameWork::GetPlayerParam(3).p.b_mgc = 3;
    };
    std::vector<long long> before;
    const Outcome out = Play(run, s, &before);
    EXPECT_EQ(out.Ids(), (std::vector<TextID>{1833, 1812, 1835, 1830, 1828, 1822, 1818, 1818, 1816}));
    EXPECT_EQ(out.ArgsOf(1812), std::vector<std::string>{"10000"});
    EXPECT_EQ(out.ArgsOf(1818, 0), (std::vector<std::string>{"Bob", TextArg(1815), "2"}));
    // The message names the real loss, not the drawn amount: 4 was drawn, but magic only fell from
    // 3 to 1, so it says 2.
    EXPECT_EQ(out.ArgsOf(1818, 1), (std::vector<std::string>{"Dee", TextArg(1820), "2"}));
    // Three draws before the treatment, two for Bob, six for Cid (the first kind and five more
    // tries) and two for Dee, 13 in all. Cid gets no message and no grudge, but his draws still
    // shift the values Dee receives.
    EXPECT_EQ(out.draws, 3 + 2 + 6 + 2);
    std::vector<long long> expected = before;
    expected[0] = 2345;
    expected[8 + 3] = 38;  // Bob's defence
    expected[8 + 6] = 10;  // Bob's grudge
    expected[24 + 5] = 1;  // Dee's magic
    expected[24 + 6] = 10; // Dee's grudge
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(out.event->GetRow(), 1);
}

TEST_F(TravellerEvents, DoctorHumanChoosesOnThePadAndACancelAsksAgainWithTheCursorKept) {
    const auto run = [this](auto&&... args) { return RunEvent(args...); };
    struct Case {
        const char* name;
        int money;
        // Row of the yes/no to decide on: 0 is yes, 1 is no.
        int answerRow;
        std::deque<std::uint32_t> listKeys;
        bool top; // player 0's stats all at 999
        std::vector<TextID> ids;
        int draws;
        int listWaits;
        // An empty list states that the records must not change at all.
        std::vector<long long> changes; // (index, value) pairs on the records
        bool alone = false;             // a one-player game
    };
    // The grifter's draw is 1013; a raise is 2444 % 2 + 1 = 1; Bob's weakening is magic
    // (2444 % 5 = 4) by 5955 % 3 + 2 = 2.
    const std::vector<Case> cases{
        {"strengthen",
         20000,
         0,
         {kDecide},
         false,
         kStrengthened,
         2,
         1,
         {0, 5000, 1, 51, 2, 51, 3, 51, 4, 51, 5, 51}},
        {"down, cancel, decide: weaken",
         20000,
         0,
         {kDown, kCancel, kDecide},
         false,
         {1833, 1812, 1835, 1830, 1828, 1822, 1818, 1816},
         3,
         2,
         {0, 5000, 8 + 5, 48, 8 + 6, 10}},
        {"the top refused, then weaken",
         20000,
         0,
         {kDecide, kDown, kDecide},
         true,
         {1833, 1812, 1835, 1819, 1830, 1828, 1822, 1818, 1816},
         3,
         2,
         {0, 5000, 8 + 5, 48, 8 + 6, 10}},
        {"no", 20000, 1, {}, false, {1833, 1812, 1823}, 0, 0, {}},
        {"too little money", 100, 0, {}, false, {1833, 1812, 1824}, 0, 0, {}},
        // Nobody to weaken: only the closing line.
        {"weaken alone",
         20000,
         0,
         {kDown, kDecide},
         false,
         {1833, 1812, 1835, 1830, 1828, 1822, 1816},
         1,
         1,
         {0, 5000},
         true},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.board = c.alone ? Players(BoardRecord().Human(kKeyboard), c.money) : HumanAndComputer(c.money);
        s.human = true;
        s.answerRow = c.answerRow;
        s.listKeys = c.listKeys;
        const bool top = c.top;
        s.prepare = [top] {
            if (top) TopStats(GameWork::GetPlayerParam(0));
        };
        std::vector<long long> before;
        const Outcome out = Play(run, s, &before);
        EXPECT_EQ(out.Ids(), c.ids) << c.name;
        EXPECT_EQ(out.draws, c.draws) << c.name;
        EXPECT_EQ(out.listWaits, c.listWaits) << c.name;
        std::vector<long long> expected = before;
        // Walks the list two at a time as index and new value. Writing k + 1 < size avoids
        // subtracting from an unsigned size of 0 when the list is empty.
        for (std::size_t k = 0; k + 1 < c.changes.size(); k += 2)
            expected[std::size_t(c.changes[k])] = c.changes[k + 1];
        EXPECT_EQ(Records(), expected) << c.name;
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, DoctorComputerRefusedAtTheTopIsAskedAgainAndWeakens) {
    const auto run = [this](auto&&... args) { return RunEvent(args...); };
    // Rank 2 takes row 0 without a draw; yes 1013, grifter 2444; Bob: stamina (5955 % 5 = 0) by
    // 14942 % 3 + 2 = 4.
    Scenario s;
    s.board = Players(BoardRecord().Computer().Computer(), 20000);
    // With every stat at 999 the first row must be refused, which forces the computer to choose a
    // second time.
    s.prepare = [] { TopStats(GameWork::GetPlayerParam(0)); };
    std::vector<long long> before;
    const Outcome out = Play(run, s, &before);
    EXPECT_EQ(out.Ids(), (std::vector<TextID>{1833, 1812, 1835, 1819, 1830, 1828, 1822, 1818, 1816}));
    EXPECT_EQ(out.ArgsOf(1818), (std::vector<std::string>{"Bob", TextArg(1827), "4"}));
    // Answer, grifter, kind and amount. Neither the first choice of row nor the second one after
    // the refusal used a draw.
    EXPECT_EQ(out.draws, 4);
    std::vector<long long> expected = before;
    // The fee is taken once, although the doctor was asked twice: 20000 - 15000.
    expected[0] = 5000;
    expected[8 + 1] = 46;
    expected[8 + 6] = 10;
    EXPECT_EQ(Records(), expected);
}

TEST_F(TravellerEvents, DoctorGrifterKeepsTheFeeForTheFirstOpenHirerAndGivesNothing) {
    const auto run = [this](auto&&... args) { return RunEvent(args...); };
    // Yes 14942 % 4 = 2; the grifter's draw 38934 % 3 = 0; without him the raise is
    // 105685 % 2 + 1 = 2.
    for (const bool hired : {true, false}) {
        Scenario s;
        s.board = FourComputers(20000);
        s.start = kFromThe4th;
        s.prepare = [hired] {
            if (!hired) return;
            // Bob hired him against Cid; Cid and Dee against Ann, Cid first in player order.
            GameWork::GetPlayerParam(1).cheatTo = 2;
            // Bob's contract is aimed at Cid and must be passed over when Ann is the customer. Of
            // the two aimed at her, Cid's is used because he comes before Dee.
            GameWork::GetPlayerParam(2).cheatTo = 0;
            GameWork::GetPlayerParam(3).cheatTo = 0;
        };
        std::vector<long long> before;
        const Outcome out = Play(run, s, &before);
        std::vector<long long> expected = before;
        expected[0] = 5000;
        if (hired) {
            EXPECT_EQ(out.Ids(), (std::vector<TextID>{1833, 1812, 1834, 1814}));
            // Only the answer and the grifter are drawn; no treatment follows, so no amount is.
            EXPECT_EQ(out.draws, 2);
            EXPECT_EQ(out.event->GetGrifter(), 1);
            expected[6] = 10;         // Ann's grudge
            // The fee lands in Cid's separate fee field, while his money at 16 + 0 stays as it
            // was.
            expected[16 + 7] = 15000; // Cid's fee
        } else {
            EXPECT_EQ(out.Ids(), kStrengthened);
            EXPECT_EQ(out.draws, 3);
            EXPECT_EQ(out.event->GetGrifter(), 0);
            for (int k = 1; k <= 5; ++k)
                expected[std::size_t(k)] += 2;
        }
        EXPECT_EQ(Records(), expected) << (hired ? "hired" : "not hired");
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, DoctorOutcomeDoesNotDependOnTheDecorationSeed) {
    const auto run = [this](auto&&... args) { return RunEvent(args...); };
    std::vector<std::vector<long long>> records;
    std::vector<CRandom::State> randoms;
    for (const unsigned seed : {1u, 977u}) {
        // Seeds only the C library's generator. Play sets the game's own generator to the same
        // state both times, so any difference in the results would come from decoration leaking
        // into the outcome.
        std::srand(seed);
        Scenario s;
        s.board = FourComputers(50000);
        s.start = kFirst;
        // Rank 1 adds the drawn row and, through the weakening of three players, many more draws,
        // so one stray draw would shift a lot of what follows.
        s.prepare = [] { GameWork::GetPlayerParam(0).rank = 1; };
        const Outcome out = Play(run, s);
        EXPECT_EQ(out.event->GetRow(), 1) << seed;
        records.push_back(Records());
        CRandom::State state{};
        CRandom::GetInstance()->GetState(state);
        randoms.push_back(state);
        LeaveBoard();
    }
    EXPECT_EQ(records[0], records[1]);
    EXPECT_EQ(randoms[0].state, randoms[1].state);
    EXPECT_EQ(randoms[0].counter, randoms[1].counter);
}

TEST_F(TravellerEvents, DoctorEndsUntouchedForAnEnemyAndWithoutHisSheetStillTreats) {
    const auto run = [this](auto&&... args) { return RunEvent(args...); };
    {
        Scenario s;
        // Acting indices run through the four players first, so 4 + 3 is enemy 3. This overrides
        // the player 0 that FourComputers had set.
        s.board = FourComputers(20000).CurrentPlayer(4 + 3);
        int enemyMoney = 0;
        s.prepare = [&enemyMoney] {
            // Money and level are given to the enemy so that an empty wallet cannot be why nothing
            // happens. Records() covers players only, hence the separate check of this sum below.
            GameWork::GetEnemy(3).p.money = enemyMoney = 50000;
            GameWork::GetEnemy(3).p.lv = 10;
        };
        std::vector<long long> before;
        const Outcome out = Play(run, s, &before);
        EXPECT_TRUE(out.Ids().empty());
        EXPECT_EQ(out.draws, 0);
        EXPECT_EQ(Records(), before);
        EXPECT_EQ(GameWork::GetEnemy(3).p.money, enemyMoney);
        LeaveBoard();
    }
    // The sheet did not load: no figure, the operation counts as played, the records change.
    Scenario s;
    s.board = FourComputers(20000);
    s.made = [](Event::Event_20& event) { event.SetSpriteAnime(0, nullptr); };
    std::vector<long long> before;
    const Outcome out = Play(run, s, &before);
    EXPECT_EQ(out.Ids(), kStrengthened);
    std::vector<long long> expected = before;
    expected[0] = 5000;
    for (int k = 1; k <= 5; ++k)
        expected[std::size_t(k)] += 2;
    EXPECT_EQ(Records(), expected);
}

TEST_F(TravellerEvents, DoctorSheetHoldsItsSequencesInBothSizesAndThePlateReadsHisName) {
    // The picture size is a shared setting, so it is remembered here and put back after both sizes
    // have been tried.
    const int illust = GameWork::EstInstance().GetIllustEffect();
    for (const bool high : {false, true}) {
        GameWork::EstInstance().SetIllustEffect(high ? GameWork::Est::IllustHigh
                                                     : GameWork::Est::IllustClassic);
        const std::string path = Event::MakeEventPath(kEvent, "N_O_13.spranm", true, false).c_str();
        // The "H_" prefix must appear in the high setting and be absent in the classic one, which
        // shows that the two passes really load different sheets.
        EXPECT_EQ(path.find("H_N_O_13") != std::string::npos, high) << path;
        const std::shared_ptr<QX2D::SpriteAnime> sheet = QX2D::SpriteAnime::Create(path);
        ASSERT_NE(sheet, nullptr) << path;
        for (std::uint32_t sequence = 0; sequence <= 6; ++sequence) {
            int ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(sequence))
                ticks += static_cast<int>(frame.time);
            // A sum above 0 shows that the sequence exists and has frames with a duration; a
            // missing or empty one adds up to 0.
            EXPECT_GT(ticks, 0) << path << " sequence " << sequence;
            // The operation is waited on: it ends within a second or two.
            EXPECT_LE(ticks, 120) << path << " sequence " << sequence;
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
    EXPECT_STREQ(GetTextLang(1825, 1), "\\p\\hDr. J.J.");
}

} // namespace DoctorEventTestLocal
