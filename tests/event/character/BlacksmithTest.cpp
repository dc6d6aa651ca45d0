// The travelling blacksmith: his rules fed with given draws, his scene through the real game loop
// with the generator set so that its draws take the course under test, and his return visit as the
// landing chooser forces it through the real square dispatch.
#include "event/character/TravellerFixture.h"
#include "support/RandomDraws.h"

#include "event/EventWords.h"
#include "event/LandingReach.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "event/character/BlacksmithRules.h"
#include "event/character/Event_31.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/EnemyParam.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/window/VariousWindow.h"
#include "game/map/BoardMap.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/FrameWatchdog.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Compares the blacksmith's rule functions and his running scene with tables of expected results.
// The rule tests call the functions directly with listed draws. Most scene tests go through
// RunBlacksmith, which seats the players, writes their records, moves the game's generator to a
// state giving the wanted remainders, runs the event and returns a Course of spoken lines, draws
// used and figure movement. The tests then read the player records through P, which refers to
// shared game state, so these checks come before LeaveBoard where a test calls it. The last test
// lets the square dispatch pick the event instead.
class BlacksmithEvent : public TravellerRules {};

namespace BlacksmithTestLocal {

// Short names for the three kinds, so that the case tables below stay readable as columns.
constexpr int W = Event::kBlacksmithWeapon;
constexpr int A = Event::kBlacksmithArmor;
constexpr int S = Event::kBlacksmithShield;
// The language whose texts the tables hold.
constexpr int kEnglish = 1;

using Draws = TestSupport::ListedDraws;

// Only the three equipment slots matter to the rules tested here. A slot of 0 means that nothing
// of that kind is held.
GameWork::PlayerParam Holding(unsigned weapon, unsigned armor, unsigned shield) {
    GameWork::PlayerParam p;
    p.weapon = weapon;
    p.armor = armor;
    p.shield = shield;
    return p;
}

// A draw picks the kind by its remainder modulo 3: 0 is the weapon, 1 the armour, 2 the shield. If
// the picked kind is already held at its last id (weapon 75, armour 31, shield 27), another draw
// is taken. With all three held there is nothing to pick, so the result is empty.
TEST_F(BlacksmithEvent, BlacksmithKindIsDrawnAgainWhileTheLastPieceOfItIsHeldAndNotAtAllForTheFullSet) {
    struct Case {
        const char* name;
        GameWork::PlayerParam player;
        std::vector<std::uint32_t> draws;
        std::optional<int> kind;
    };
    // In "the last weapon held", draws 0 and 6 both leave 0 and are passed over, then 4 leaves 1
    // and gives the armour. In "the last armour and shield held", 1, 2 and 5 leave 1, 2 and 2, and
    // only 9, leaving 0, gives the weapon. The large draw 2147483645 leaves 2.
    const std::vector<Case> cases{
        {"weapon", Holding(4, 5, 3), {3}, W},
        {"armour", Holding(0, 0, 0), {7}, A},
        {"shield", Holding(0, 0, 0), {2147483645}, S},
        {"the last weapon held", Holding(75, 0, 0), {0, 6, 4}, A},
        {"the last armour and shield held", Holding(1, 31, 27), {1, 2, 5, 9}, W},
        {"the full set: no draw", Holding(75, 31, 27), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        Draws draws(c.draws);
        EXPECT_EQ(Event::DrawBlacksmithKind(c.player, draws.Source()), c.kind) << c.name;
        // The number of draws is part of the rule: one too many or too few would shift the results
        // of whatever draws next from the same generator.
        EXPECT_EQ(draws.taken, static_cast<int>(c.draws.size())) << c.name;
    }
}

// The free piece depends only on the kind and the chapter, with one table row for each of the
// chapters 1 to 9. The names are compared in English, so the check covers the id and the text it
// leads to.
TEST_F(BlacksmithEvent, BlacksmithFreeItemsFollowTheChapterFromTheFirstRowBeforeItToTheNinthAfterIt) {
    const std::vector<std::string> weapons{"Hand Axe",   "Light Bow", "Broadsword",
                                           "Javelin",    "Iron Grip", "Eagle Bow",
                                           "Long Spear", "Trident",   "Dragonslayer"};
    const std::vector<std::string> armour{"Tin Armor",   "Iron Belt",      "Wooden Armor",
                                          "Scale Mail",  "Silver Bustier", "Leafed Armor",
                                          "Brass Armor", "Mythril Mail",   "Cross Armor"};
    const std::vector<std::string> shields{"Bronze Shield", "Round Shield",   "Steel Shield",
                                           "Shell Shield",  "Warrior Shield", "Spiked Shield",
                                           "Expert Guard",  "Knight Shield",  "Aura Shield"};
    for (int story = 1; story <= 9; ++story) {
        // Chapters count from 1 and the lists from 0, so chapter 4 is compared with the fourth
        // names: Javelin, Scale Mail and Shell Shield.
        const auto row = static_cast<std::size_t>(story - 1);
        EXPECT_EQ(GetTextLang(Event::BlacksmithItemName(W, Event::BlacksmithFreeItem(W, story)), kEnglish),
                  weapons[row]);
        EXPECT_EQ(GetTextLang(Event::BlacksmithItemName(A, Event::BlacksmithFreeItem(A, story)), kEnglish),
                  armour[row]);
        EXPECT_EQ(GetTextLang(Event::BlacksmithItemName(S, Event::BlacksmithFreeItem(S, story)), kEnglish),
                  shields[row]);
    }
    // Chapters outside 1 to 9 are held to the nearest end. Chapters 0 and -3 give the ids of the
    // first row (4, 5, 3), while 10 and 12 give those of the ninth (35, 24, 16).
    for (const auto& [story, weapon, armor, shield] : std::vector<std::tuple<int, int, int, int>>{
             {0, 4, 5, 3}, {-3, 4, 5, 3}, {10, 35, 24, 16}, {12, 35, 24, 16}}) {
        EXPECT_EQ(Event::BlacksmithFreeItem(W, story), weapon) << story;
        EXPECT_EQ(Event::BlacksmithFreeItem(A, story), armor) << story;
        EXPECT_EQ(Event::BlacksmithFreeItem(S, story), shield) << story;
    }
}

// A step goes to the next higher strength, not to the next id: weapon 4 climbs to 59, then 56,
// then 5. The result is an id of the same kind, and a climb that finds nothing higher keeps the
// piece it has reached instead of failing.
TEST_F(BlacksmithEvent, BlacksmithForgeLadderClimbsByStrengthSkippingTheIdsNeverForged) {
    struct Case {
        const char* name;
        int kind, held, steps, item;
    };
    // The strengths in brackets explain the expected ids. From weapon 28 (135) two steps reach 53
    // (140), because 136 is passed over without using up a step. A never-forged piece can still be
    // the starting point: weapon 37 goes straight to 53.
    const std::vector<Case> cases{
        // Hand Axe (12) → Poison Knife (13) → Scalpel (14) → Light Rod (16).
        {"one rung", W, 4, 1, 59},
        {"two rungs", W, 4, 2, 56},
        {"three rungs", W, 4, 3, 5},
        {"no rung", W, 4, 0, 4},
        // Steel Spear (135), then past Majin Sword (136, never forged) to Lucky Mallet (140).
        {"over a skipped id", W, 28, 2, 53},
        {"from a piece never forged", W, 37, 1, 53},
        // Unicorn Spear and Heavenly Bow share 168: the lower id. Above it only never-forged ids.
        {"equal strengths take the lower id", W, 36, 1, 61},
        {"a later rung that finds none keeps the last found", W, 36, 2, 61},
        {"the top of the ladder: a copy of the held piece", W, 61, 1, 61},
        {"the last weapon is a rung", W, 72, 1, 75},
        {"armour", A, 5, 2, 7},
        {"armour from a skipped cloak", A, 26, 1, 14},
        {"the top armour", A, 24, 3, 24},
        // Steel Shield (15): Shell Shield and GoddessGuard share 20.
        {"shield tie", S, 7, 1, 8},
        // Expert Guard (47): past Sun Shield (51, never forged); Knight and Magic Shield share 58.
        {"shield over a skipped id and a tie", S, 14, 1, 15},
        {"the top shield", S, 20, 1, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::BlacksmithForge(c.kind, c.held, c.steps), c.item) << c.name;
}

// Chooses between the free piece and the ladder by what is held. An empty slot gives the chapter's
// free piece, a held piece is forged by as many rungs as guts says, and a last piece or an unknown
// kind yields no item at all, with item and work at 0.
TEST_F(BlacksmithEvent, BlacksmithWorkIsAFreeItemAForgedOneOrNoneForTheLastPieceOrAnUnknownKind) {
    struct Case {
        const char* name;
        int kind, held, story, guts;
        Event::BlacksmithWork work;
    };
    // For example, weapon 4 with guts 2 climbs two rungs to 56 and reports work 2; the chapter
    // plays no part there. With an empty shield slot in chapter 4 the result is shield 8, the same
    // id that the first-meeting scene hands over.
    const std::vector<Case> cases{
        {"nothing held", S, 0, 4, 1, {false, 8, 1}},
        {"nothing held, story 0", W, 0, 0, 1, {false, 4, 1}},
        {"forged by guts rungs", W, 4, 3, 2, {false, 56, 2}},
        {"the last weapon", W, 75, 3, 1, {true, 0, 0}},
        {"the last armour", A, 31, 3, 1, {true, 0, 0}},
        {"the last shield", S, 27, 3, 3, {true, 0, 0}},
        {"an unknown kind", 256, 4, 3, 1, {true, 0, 0}},
    };
    for (const Case& c : cases) {
        const Event::BlacksmithWork work = Event::BlacksmithChooseWork(c.kind, c.held, c.story, c.guts);
        EXPECT_EQ(work.none, c.work.none) << c.name;
        EXPECT_EQ(work.item, c.work.item) << c.name;
        EXPECT_EQ(work.work, c.work.work) << c.name;
    }
    // The price belongs to the held piece. Weapon 4 costs 5600, the sum the commission scenes
    // expect to be paid. Armour 32, one past the last id 31, has no price and gives 0.
    EXPECT_EQ(Event::BlacksmithPrice(W, 4), 5600);
    EXPECT_EQ(Event::BlacksmithPrice(S, 27), 4);
    EXPECT_EQ(Event::BlacksmithPrice(A, 32), 0);
}

// The odds improve with guts, the number of commissions paid so far. With guts 1 the remainder
// modulo 6 decides: 0 finishes, 1 and 2 fail, 3 to 5 ask for more money. With guts 2 it is modulo
// 4: 0 finishes, 1 fails, 2 and 3 ask. With guts 3 it is modulo 3: 0 and 1 finish, 2 fails. From 4
// on he finishes without a draw.
TEST_F(BlacksmithEvent, BlacksmithOutcomeByGutsWithTheSecondDrawOnlyWithoutALastPayment) {
    using Event::BlacksmithOutcome;
    constexpr BlacksmithOutcome F = Event::kBlacksmithFinished, X = Event::kBlacksmithFailed,
                                M = Event::kBlacksmithMoreMoney;
    struct Case {
        int guts, equG;
        std::vector<std::uint32_t> draws;
        BlacksmithOutcome outcome;
    };
    // Asking for more money needs a last payment to halve. When equG is 0, a second draw replaces
    // the request: even finishes, odd fails. So guts 1 with draws 3 and 2 finishes, while 5 and 7
    // fail. A first draw that already finishes or fails takes no second one, as guts 3 with draw 2
    // shows.
    const std::vector<Case> cases{
        {1, 500, {0}, F},  {1, 500, {6}, F},  {1, 500, {1}, X},  {1, 500, {8}, X},  {1, 500, {3}, M},
        {1, 500, {11}, M}, {1, 0, {3, 2}, F}, {1, 0, {5, 7}, X}, {2, 500, {4}, F},  {2, 500, {5}, X},
        {2, 500, {2}, M},  {2, 500, {7}, M},  {2, 0, {6, 0}, F}, {2, 0, {3, 1}, X}, {3, 500, {0}, F},
        {3, 500, {4}, F},  {3, 500, {5}, X},  {3, 0, {2}, X},    {4, 500, {}, F},   {9, 0, {}, F},
    };
    for (const Case& c : cases) {
        Draws draws(c.draws);
        // The message prints -1 as the first draw when the case lists none, which keeps it apart
        // from a real draw of 0.
        EXPECT_EQ(Event::DrawBlacksmithOutcome(c.guts, c.equG, draws.Source()), c.outcome)
            << "guts " << c.guts << ", equG " << c.equG << ", first draw "
            << (c.draws.empty() ? -1 : int(c.draws[0]));
        EXPECT_EQ(draws.taken, static_cast<int>(c.draws.size())) << "guts " << c.guts;
    }
}

// The lines listed are those in which he speaks his own name. They must agree with the plate on
// "Grit" and must not contain "Guts" anywhere.
TEST_F(BlacksmithEvent, BlacksmithHisPlateAndLinesNameHimWithTheNeutralWord) {
    EXPECT_EQ(std::string(GetTextLang(2003, kEnglish)), "\\p\\hTraveling Blacksmith Grit");
    for (TextID line : {1993, 1994, 2007, 2008, 2009, 2010}) {
        const std::string text = GetTextLang(line, kEnglish);
        EXPECT_NE(text.find("%2cGrit%0c the Great"), std::string::npos) << line << ": " << text;
        EXPECT_EQ(text.find("Guts"), std::string::npos) << line << ": " << text;
    }
}

// ---- The scene ----

// A residue wanted of one of the next draws (modulus 0: any value).
struct Want {
    // The residue must be below a non-zero modulus. Otherwise no draw can match and the search in
    // SetDraws does not end.
    std::uint32_t modulus;
    std::uint32_t residue;
};
constexpr Want kAny{0, 0};

// Moves the game's CRandom to the first state (by its counter) whose next draws have the wanted
// residues; the search draws nothing from the game's generator.
void SetDraws(const std::vector<Want>& wants) {
    // The wants apply to consecutive draws in the order the event takes them, so a draw whose
    // value doesn't matter still needs its place, filled with kAny. An empty list fits at once and
    // leaves the generator where it was.
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    // Only the counter moves; the rest of the state, including what the seed set, stays as it is.
    // The chance of a match shrinks with the product of the moduli: {6, 5} then {2, 0} fits about
    // one state in 12.
    for (;; ++state.counter) {
        CRandom probe(0);
        probe.SetState(state);
        bool fits = true;
        for (const Want& want : wants) {
            // The probe draws from the widest range and then takes the remainder, the same way the
            // rules turn a draw into a choice.
            const std::uint32_t value = probe.Next(0x7fffffffu);
            if (want.modulus != 0 && value % want.modulus != want.residue) fits = false;
        }
        if (fits) break;
    }
    CRandom::GetInstance()->SetState(state);
}

// The counter advances with the draws, so the difference between two readings tells how many were
// taken in between.
std::int32_t DrawCount() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state.counter;
}

GameWork::PlayerParam& P(int i) {
    return GameWork::GetPlayerParam(i);
}

// Uses the language the game is running in, because the recorded message arguments are in that
// language too. The rule tests ask for English explicitly instead.
std::string Name(int kind, int id) {
    return GetText(Event::BlacksmithItemName(kind, id));
}

// One of his lines (or the receipt): its text and its arguments.
struct Line {
    // Expected and spoken lines are compared whole, so a wrong name or sum in the arguments fails
    // a case just as a wrong line does.
    TextID id;
    std::vector<std::string> args;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print the lines as ids and quoted arguments, for example 2010 '5600'.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    out << line.id;
    for (const std::string& arg : line.args)
        out << " '" << arg << "'";
    return out;
}

// Takes the first list by value, so the expected openings can be joined to HandOver inside a table
// without changing either list.
std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The work's record of the acting player.
struct WorkRecord {
    // As the scenes use them: guts counts the paid commissions, with 0 meaning no work in hand;
    // equKd is the kind being worked on; equG is the last payment; gutsTn is the day number of the
    // last commission or gift.
    int guts, equKd, equG, gutsTn;
    bool operator==(const WorkRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WorkRecord& w) {
    return out << "guts " << w.guts << " equKd " << w.equKd << " equG " << w.equG << " gutsTn " << w.gutsTn;
}

WorkRecord WorkOf(const GameWork::PlayerParam& p) {
    return {p.guts, p.equKd, p.equG, p.gutsTn};
}

// What one run of the scene left behind, gathered partly during the frames and partly after the
// end.
struct Course {
    std::vector<Line> lines;
    // Stays at -1 if the setup never ran, so that such a run can't pass for one that took no
    // draws.
    int draws = -1;
    int frames = 0;
    // The leftmost place of his figure, and the sequences it showed.
    int minX = 0;
    // Holds a new entry only when the sequence changes, and only while the grifter is not in play.
    std::vector<int> sequences;
    int revealed = 0;
};

using EventRunner =
    std::function<int(const TestSupport::BoardRecord&, const std::shared_ptr<Event::EventBehaviour>&,
                      const std::function<void()>&, const std::function<void()>&)>;
// RunEvent belongs to the fixture, which the free function RunBlacksmith can't reach. The lambda
// is made inside the test body, where this is the fixture, and carries the call out to it. It is a
// macro because this exists only there.
#define BLACKSMITH_RUNNER                                                                                    \
    [this](const TestSupport::BoardRecord& b, const std::shared_ptr<Event::EventBehaviour>& e,               \
           const std::function<void()>& s, const std::function<void()>& p) { return RunEvent(b, e, s, p); }

// Three computer players in week 3, day 2 (day number 16) of chapter 4; player 0 a human on the
// keyboard when asked.
TestSupport::BoardRecord Players(bool human, int money) {
    TestSupport::BoardRecord board;
    if (human)
        board.Human(4);
    else
        board.Computer();
    // The day number comes from seven days to a week: two full weeks and two days make 16. Cases
    // that expect gutsTn 16 show that the record was stamped with today.
    board.Computer().Computer().CurrentPlayer(0).Seed(11).Calendar(3, 2).Story(4);
    board.Player(0).money = money;
    return board;
}

// Runs the blacksmith for player 0: setup sets the records, then the generator is set to the wanted
// draws; a human answers no to a yes/no when saysNo, else yes.
Course RunBlacksmith(const EventRunner& runEvent, const TestSupport::BoardRecord& board,
                     const std::vector<Want>& wants, const std::function<void()>& setup, bool saysNo = false,
                     std::shared_ptr<Event::Event_31> made = {}) {
    // A caller may pass an event made in its own way. Otherwise the factory makes it, so the table
    // entry is tested along with the scene.
    auto event = made ? made : std::dynamic_pointer_cast<Event::Event_31>(Event::CreateEvent(23, 23, 0));
    if (!event) {
        // A wrong factory entry is reported without stopping, and the event is then made directly,
        // so that the scene is still run and its own results are still seen.
        ADD_FAILURE() << "factory entry 23 does not make the blacksmith";
        event = std::dynamic_pointer_cast<Event::Event_31>(Event::Event_31::Create(23, 23, 0));
    }
    TestSupport::MessageRecorder messages;
    Course course;
    // Empty until the setup has run, which tells a run that never got that far from one whose
    // counter was 0.
    std::optional<std::int32_t> counter;
    course.frames = runEvent(
        board, event,
        [&] {
            GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
            // Clears the hirings and their traces first, so that the grifter comes only where a
            // case hires him. The setup runs later and its values win.
            for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
                P(i).cheatTo = -1;
                P(i).cheatG = 0;
                P(i).grudge = 0;
            }
            P(0).guts = 0;
            P(0).gutsTn = 0;
            P(0).equKd = 0;
            P(0).equG = 0;
            // The case's records go in after the clearing and before the draws are set, so nothing
            // in the setup can use up a wanted draw.
            if (setup) setup();
            Game::SelectActingPad();
            SetDraws(wants);
            // Read after SetDraws, so the states skipped during the search are not counted as
            // draws of the event.
            counter = DrawCount();
            // Runs before the frames and works the keyboard of a human player 0; for a computer
            // player it does nothing. The button changes to the refusing one only while the event
            // is waiting on a question, so ordinary messages are still passed on when saysNo is
            // set.
            GameHarness::beforeFrame = [&event, saysNo] {
                if (P(0).com != 0) return;
                const std::uint32_t button = saysNo && event->GetWaitMode2() != 0 ? 0x20u : 0x10u;
                // Slot 4 matches the keyboard given to the human in Players. Setting all three
                // words makes the button count as newly pressed in each frame, so no release is
                // needed between messages.
                Gamepad::Words& words = GamepadInstance().Slot(4);
                words.hold = words.trigger = words.repeat = button;
            };
        },
        [&] {
            // The cast gives null when there is no figure, as in the test without his sheet, and
            // then nothing is recorded. As minX starts at 0, it only shows movement past the left
            // edge.
            if (auto* figure = dynamic_cast<QXFramework::S2DObject*>(event->GetObject(40).get())) {
                course.minX = std::min(course.minX, figure->GetX());
                if (event->GetGrifter() == 0 &&
                    (course.sequences.empty() || course.sequences.back() != event->GetSequence()))
                    course.sequences.push_back(event->GetSequence());
            }
        });
    // The hook holds a reference to the local event, so it must be removed before this function
    // returns.
    GameHarness::beforeFrame = nullptr;
    if (counter) course.draws = DrawCount() - *counter;
    course.revealed = event->GetRevealed();
    for (const Game::ShownMessage& m : messages.messages) {
        // Keeps only the block of text ids that the blacksmith's scene speaks from; messages from
        // the rest of the game are left out.
        if (m.textId < 1993 || m.textId > 2017) continue;
        Line line{m.textId, {}};
        for (const auto& arg : m.args)
            line.args.push_back(arg.value);
        course.lines.push_back(line);
    }
    return course;
}

// The three lines that go with a piece being handed over, the same for a free and a forged one.
// The piece's name is the argument of the last two.
std::vector<Line> HandOver(const std::string& name) {
    return {{2013, {}}, {2005, {name}}, {1996, {name}}};
}

const std::vector<Line> kFailure{{2014, {}}, {1999, {}}, {2000, {}}};

// With guts at 0 the event plays the first meeting. The drawn kind then decides: an empty slot is
// filled at once, while a held piece brings an offer at its price. An offer he can't be paid for
// ends the meeting with the record untouched.
TEST_F(TravellerEvents, BlacksmithFirstMeetingGivesAFreePieceOrTakesACommissionOrIsTurnedAway) {
    const EventRunner runEvent = BLACKSMITH_RUNNER;
    struct Case {
        const char* name;
        unsigned weapon, armor, shield;
        int money;
        std::vector<Want> wants;
        std::vector<Line> lines;
        int draws;
        WorkRecord work;
        int moneyAfter;
        unsigned weaponAfter, armorAfter, shieldAfter;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"no shield: the chapter's free shield at once",
         4, 5, 0, 1000,
         {{3, 2}},
         std::vector<Line>{{2012, {}}, {2007, {}}} + HandOver(Name(S, 8)),
         1, {0, S, 0, 16}, 1000, 4, 5, 8},
        {"no weapon: the kind drawn again past the last armour",
         0, 31, 3, 1000,
         {{3, 1}, {3, 0}},
         std::vector<Line>{{2012, {}}, {2009, {}}} + HandOver(Name(W, 14)),
         2, {0, W, 0, 16}, 1000, 14, 31, 3},
        {"a weapon held: its price paid, the work commissioned",
         4, 5, 3, 10000,
         {{3, 0}, kAny},
         {{2011, {}}, {2010, {"5600"}}, {2017, {}}, {2006, {"5600"}}},
         2, {1, W, 5600, 16}, 4400, 4, 5, 3},
        {"an armour held and too little money",
         4, 5, 3, 5199,
         {{3, 1}},
         {{2011, {}}, {1994, {"5200"}}, {2002, {}}},
         1, {0, 0, 0, 0}, 5199, 4, 5, 3},
        {"a shield held and a debt",
         4, 5, 3, -20,
         {{3, 2}},
         {{2011, {}}, {2008, {"2000"}}, {2002, {}}},
         1, {0, 0, 0, 0}, -20, 4, 5, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Course course = RunBlacksmith(runEvent, Players(false, c.money), c.wants, [&c] {
            P(0).weapon = c.weapon;
            P(0).armor = c.armor;
            P(0).shield = c.shield;
            // A no left over from an earlier question: the computer takes his offer all the same.
            Game::CpuAnswerNo = 1;
        });
        // The lines show which way the scene went; the draws, record, money and equipment checks
        // below make sure that nothing else changed on the way.
        EXPECT_EQ(course.lines, c.lines) << c.name;
        EXPECT_EQ(course.draws, c.draws) << c.name;
        EXPECT_EQ(WorkOf(P(0)), c.work) << c.name;
        EXPECT_EQ(P(0).p.money, c.moneyAfter) << c.name;
        EXPECT_EQ(P(0).weapon, c.weaponAfter) << c.name;
        EXPECT_EQ(P(0).armor, c.armorAfter) << c.name;
        EXPECT_EQ(P(0).shield, c.shieldAfter) << c.name;
        EXPECT_EQ(course.minX, 0) << c.name << ": he stays for a free piece";
        LeaveBoard();
    }
}

// With guts above 0 the event plays the return visit. Finished work fills the slot and resets guts
// and the payment; failure resets them and changes no equipment. In both cases kind and day stay
// as they were. Only a paid request raises guts and stamps the new day.
TEST_F(TravellerEvents, BlacksmithReturnVisitHandsOverTheForgedPieceFailsOrAsksForHalfTheLastPayment) {
    const EventRunner runEvent = BLACKSMITH_RUNNER;
    struct Case {
        const char* name;
        WorkRecord before;
        unsigned weapon, armor, shield;
        std::vector<Want> wants;
        std::vector<Line> lines;
        int draws;
        WorkRecord after;
        int moneyAfter;
        unsigned weaponAfter, armorAfter;
        bool walksOff;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"finished after two commissions: two rungs up",
         {2, A, 2600, 5}, 4, 5, 3,
         {{4, 0}},
         HandOver(Name(A, 7)),
         1, {0, A, 0, 5}, 10000, 4, 7, true},
        {"failed",
         {1, W, 5600, 5}, 4, 5, 3,
         {{6, 2}},
         kFailure,
         1, {0, W, 0, 5}, 10000, 4, 5, false},
        {"finished with nothing left to improve fails",
         {3, S, 1000, 5}, 4, 5, 27,
         {{3, 1}},
         kFailure,
         1, {0, S, 0, 5}, 10000, 4, 5, false},
        {"more money: half the last payment, paid",
         {1, W, 5600, 5}, 4, 5, 3,
         {{6, 4}, kAny},
         {{2015, {}}, {1998, {"2800"}}, {2017, {}}, {2006, {"2800"}}},
         2, {2, W, 2800, 16}, 7200, 4, 5, false},
        {"more money of half a last payment of 1: nothing to pay",
         {2, W, 1, 5}, 4, 5, 3,
         {{4, 3}},
         {{2015, {}}, {1998, {"0"}}, {2017, {}}},
         1, {3, W, 0, 16}, 10000, 4, 5, false},
        {"more money than is left: the work and what was paid are lost",
         {2, W, 30000, 5}, 4, 5, 3,
         {{4, 2}},
         {{2015, {}}, {1998, {"15000"}}, {2002, {}}},
         1, {0, W, 0, 5}, 10000, 4, 5, false},
        {"no last payment: the second draw finishes",
         {1, W, 0, 5}, 4, 5, 3,
         {{6, 5}, {2, 0}},
         HandOver(Name(W, 59)),
         2, {0, W, 0, 5}, 10000, 59, 5, true},
        {"four commissions: finished with no draw",
         {4, W, 700, 5}, 4, 5, 3,
         {},
         HandOver(Name(W, 68)),
         0, {0, W, 0, 5}, 10000, 68, 5, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Course course = RunBlacksmith(runEvent, Players(false, 10000), c.wants, [&c] {
            P(0).weapon = c.weapon;
            P(0).armor = c.armor;
            P(0).shield = c.shield;
            // The record is written straight into the player, as if the earlier commissions had
            // been paid in previous turns.
            P(0).guts = c.before.guts;
            P(0).equKd = c.before.equKd;
            P(0).equG = c.before.equG;
            P(0).gutsTn = c.before.gutsTn;
        });
        EXPECT_EQ(course.lines, c.lines) << c.name;
        EXPECT_EQ(course.draws, c.draws) << c.name;
        EXPECT_EQ(WorkOf(P(0)), c.after) << c.name;
        EXPECT_EQ(P(0).p.money, c.moneyAfter) << c.name;
        EXPECT_EQ(P(0).weapon, c.weaponAfter) << c.name;
        EXPECT_EQ(P(0).armor, c.armorAfter) << c.name;
        // He walks off to -80 only after handing over a forged piece. After a failure or a request
        // he stays at or right of 0.
        EXPECT_EQ(course.minX, c.walksOff ? -80 : 0) << c.name;
        // The last sequence seen must be one of the sad ones, which are numbered from kSadTalking
        // upwards.
        if (c.lines == kFailure) {
            // The sad face from his apology on.
            ASSERT_FALSE(course.sequences.empty()) << c.name;
            EXPECT_GE(course.sequences.back(), Event::Event_31::kSadTalking) << c.name;
        }
        LeaveBoard();
    }
}

TEST_F(TravellerEvents, BlacksmithEachRequestHalvesTheLastPaymentAndAHumanNoLosesEverything) {
    const EventRunner runEvent = BLACKSMITH_RUNNER;
    // 4000 paid; a request for 2000 paid; a request for 1000 refused.
    Course course = RunBlacksmith(runEvent, Players(true, 10000), {{6, 3}, kAny}, [] {
        P(0).weapon = 4;
        P(0).guts = 1;
        P(0).equKd = W;
        P(0).equG = 4000;
        P(0).gutsTn = 2;
    });
    EXPECT_EQ(course.lines, (std::vector<Line>{{2015, {}}, {1998, {"2000"}}, {2017, {}}, {2006, {"2000"}}}));
    EXPECT_EQ(WorkOf(P(0)), (WorkRecord{2, W, 2000, 16}));
    EXPECT_EQ(P(0).p.money, 8000);
    LeaveBoard();

    // Continues from the result of the first run, written in again because a new board is set up.
    // The day stamped equals today's 16, yet the return visit plays: once started, the event goes
    // by guts and leaves the waiting time to the chooser.
    course = RunBlacksmith(
        runEvent, Players(true, 8000), {{4, 3}},
        [] {
            P(0).weapon = 4;
            P(0).guts = 2;
            P(0).equKd = W;
            P(0).equG = 2000;
            P(0).gutsTn = 16;
        },
        true);
    EXPECT_EQ(course.lines, (std::vector<Line>{{2015, {}}, {1998, {"1000"}}, {2001, {}}}));
    EXPECT_EQ(course.draws, 1) << "a human is asked without a draw";
    // Refusing resets guts and the payment, so the 2000 already paid are gone, but the money in
    // hand stays at 8000.
    EXPECT_EQ(WorkOf(P(0)), (WorkRecord{0, W, 0, 16}));
    EXPECT_EQ(P(0).p.money, 8000);
    LeaveBoard();

    // A human who turns the first offer down.
    course = RunBlacksmith(
        runEvent, Players(true, 8000), {{3, 0}}, [] { P(0).weapon = 4; }, true);
    EXPECT_EQ(course.lines, (std::vector<Line>{{2011, {}}, {2010, {"5600"}}, {2001, {}}}));
    EXPECT_EQ(WorkOf(P(0)), (WorkRecord{0, 0, 0, 0}));
    LeaveBoard();
}

// The hirer, not the blacksmith, profits: the price leaves player 0 and is noted in the hirer's
// cheatG, and player 0 gains a grudge of 10. No commission is counted, so guts, kind and day keep
// their old values.
TEST_F(TravellerEvents, BlacksmithTheGrifterKeepsAPaymentAndLeavesTheWorksRecordAsItWas) {
    const EventRunner runEvent = BLACKSMITH_RUNNER;
    struct Case {
        const char* name;
        std::vector<int> hirers;
        WorkRecord before;
        std::vector<Want> wants;
        std::vector<Line> lines;
        int paid;
        int paidHirer;
        WorkRecord after;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"a first commission",
         {2},
         {0, S, 0, 3},
         {{3, 0}, {3, 0}},
         {{2011, {}}, {2010, {"5600"}}, {2016, {}}, {1995, {}}},
         5600, 2, {0, S, 0, 3}},
        {"a request for more money; the lower hirer is paid",
         {2, 1},
         {1, W, 3000, 5},
         {{6, 3}, {3, 0}},
         {{2015, {}}, {1998, {"1500"}}, {2016, {}}, {1995, {}}},
         1500, 1, {1, W, 1500, 5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Course course = RunBlacksmith(runEvent, Players(false, 10000), c.wants, [&c] {
            P(0).weapon = 4;
            // cheatTo names the player to be cheated, here player 0. Players 1 and 2 are both
            // hirers in the second case, listed in reverse so that the lower index, not the order
            // of the list, must decide.
            for (int hirer : c.hirers)
                P(hirer).cheatTo = 0;
            P(0).guts = c.before.guts;
            P(0).equKd = c.before.equKd;
            P(0).equG = c.before.equG;
            P(0).gutsTn = c.before.gutsTn;
        });
        EXPECT_EQ(course.lines, c.lines) << c.name;
        EXPECT_EQ(course.draws, 2) << c.name;
        EXPECT_EQ(course.revealed, 1) << c.name;
        EXPECT_EQ(P(0).p.money, 10000 - c.paid) << c.name;
        EXPECT_EQ(P(c.paidHirer).cheatG, c.paid) << c.name;
        // A hirer who was passed over must get nothing; the payment is not shared.
        for (int hirer : c.hirers)
            if (hirer != c.paidHirer) {
                EXPECT_EQ(P(hirer).cheatG, 0) << c.name;
            }
        EXPECT_EQ(P(0).grudge, 10u) << c.name;
        EXPECT_EQ(WorkOf(P(0)), c.after) << c.name;
        LeaveBoard();
    }
}

// The full set makes the kind draw come back empty, so there is nothing to give or to offer. The
// empty list of wants leaves the generator in place, and the count confirms that it stayed there.
TEST_F(TravellerEvents, BlacksmithTheFullSetEndsTheFirstMeetingAfterTheNamePlateWithNoDraw) {
    const EventRunner runEvent = BLACKSMITH_RUNNER;
    const Course course = RunBlacksmith(runEvent, Players(false, 10000), {}, [] {
        P(0).weapon = 75;
        P(0).armor = 31;
        P(0).shield = 27;
    });
    EXPECT_TRUE(course.lines.empty());
    EXPECT_EQ(course.draws, 0);
    EXPECT_EQ(WorkOf(P(0)), (WorkRecord{0, 0, 0, 0}));
    EXPECT_EQ(P(0).p.money, 10000);
}

// Acting numbers from 4 upwards stand for enemies, so 4 + 3 is enemy 3. An enemy has no equipment
// record for the blacksmith to work on; its money and player 0's record must both come through
// unchanged.
TEST_F(TravellerEvents, BlacksmithAnEnemyActingInAPlayersPlaceEndsAfterTheOpeningWithNoDrawAndNoChange) {
    const EventRunner runEvent = BLACKSMITH_RUNNER;
    const Course course = RunBlacksmith(runEvent, Players(false, 10000).CurrentPlayer(4 + 3), {},
                                        [] { GameWork::GetEnemy(3).p.money = 400; });
    EXPECT_TRUE(course.lines.empty());
    EXPECT_EQ(course.draws, 0);
    EXPECT_EQ(GameWork::GetEnemy(3).p.money, 400);
    EXPECT_EQ(WorkOf(P(0)), (WorkRecord{0, 0, 0, 0}));
}

// Made for the folder of another event, where his sheet is not: it is reported with its path, and
// the return visit still hands over the forged piece with no figure to walk off.
TEST_F(TravellerEvents, BlacksmithWithoutHisSheetTheReturnVisitStillEndsWithThePiece) {
    const EventRunner runEvent = BLACKSMITH_RUNNER;
    // The missing sheet is reported while the event is being made, so only that call is captured.
    // The capture is closed before the first assertion, so that later output goes to the real
    // stream again.
    testing::internal::CaptureStderr();
    auto event = std::dynamic_pointer_cast<Event::Event_31>(Event::Event_31::Create(13, 23, 0));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(event, nullptr);
    const std::string path(Event::MakeEventPath(13, "N_O_20.spranm", true, false));
    EXPECT_NE(log.find(path), std::string::npos) << path << " in: " << log;
    // Remainder 0 of 6 finishes the work at guts 1, and weapon 4 goes up one rung to 59.
    const Course course = RunBlacksmith(
        runEvent, Players(false, 10000), {{6, 0}},
        [] {
            P(0).weapon = 4;
            P(0).guts = 1;
            P(0).equKd = W;
            P(0).equG = 5600;
        },
        false, event);
    EXPECT_EQ(course.lines, HandOver(Name(W, 59)));
    EXPECT_EQ(P(0).weapon, 59u);
    EXPECT_EQ(P(0).guts, 0);
}

// The setting is game-wide, so the old value is kept and put back for the tests that follow.
TEST_F(TravellerEvents, BlacksmithHisSheetHoldsFourLoopedSequencesInBothIllustrationSettings) {
    const int illust = GameWork::EstInstance().GetIllustEffect();
    for (int setting : {GameWork::Est::IllustClassic, GameWork::Est::IllustHigh}) {
        GameWork::EstInstance().SetIllustEffect(setting);
        // The path is built again under each setting, after the setting has been changed.
        const std::string sheetPath(Event::MakeEventPath(23, "N_O_20.spranm", true, false));
        const std::shared_ptr<QX2D::SpriteAnime> sheet = QX2D::SpriteAnime::Create(sheetPath);
        ASSERT_NE(sheet, nullptr) << sheetPath;
        for (std::uint32_t id = 0; id <= 3; ++id) {
            // Adds up the display times of the frames. A total of 0 would mean that the sequence
            // is empty or takes no time to play.
            int ticks = 0;
            for (const QX2D::SpriteAnime::Sequence& frame : sheet->FindSequence(id))
                ticks += static_cast<int>(frame.time);
            EXPECT_GT(ticks, 0) << sheetPath << " sequence " << id;
        }
    }
    GameWork::EstInstance().SetIllustEffect(illust);
}

// ---- Through the landing chooser ----

// A computer player whose work came due stops on an event square: the real square dispatch asks
// the chooser, which forces the blacksmith's return visit before any draw of its own; the event
// made by the factory entry draws the outcome and hands over the forged piece. A work not yet due
// six days later is left alone by the same stop.
TEST_F(TravellerEvents, BlacksmithReturnsThroughTheLandingChooserOnceSixDaysHavePassed) {
    struct Landing {
        const char* name;
        int gutsTn;
        bool due;
    };
    // Week 3, day 2: day number 16.
    for (const Landing& landing : {Landing{"due", 10, true}, Landing{"five days", 11, false}}) {
        SCOPED_TRACE(landing.name);
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Calendar(3, 2).Story(3).Seed(5));
        std::optional<std::int32_t> before;
        std::int32_t followUp = 0;
        // Starts at a value the test recognises as unset, so an old result can't be taken for this
        // landing's.
        std::int32_t masuResult = -7;
        auto scene = TestSupport::BoardScene::Steps({
            [](TestSupport::BoardScene& s) { s.ReadMap(0); },
            [&](TestSupport::BoardScene& s) {
                GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
                GameWork::World().currentPlayer = 0;
                GameWork::PlayerParam& player = P(0);
                // An assertion inside a lambda leaves only the lambda. If no free square is found,
                // before stays empty and the check after the run stops the test.
                ASSERT_TRUE(LandingReach::StandOnFreeSquare(s, 0, 0));
                player.p.money = 30000;
                player.rank = 1;
                player.weapon = 4;
                player.guts = 1;
                player.equKd = W;
                player.equG = 5600;
                player.gutsTn = landing.gutsTn;
                player.cheatTo = -1;
                player.grudge = 0;
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                // The due visit's outcome draw finishes the work; the other stop's land draw (the
                // chance of any event, an even number) is odd and gives none.
                SetDraws({landing.due ? Want{6, 0} : Want{2, 1}});
                before = DrawCount();
                Event::Work.lastFollowUp = 0;
                Game::MasuResult = -7;
                s.StartCo(Game::Makers::disMasu(&player.p, &player));
            },
            [&](TestSupport::BoardScene&) {
                // Copied in a step of its own after the landing, before leaving the board can
                // touch the shared values.
                masuResult = Game::MasuResult;
                followUp = Event::Work.lastFollowUp;
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        // The limit of 20000 keeps a landing that never finishes from hanging the test, and the
        // message says which of the two it was.
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 20000,
                                                          std::string("the landing, ") + landing.name));
        ASSERT_TRUE(before);
        if (landing.due) {
            EXPECT_EQ(followUp, Event::kEventDone);
            EXPECT_EQ(masuResult, 1);
            EXPECT_EQ(P(0).weapon, 59u);
            // The finished work resets guts and the payment but keeps the old day 10, as in the
            // direct return visits.
            EXPECT_EQ(WorkOf(P(0)), (WorkRecord{0, W, 0, 10}));
        } else {
            // The stop that is too early must leave the commission whole, so that it can still
            // come due on a later day.
            EXPECT_EQ(WorkOf(P(0)), (WorkRecord{1, W, 5600, 11}));
            EXPECT_EQ(P(0).weapon, 4u);
        }
        LeaveBoard();
    }
}

} // namespace BlacksmithTestLocal

#undef BLACKSMITH_RUNNER
