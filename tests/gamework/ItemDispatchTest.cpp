// The rule of each field item, run through GameWork::Item::EffectItem on a board scene of the
// running game: the outcome word and the value behind the result pointer, whether the pocket lost
// the item, the records the rule writes, the CRandom draws it makes, the item sequences it starts
// with their arguments (bit 0x20 as before after each), and the messages it shows. The choices are
// made by the person at the keyboard or by the computer's preset answer; the roulette and the board
// cursor are scripted.
#include "gamework/FieldItemFixture.h"

#include "game/TurnChecksFixture.h"

#include "foundation/text/GameText.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoMakers.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/goods/CoUseItem.h"
#include "gamework/item/CoEffectItem.h"
#include "gamework/item/Item.h"
#include "gamework/item/ItemSequences.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/ItemEffectTable.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ItemDispatchTestLocal {

using FieldItemSupport::kCancel;
using FieldItemSupport::kDecide;
using FieldItemSupport::kDown;
using GameWork::ItemSequences::Sequence;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// CheckItem counts just the item under test, so this second entry never enters the tally of items
// lost, unless a row tests item 20 itself. The pocket then starts with two of it and must end with
// one.
constexpr int kFiller = 20; // Magic Mirror: no field use, kept in every pocket beside the item
// Rows that expect this number state that the rule leaves the caller's variable alone. The rows
// that do expect a written value use -1 to 7, so the two cases can't be confused.
constexpr int kUnset = 99;  // the value behind the result pointer before the rule runs

GameWork::PlayerParam& Player(int n) {
    return GameWork::GetPlayerParam(n);
}

// Turns a started sequence into the text the rows compare, such as "jump(21,20)". An argument is
// printed just for the sequences named in the switch, so for the others a change of argument goes
// unnoticed by the rows.
std::string SequenceName(Sequence s, int a, int b) {
    // Indexed by the enum's number without a range check, so the 24 names must stay in the order
    // of Sequence and a new enumerator needs its name here.
    static const char* const names[] = {"kaihukuzai", "gennkidama", "crystal", "kogane",    "gettyu",   "gettyu2",
                                        "toorena",    "matokku",    "dassyutu", "prin",     "TrapStatus", "hennsou",
                                        "jump",       "siraha",     "bannou",  "oharai",    "amago",    "concent",
                                        "tosebon",    "kierundes",  "Yokerunn", "Mogumogu", "Makonde",  "Engel"};
    std::string name = names[int(s)];
    switch (s) {
    case Sequence::kCrystal:
    case Sequence::kGettyu:
    case Sequence::kGettyu2:
    case Sequence::kConcent:
        return name + "(" + std::to_string(a) + ")";
    case Sequence::kJump:
    case Sequence::kSiraha:
        return name + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
    default:
        return name;
    }
}

// Records the sequences started, with bit 0x20 at the start of each that no other runs around (the
// previous one has ended by then), and plays the real sequences, counting the CRandom draws made
// while they run: the rule's own draws are the rest.
class SequenceLog {
public:
    // The init-capture takes the current maker before m_scope installs this lambda. Reading it
    // later, inside the lambda, would find the lambda itself and recurse. The lambda also holds
    // this, so the log must stay where it was built for as long as the scope lives.
    SequenceLog()
        : m_scope(GameWork::ItemSequences::make,
                  [this, real = GameWork::ItemSequences::make.Get()](Sequence s, int a, int b) {
                      started.push_back(SequenceName(s, a, b));
                      // A sequence made while another one runs is listed in started but adds no
                      // flag entry, so the two vectors can differ in length.
                      if (m_depth == 0) flagAtStart.push_back(Game::GameFlags & 0x20u);
                      return Game::GameBehaviour::MakeCo<TurnChecksFixture::CoMeasured>(
                          real(s, a, b),
                          [this] {
                              // Only the outermost sequence notes the counter, so nested draws are
                              // counted once. If an outer one runs from 10 to 18 and an inner one
                              // from 12 to 15, the total grows by 8, not by 8 + 3.
                              if (m_depth++ == 0) m_firstDraw = DrawCounterNow();
                          },
                          [this] {
                              if (--m_depth != 0) return;
                              sequenceDraws += DrawCounterNow() - m_firstDraw;
                              // Overwritten at the end of each outermost sequence.
                              // TimedStatusesDrawTheirDays starts from this state to predict a
                              // draw the rule makes after its last sequence.
                              CRandom::GetInstance()->GetState(randomAfter);
                          });
                  }) {}
    std::vector<std::string> started;
    std::vector<std::uint32_t> flagAtStart;
    int sequenceDraws = 0;
    // The generator as the last sequence left it.
    CRandom::State randomAfter{};

private:
    static int DrawCounterNow() { return TurnChecksFixture::DrawCounter(); }

    int m_depth = 0;
    int m_firstDraw = 0;
    // Declared last so that it is destroyed first: the maker's lambda writes to the members above
    // and must be out of use before they go.
    Game::Maker<GameWork::ItemSequences::CoPtr(Sequence, int, int)>::Scope m_scope;
};

// A roulette that stops at once on a scripted roll, and remembers how it was started.
class ScriptedRoll : public Game::CoRoulette {
public:
    // The wheels and style go on to the real base class, while the roll decides the result. The
    // tests use -1 for a roulette that was backed out of.
    ScriptedRoll(int wheels, int style, int roll) : CoRoulette(wheels, style), m_roll(roll) {}
    // Ends in its first step without drawing, so rows with a roulette can expect 0 draws. The
    // result is stored before the coroutine is marked finished, because the rule reads it once the
    // roulette has ended.
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::RouletteResult = m_roll;
        m_resume = kFinished;
        return false;
    }

private:
    int m_roll;
};
// While it lives, each roulette the game makes is a ScriptedRoll with the same roll. The pairs in
// started let a test check how many were made and with which wheels and style.
struct RollScope {
    explicit RollScope(int roll)
        : scope(Game::Makers::roulette, [this, roll](int wheels, int style) {
              started.push_back({wheels, style});
              return Game::GameBehaviour::MakeCo<ScriptedRoll>(wheels, style, roll);
          }) {}
    std::vector<std::pair<int, int>> started;
    // Placed after started for the same reason as in SequenceLog: its lambda appends to that
    // vector.
    Game::Maker<std::shared_ptr<Game::CoRoulette>(int, int)>::Scope scope;
};

// A board cursor that decides at once on a scripted square (or backs out), and remembers its mode.
class ScriptedCursor : public Game::CoCursorMove {
public:
    // All four arguments reach the base class unchanged; an empty square means that the player
    // backs out.
    ScriptedCursor(int mode, int a, int b, int c, std::optional<Game::BoardSquare> square)
        : CoCursorMove(mode, a, b, c), m_square(square) {}

    // CursorResult is 0 for a decision and -1 for backing out. On backing out BoardCursor keeps
    // its old square, so a rule has to look at the result before it uses the square.
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_square) Game::BoardCursor = *m_square;
        Game::CursorResult = m_square ? 0 : -1;
        m_resume = kFinished;
        return false;
    }

private:
    std::optional<Game::BoardSquare> m_square;
};
struct CursorScope {
    // Wraps a fixed square in a function and delegates, so both constructors share one maker. The
    // std::function is spelled out to select the other overload.
    explicit CursorScope(std::optional<Game::BoardSquare> square)
        : CursorScope(std::function<std::optional<Game::BoardSquare>()>([square] { return square; })) {}
    // The function is called anew for each cursor made, not once at construction, so its answer
    // may depend on the state of the game at that moment.
    explicit CursorScope(std::function<std::optional<Game::BoardSquare>()> square)
        : scope(Game::Makers::cursorMove, [this, square](int mode, int a, int b, int c) {
              started.push_back({mode, a, b, c});
              return Game::GameBehaviour::MakeCo<ScriptedCursor>(mode, a, b, c, square());
          }) {}
    std::vector<std::array<int, 4>> started;
    Game::Maker<std::shared_ptr<Game::CoCursorMove>(int, int, int, int)>::Scope scope;
};

// Records the messages with the current player at each.
class PlayerMessages : public TestSupport::MessageRecorder {
public:
    // The two vectors grow together: current[i] is the player who was current when messages[i] was
    // shown. The Blackmail test uses this to see that the receiver acts in its own discard
    // dialogue.
    void Shown(const Game::ShownMessage& message) override {
        MessageRecorder::Shown(message);
        current.push_back(GameWork::World().currentPlayer);
    }
    std::vector<int> current;
};

// Chooses a generator state whose first draws satisfy ok (searching the states whose first draw is
// 1, 2, ...), sets it and returns those draws.
std::vector<std::uint32_t> ScriptDraws(int count, const std::function<bool(const std::vector<std::uint32_t>&)>& ok) {
    // Works on the game's one shared generator, so the caller's state is lost. With v below
    // 1000000 the doubled value stays well inside 32 bits.
    CRandom& random = *CRandom::GetInstance();
    for (std::int32_t v = 1; v < 1000000; ++v) {
        // Each state starts with the counter at 8, so a draw count that spans a call to this
        // function is meaningless. CheckItem therefore reads its starting counter after the row's
        // before has run.
        random.SetState({2 * v, 8});
        std::vector<std::uint32_t> draws;
        for (int i = 0; i < count; ++i) draws.push_back(CRandom::Rand());
        if (ok(draws)) {
            // Trying the draws has advanced the generator, so the state is set again; the rule
            // then gets exactly the draws that are returned.
            random.SetState({2 * v, 8});
            return draws;
        }
    }
    // The failure is not fatal and the result is empty, so a caller that indexes the result relies
    // on the search having succeeded.
    ADD_FAILURE() << "no generator state gives the wanted draws";
    return {};
}
// The next draws without taking them.
std::vector<std::uint32_t> PeekDraws(int count) {
    // The condition accepts the first state tried, so this does not read ahead in the current
    // state: it sets the generator to the state for v = 1. The returned draws are the ones that
    // come next after the call.
    return ScriptDraws(count, [](const std::vector<std::uint32_t>&) { return true; });
}

// Reading the state takes no draw. Only the difference between two readings has a meaning, and
// only if nobody has set the state in between.
int DrawCounter() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s.counter;
}

int Count(const GameWork::PlayerParam& pp, unsigned id) {
    // Looks at the first n_item slots and ignores whatever lies behind them. For a pocket of {18,
    // 18} the count of 18 is 2, and 1 after one use.
    return int(std::count(pp.item.begin(), pp.item.begin() + pp.n_item, id));
}

class ItemDispatch {
public:
    // Three players: the person at the keyboard (player 0, 10 of 50 HP, 1000 G) and two computers.
    static BoardRecord Players() {
        // Story 3 and this calendar are part of what the rows expect: the open shops of Store Warp
        // and the payment of Cash Spin depend on them. A change here changes those numbers too.
        BoardRecord r = BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Computer().Story(3).Calendar(3, 0);
        for (int i = 0; i < 3; ++i) r.Player(i).money = 1000;
        return r;
    }
    // Replaces the whole pocket, and clears the array first so that no old item stays behind the
    // new ones. m_item is set to 8, so a list of eight gives a full pocket; the list must fit the
    // item array.
    static void Pocket(GameWork::PlayerParam& pp, std::vector<unsigned> items) {
        pp.item = {};
        for (std::size_t i = 0; i < items.size(); ++i) pp.item[i] = items[i];
        pp.n_item = unsigned(items.size());
        pp.m_item = 8;
    }
};

} // namespace ItemDispatchTestLocal

// The fixture's members below are defined outside this file's namespace, in the fixture's own.
using namespace ItemDispatchTestLocal;

// One item use and what it is to leave.
struct ItemRow {
    // Rows are filled by position, so a new field belongs at the end with a default, or else the
    // braces of every row below shift.
    int id;
    // In the rows below 0 goes with an item that is kept, 1 with an ordinary use, 2 with a number
    // of spaces in result, 3 with a warp or a battle begun by the White Arrow, and 4 with the
    // Contract and the Field Warp.
    int resultWord;
    // A refused use may still write here: a backed-out spinner leaves -1 and a backed-out Multi
    // Crystal leaves 7.
    int result;
    bool lost;
    // Counts the draws made by the rule alone. Those made while a sequence runs are subtracted, so
    // a row can script draws and still expect 0.
    int draws;
    // The sequences started; {"*"}: checked by check (lastSequences).
    std::vector<std::string> sequences;
    // Text ids in the order shown. A message that carries its own text and no id appears as -1.
    std::vector<int> messages;
    // In the scene just before the rule starts (pockets and draws are set here), and after it.
    std::function<void()> before = {};
    // Runs after the common checks but before the board is left, so it can still read the players
    // and the world, as well as the last... members that CheckItem fills.
    std::function<void()> check = {};
    std::string what = {};
};

void FieldItemTest::CheckItem(const ItemRow& row) {
    CheckItem(row, ItemDispatch::Players());
}

// Plays one item use on a fresh record in a scene of its own, then compares everything the row
// names. Player 0 is the user throughout. The fixture's listKeys must be set before the call,
// since they are copied into the keyboard here.
void FieldItemTest::CheckItem(const ItemRow& row, const BoardRecord& players) {
    SCOPED_TRACE("item " + std::to_string(row.id) + " " + row.what);
    UseRecord(players);
    GameWork::PlayerParam& user = record->State().players[0].m_param;
    user.p.hp = 10;
    user.p.max_hp = 50;
    ItemDispatch::Pocket(user, {unsigned(row.id), kFiller});
    int heldBefore = 0;
    int result = kUnset;
    // The log and the message recorder are created before the scene is entered and live until the
    // checks are done, so they cover the whole use.
    SequenceLog log;
    PlayerMessages messages;
    FieldItemSupport::Keyboard keyboard;
    keyboard.listKeys = listKeys;
    int drawsBefore = 0;
    std::uint32_t flagBefore = 0;
    auto scene = BoardScene::Steps({
        [&](BoardScene& s) {
            s.ReadMap(0);
            s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
            // The bit is set on purpose before the rule: a sequence or rule that clears it and
            // doesn't put it back then differs from flagBefore.
            Game::GameFlags |= 0x20u;
            flagBefore = Game::GameFlags & 0x20u;
            // No row expects 7, so a rule that ends without writing its result word is caught,
            // even when an earlier use left the right number there.
            GameWork::Item::GetInstance().resultWord = 7;
            Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
            // Comes after the map is read and before the counts are taken: before may replace the
            // pocket or reset the generator's counter, and the two readings below must see that.
            if (row.before) row.before();
            heldBefore = Count(Player(0), unsigned(row.id));
            drawsBefore = DrawCounter();
            // The rule keeps running over later frames and writes through this pointer, so result
            // has to live until the scene has finished.
            GameWork::Item::GetInstance().EffectItem(s.shared_from_this(), row.id, &result);
        },
    });
    keyboard.scene = scene;
    // The hook refers to the local keyboard, so it is cleared again once the scene has ended.
    GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
    ASSERT_NE(Enter(scene), nullptr);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 3000, "the item's rule to end");
    GameHarness::beforeFrame = nullptr;
    // With the counter at 8 before the rule and 42 after it, and 32 draws made inside sequences,
    // the rule itself drew 42 - 8 - 32 = 2.
    const int draws = DrawCounter() - drawsBefore - log.sequenceDraws;
    // Read before the bit is cleared on the next line; the clearing keeps it from reaching the
    // next test.
    const std::uint32_t flagAfter = Game::GameFlags & 0x20u;
    Game::GameFlags &= ~0x20u;

    EXPECT_EQ(GameWork::Item::GetResultWord(), row.resultWord);
    EXPECT_EQ(result, row.result);
    // A difference, not a final count, because some rows start with two of the item and must lose
    // just one.
    EXPECT_EQ(heldBefore - Count(Player(0), unsigned(row.id)), row.lost ? 1 : 0) << "items lost";
    EXPECT_EQ(draws, row.draws) << "CRandom draws of the rule";
    if (row.sequences != std::vector<std::string>{"*"}) {
        EXPECT_EQ(log.started, row.sequences);
    }
    for (const std::uint32_t flag : log.flagAtStart) EXPECT_EQ(flag, flagBefore) << "bit 0x20 after a sequence";
    EXPECT_EQ(flagAfter, flagBefore) << "bit 0x20 after the rule";
    std::vector<int> shown;
    for (const Game::ShownMessage& m : messages.messages) shown.push_back(m.textId);
    EXPECT_EQ(shown, row.messages) << messages.Last(messages.messages.size());
    // The row's check cannot reach the local recorders, so their contents are copied into the
    // fixture, where a lambda that captures this finds them.
    lastMessages = messages.messages;
    lastSpeakers = messages.current;
    lastSequences = log.started;
    randomAfterSequences = log.randomAfter;
    if (row.check) row.check();
    LeaveBoard();
}

namespace ItemDispatchTestLocal {

// The items without a use on the field, and those whose sequence is all they do: used up, nothing
// drawn, no message.
TEST_F(FieldItemTest, ItemsWithoutARuleOfTheirOwnAreUsedUp) {
    // Takes the ids from the effect table instead of a list, so an item whose row is changed to
    // one of these kinds is tested without an edit here.
    for (int id = 1; id < GameWork::kItemCount; ++id) {
        const GameWork::ItemEffectRow e = GameWork::ItemEffectTable[std::size_t(id)];
        if (e.kind == 3 || (e.kind == 6 && e.param == 2)) CheckItem({id, 1, kUnset, true, 0, {}, {}});
        // A fatal failure inside CheckItem returns only from CheckItem; without this line the loop
        // would go on with the next item.
        if (HasFatalFailure()) return;
    }
    CheckItem({40, 1, kUnset, true, 0, {"matokku"}, {}});
    CheckItem({42, 1, kUnset, true, 0, {"hennsou"}, {2457}});
    // The Pudding's even side: a stat goes up by 1.
    CheckItem({65, 1, kUnset, true, 0, {"prin"}, {2498}, [] {
                   // Both draws are scripted although the row expects 0, because they are made
                   // inside the "prin" sequence and are counted there. The first is even and the
                   // second a multiple of 5.
                   ScriptDraws(2, [](const auto& d) { return d[0] % 2 == 0 && d[1] % 5 == 0; });
               }});
    CheckItem({44, 4, kUnset, true, 0, {}, {}, {}, {}, "the Contract"});
    CheckItem({34,
               1,
               kUnset,
               true,
               0,
               {"toorena"},
               {2513},
               {},
               [] {
                   const GameWork::ROCK& rock = GameWork::World().rocks[0];
                   EXPECT_EQ(rock.cx, Player(0).p.cx);
                   EXPECT_EQ(rock.cy, Player(0).p.cy);
               },
               "the Block Rock placed"});
    CheckItem({34,
               0,
               kUnset,
               false,
               0,
               {"toorena"},
               {2515},
               [] {
                   // Another record already has a rock on the user's square and map, so the rule
                   // refuses. The "toorena" sequence is still played, but the outcome is 0 and the
                   // item stays.
                   GameWork::ROCK& rock = GameWork::World().rocks[2];
                   rock.cx = Player(0).p.cx;
                   rock.cy = Player(0).p.cy;
                   rock.map = unsigned(Player(0).p.map);
               },
               {},
               "the Block Rock not placed"});
}

TEST_F(FieldItemTest, MedicineHealsByItsDivisorAndSaysWhetherHpIsFull) {
    // The user has 10 of 50 HP and the item gives half the maximum: 10 + 25 = 35. That is below
    // the maximum, so 2506 is shown and not 2507.
    CheckItem({1, 1, kUnset, true, 0, {"kaihukuzai"}, {2506}, {}, [] { EXPECT_EQ(Player(0).p.hp, 35); }});
    // 30 + 25 would be 55, so HP stops at 50 and the text for full HP is chosen.
    CheckItem({1, 1, kUnset, true, 0, {"kaihukuzai"}, {2507}, [] { Player(0).p.hp = 30; },
           [] { EXPECT_EQ(Player(0).p.hp, 50); }, "capped"});
    // 25 + 25 reaches 50 without being cut, which shows that the full text depends on the HP
    // reached and not on whether anything was cut off.
    CheckItem({1, 1, kUnset, true, 0, {"kaihukuzai"}, {2507}, [] { Player(0).p.hp = 25; },
           [] { EXPECT_EQ(Player(0).p.hp, 50); }, "exactly full"});
    CheckItem({2, 1, kUnset, true, 0, {"gennkidama"}, {2507}, {}, [] { EXPECT_EQ(Player(0).p.hp, 50); }});
}

TEST_F(FieldItemTest, SpinnersRollTheirWheelsAndABackedOutRollKeepsTheSpinner) {
    for (int id = 4; id <= 7; ++id) {
        RollScope roll(5);
        CheckItem({id, 2, 5, true, 0, {}, {}});
        // The wheel count is the id minus 2, so items 4 to 7 roll 2 to 5 wheels. The scope is new
        // for each item, hence a single start.
        EXPECT_EQ(roll.started, (std::vector<std::pair<int, int>>{{id - 2, 0}}));
    }
    RollScope backedOut(-1);
    // Besides keeping the item, backing out must leave no window 8 open.
    CheckItem({5, 0, -1, false, 0, {}, {}, {}, [] { EXPECT_EQ(QXFramework::Main::GetWindow(8), nullptr); },
           "backed out"});
}

TEST_F(FieldItemTest, CrystalsMoveTheirSpacesAndTheMultiCrystalAsksHowMany) {
    // The number of spaces is the id minus 7, so item 10 gives 3 and starts "crystal(3)".
    for (int id = 8; id <= 13; ++id) CheckItem({id, 2, id - 7, true, 0, {"crystal(" + std::to_string(id - 7) + ")"}, {}});
    CheckItem({24, 2, 0, true, 0, {"crystal(0)"}, {}});
    // Three steps down from row 0 reach row 3, and the row number is the number of spaces. The
    // sequence gets 7 whatever is chosen, so the choice shows only in result.
    listKeys = {kDown, kDown, kDown, kDecide};
    CheckItem({25, 2, 3, true, 0, {"crystal(7)"}, {}, {}, {}, "row 3"});
    listKeys = {kDecide};
    CheckItem({25, 2, 0, true, 0, {"crystal(7)"}, {}, {}, {}, "row 0"});
    listKeys = {kCancel};
    CheckItem({25, 0, 7, false, 0, {"crystal(7)"}, {}, {}, {}, "backed out"});
    listKeys = {};
}

TEST_F(FieldItemTest, AComputerTakesItsPreferredMoveCountFromTheMultiCrystal) {
    BoardRecord players = BoardRecord().Computer().Human(FieldItemSupport::kKeyboard);
    // The Cpu object is shared by all tests, so the preset is put back to 0 below. No list keys
    // are given: player 0 is a computer here and the answer comes from this value.
    GameWork::Cpu::GetInstance().preferredMoveCount = 5;
    CheckItem({25, 2, 5, true, 0, {"crystal(7)"}, {}}, players);
    GameWork::Cpu::GetInstance().preferredMoveCount = 0;
}

TEST_F(FieldItemTest, TheGoldBugShowsTheFundsAfterItsGamble) {
    // The closing page is the text of 2463 ("\\p!").
    CheckItem({14, 1, kUnset, true, 0, {"kogane"}, {2462, 2452, -1}, {}, [this] {
                   // The gamble is not scripted, so both endings are accepted: 1000 G become 2000
                   // or 0. The funds message must show the sum after the change.
                   ASSERT_EQ(lastMessages.size(), 3u);
                   EXPECT_EQ(lastMessages[2].text, GetText(2463));
                   ASSERT_EQ(lastMessages[1].args.size(), 1u);
                   EXPECT_EQ(lastMessages[1].args[0].value, std::to_string(Player(0).p.money))
                       << "after the gamble";
                   EXPECT_TRUE(Player(0).p.money == 2000 || Player(0).p.money == 0);
               }});
}

TEST_F(FieldItemTest, TownWarpDrawsOneVillageInPlay) {
    // A global of the running game, saved here and restored at the end so that the other tests
    // keep their villages.
    const std::int32_t villages = Game::AreaFirstVillage;
    std::uint32_t draw = 0;
    CheckItem({15, 3, kUnset, true, 1, {"*"}, {},
               [&draw] {
                   // Makes 20 villages the range of the draw, so a draw of 27 leads to village 7.
                   // It is set inside the scene, after the map has been read.
                   Game::AreaFirstVillage = 20;
                   draw = PeekDraws(1)[0];
               },
               [this, &draw] {
                   const GameWork::VILLAGE& v = GameWork::World().villages[draw % 20];
                   // The destination is known only once the draw is, so the row passes "*" and the
                   // sequence is compared here.
                   EXPECT_EQ(lastSequences, std::vector<std::string>{"jump(" + std::to_string(v.cx) + "," +
                                                                     std::to_string(v.cy) + ")"});
                   EXPECT_EQ(Player(0).ct, int(v.continent));
                   EXPECT_EQ(Player(0).p.cx, v.cx);
                   EXPECT_EQ(Player(0).p.cy, v.cy);
               }});
    Game::AreaFirstVillage = villages;
}

TEST_F(FieldItemTest, StoreWarpDrawsOnlyWhenAShopOfTheMapIsOpen) {
    // Map 0 in story 3: the shops of continents 0-2 (9 of them).
    std::uint32_t draw = 0;
    CheckItem({16, 3, kUnset, true, 1, {"*"}, {}, [&draw] { draw = PeekDraws(1)[0]; },
           [this, &draw] {
               // Rebuilds the list of open shops in table order, which matters because the draw is
               // an index into it: a draw of 10 among nine shops picks the second.
               std::vector<GameWork::Item::ShopWarp> open;
               for (const auto& s : GameWork::Item::GetInstance().shopWarpTable)
                   if (s.map == 0 && s.continent < 3) open.push_back(s);
               ASSERT_EQ(open.size(), 9u);
               const auto& s = open[draw % 9];
               EXPECT_EQ(lastSequences,
                         std::vector<std::string>{"jump(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")"});
               EXPECT_EQ(Player(0).ct, s.continent);
               EXPECT_EQ(Player(0).p.cx, unsigned(s.x));
               EXPECT_EQ(Player(0).p.cy, unsigned(s.y));
           }});
    // Map 4 has one shop, on continent 1: open from story 2.
    CheckItem({16, 3, kUnset, true, 1, {"jump(21,20)"}, {},
           [] {
               // The lone shop still costs one draw. A shop is open when its continent number is
               // below the story, here 1 < 2.
               Player(0).p.map = 4;
               GameWork::World().turn.story = 2;
           },
           [] { EXPECT_EQ(Player(0).ct, 1); }, "map 4"});
    // With story 1 the shop on continent 1 is closed. The rule then refuses before drawing, so the
    // row expects 0 draws and the item is kept.
    CheckItem({16, 0, kUnset, false, 0, {}, {2460},
           [] {
               Player(0).p.map = 4;
               GameWork::World().turn.story = 1;
           },
           {}, "map 4 before its continent opens"});
    CheckItem({16, 0, kUnset, false, 0, {}, {2460}, [] { Player(0).p.map = 5; }, {}, "map 5"});
}

TEST_F(FieldItemTest, GuidedWarpJumpsToTheCursorSquare) {
    {
        CursorScope cursor(Game::BoardSquare{20, 30});
        CheckItem({17, 3, kUnset, true, 0, {"jump(20,30)"}, {}, [] { Player(0).ct = 5; },
               [] {
                   EXPECT_EQ(Player(0).p.cx, 20u);
                   EXPECT_EQ(Player(0).ct, 5) << "no village there: the continent stays";
               }});
        EXPECT_EQ(cursor.started, (std::vector<std::array<int, 4>>{{3, 0, 0, 0}}));
    }
    {
        // This square changes the continent from 5 to 0, although the row places no village there.
        CursorScope cursor(Game::BoardSquare{66, 60});
        CheckItem({17, 3, kUnset, true, 0, {"jump(66,60)"}, {}, [] { Player(0).ct = 5; },
               [] { EXPECT_EQ(Player(0).ct, 0); }, "the square of continent 0"});
    }
    {
        CursorScope cursor(Game::BoardSquare{40, 50});
        CheckItem({17, 3, kUnset, true, 0, {"jump(40,50)"}, {},
                   [] {
                       // Starts on a continent other than the village's 4, so the check can tell
                       // that the rule has changed it.
                       Player(0).ct = 0;
                       GameWork::VILLAGE& v = GameWork::World().villages[30];
                       v.cx = 40;
                       v.cy = 50;
                       v.continent = 4;
                   },
                   [] {
                       const GameWork::VILLAGE& v = GameWork::World().villages[30];
                       EXPECT_EQ(Player(0).ct, int(v.continent));
                   },
                   "a village"});
    }
    CursorScope backedOut(std::nullopt);
    CheckItem({17, 0, kUnset, false, 0, {}, {}, {}, {}, "backed out"});
}

TEST_F(FieldItemTest, TheWhiteArrowShootsAtTheCursorSquareAndReportsABattle) {
    CursorScope cursor(Game::BoardSquare{20, 30});
    // The battle is decided by the scripted marks update, in its call with -1. The rule has to
    // look at the battle field after that call: outcome 3 if it is set, 1 if not.
    for (const bool battle : {false, true}) {
        std::vector<int> marks;
        Game::Maker<void(int)>::Scope battleMarks(Game::MenuSteps::updateBattleMarks, [&](int player) {
            marks.push_back(player);
            if (player == -1) Player(0).battle = battle ? 1 : 0;
        });
        CheckItem({41, battle ? 3 : 1, kUnset, true, 0, {"siraha(20,30)"}, {2525}, {}, [this] {
                   ASSERT_EQ(lastMessages.size(), 1u);
                   EXPECT_EQ(lastMessages[0].face, 9);
               }});
        // The order counts: first the update for -1, then the one for player 0.
        EXPECT_EQ(marks, (std::vector<int>{-1, 0}));
    }
    // The cursor scope outlives both passes, so it holds one start from each. The second argument
    // is 3 here, where the Guided Warp passes 0.
    EXPECT_EQ(cursor.started, (std::vector<std::array<int, 4>>{{3, 3, 0, 0}, {3, 3, 0, 0}}));
    CursorScope backedOut(std::nullopt);
    CheckItem({41, 0, kUnset, false, 0, {}, {}, {}, {}, "backed out"});
}

TEST_F(FieldItemTest, TrapsFillTheFirstFreeRecords) {
    auto trapAt = [](int n) {
        // The number is copied into the returned lambda, since the parameter is gone by the time
        // the check runs.
        return [n] {
            const GameWork::TRAP& t = GameWork::World().traps[n];
            EXPECT_EQ(t.cx, Player(0).p.cx);
            EXPECT_EQ(t.cy, Player(0).p.cy);
            EXPECT_EQ(t.map, unsigned(Player(0).p.map));
            EXPECT_EQ(t.pno, 0u);
        };
    };
    // Map 4 differs from the default map, so a record that did not take over the user's map would
    // be noticed.
    CheckItem({18, 1, kUnset, true, 0, {}, {2538}, [] { Player(0).p.map = 4; }, trapAt(0)});
    // Two on the same square: the second takes the next record.
    CheckItem({18, 1, kUnset, true, 0, {}, {2538}, [] { ItemDispatch::Pocket(Player(0), {18, 18}); },
           [] { EXPECT_EQ(Count(Player(0), 18), 1); }, "first"});
    CheckItem({18, 1, kUnset, true, 0, {}, {2538},
           [] {
               // Record 0 is reset and then given the user's own square, so a trap already lying
               // there does not stop the rule; it goes on to record 1.
               GameWork::World().traps[0] = GameWork::TRAP();
               GameWork::World().traps[0].cx = Player(0).p.cx;
               GameWork::World().traps[0].cy = Player(0).p.cy;
           },
           [trapAt] {
               trapAt(1)();
               EXPECT_EQ(GameWork::World().traps[2].cx, 0u);
           },
           "second"});
    CheckItem({18, 0, kUnset, false, 0, {}, {2539},
           [] {
               // A record is in use unless both its column and its row are 0.
               int n = 0;
               for (GameWork::TRAP& t : GameWork::World().traps) {
                   // The records alternate between (3,0) and (0,3), so each has one zero. A rule
                   // that looked at the column or the row alone would wrongly find a free record.
                   t.cx = n % 2 == 0 ? 3 : 0;
                   t.cy = n % 2 == 0 ? 0 : 3;
                   ++n;
               }
           },
           {}, "no free record"});
}

TEST_F(FieldItemTest, CuresClearTheirStatuses) {
    CheckItem({21, 1, kUnset, true, 0, {"bannou"}, {2343},
           [] {
               // Status 5 is set along with the three that this item cures, to show that it is
               // passed over.
               for (int s : {3, 24, 8, 5}) Player(0).p.status[std::size_t(s)] = 2;
               Game::MoveLimit = 3;
           },
           [] {
               for (int s : {3, 24, 8}) EXPECT_EQ(Player(0).p.status[std::size_t(s)], 0) << s;
               EXPECT_EQ(Player(0).p.status[5], 2) << "the curse stays";
               EXPECT_EQ(Game::MoveLimit, 0);
           }});
    // Both statuses are lifted in one use and each has its own message, 2377 first and then 2537.
    CheckItem({22, 1, kUnset, true, 0, {"oharai"}, {2377, 2537},
           [] { Player(0).p.status[5] = Player(0).p.status[6] = 1; },
           [] { EXPECT_EQ(Player(0).p.status[5] + Player(0).p.status[6], 0); }});
    CheckItem({22, 1, kUnset, true, 0, {"oharai"}, {2537}, [] { Player(0).p.status[6] = 1; }, {}, "possessed only"});
    // The item is used up even though it lifts nothing and shows nothing.
    CheckItem({22, 1, kUnset, true, 0, {"oharai"}, {}, [] { Player(0).p.status[5] = 2; },
           [] { EXPECT_EQ(Player(0).p.status[5], 2) << "only a curse of 1 is lifted"; }, "nothing to lift"});
    CheckItem({47, 1, kUnset, true, 0, {"amago"}, {2425},
           [] {
               // Thirteen of these slots must be cleared. Slot 10 is set to show that it is left
               // alone, and slot 6 gets the value 2, which also stays.
               for (int s : {2, 3, 24, 7, 8, 9, 11, 12, 13, 19, 22, 4, 5, 10}) Player(0).p.status[std::size_t(s)] = 1;
               Player(0).p.status[6] = 2;
           },
           [] {
               for (int s : {2, 3, 24, 7, 8, 9, 11, 12, 13, 19, 22, 4, 5})
                   EXPECT_EQ(Player(0).p.status[std::size_t(s)], 0) << s;
               EXPECT_EQ(Player(0).p.status[6], 2);
               EXPECT_EQ(Player(0).p.status[10], 1) << "not an ailment";
           }});
}

TEST_F(FieldItemTest, TimedStatusesDrawTheirDays) {
    // The days are draw % 3 + base, so a base of 4 gives 4 to 6 days and a base of 5 gives 5 to 7.
    struct Timed {
        int id, slot, base;
        std::vector<std::string> sequences;
        int message;
    };
    for (const Timed& t : {Timed{26, 10, 4, {}, 2333}, Timed{29, 15, 4, {"concent(192)"}, 2546},
                           Timed{30, 16, 4, {"concent(193)"}, 2548}, Timed{31, 17, 4, {"concent(194)"}, 2552},
                           Timed{39, 20, 4, {"concent(195)"}, 2550},
                           Timed{38, 21, 5, {"concent(128)", "concent(1)", "concent(2)", "concent(67)"}, 2544},
                           Timed{37, 27, 5, {"kierundes"}, 2557}}) {
        // Vanish's days are drawn before its picture, the stat foods' after their auras.
        const bool drawnFirst = t.id == 26 || t.id == 37;
        std::uint32_t draw = 0;
        CheckItem({t.id,
                   1,
                   kUnset,
                   true,
                   1,
                   t.sequences,
                   {t.message},
                   [&draw] { draw = PeekDraws(1)[0]; },
                   [this, &t, &draw, drawnFirst] {
                       // The sequences have drawn from the generator since before ran, so the
                       // early peek no longer tells the rule's draw. It is worked out again from
                       // the state the last sequence left.
                       if (!drawnFirst) draw = TestSupport::DrawsFrom(randomAfterSequences, 1)[0];
                       EXPECT_EQ(Player(0).p.status[std::size_t(t.slot)], int(draw % 3) + t.base);
                   }});
    }
    // No draw here: this status gets a fixed 4.
    CheckItem({43, 1, kUnset, true, 0, {}, {2335}, {}, [] { EXPECT_EQ(Player(0).p.status[25], 4); }});
}

TEST_F(FieldItemTest, TheBlockBoneTurnsAPlayerIntoARockThatFollowsIt) {
    std::vector<std::uint32_t> draws;
    CheckItem({35, 1, kUnset, true, 2, {"tosebon"}, {2427}, [&draws] { draws = PeekDraws(2); },
           [&draws] {
               // The first draw gives 5 to 7 days. The second gives the rock's turn value, 3 * 4 =
               // 12 or 3 * 5 = 15 with three players.
               EXPECT_EQ(Player(0).p.status[18], int(draws[0] % 3) + 5);
               // Record 4 plus the player's number, so player 0 uses record 4; the Block Rock
               // above went into record 0.
               const GameWork::ROCK& rock = GameWork::World().rocks[4];
               EXPECT_EQ(rock.cx, Player(0).p.cx);
               EXPECT_EQ(rock.cy, Player(0).p.cy);
               EXPECT_EQ(rock.turn, 3u * (4 + (draws[1] & 1))) << "three players";
           }});
}

TEST_F(FieldItemTest, TheGrabRobotStealsAnItemOrASpellOrIsLost) {
    // Try 1 hits player 1 and aims at its items; the slot draw picks its second item.
    auto victim = [] {
        ItemDispatch::Pocket(Player(1), {3, 21});
        Player(1).magic = {};
        Player(1).n_magic = 0;
    };
    CheckItem({32, 1, kUnset, true, 3, {"gettyu(0)", "gettyu2(0)"}, {2573},
           [victim] {
               victim();
               // The first draw % 3 names the player, the low bit of the second chooses items (1)
               // or magic (0), and the third % 2 picks a slot. An odd third draw picks slot 1,
               // which holds item 21.
               ScriptDraws(3, [](const auto& d) { return d[0] % 3 == 1 && (d[1] & 1) == 1 && d[2] % 2 == 1; });
           },
           [this] {
               EXPECT_EQ(Count(Player(0), 21), 1) << "the thief has the Panacea";
               EXPECT_EQ(Player(1).n_item, 1u);
               EXPECT_EQ(Player(1).item[0], 3u);
               EXPECT_GT(Player(1).grudge, 0u);
               ASSERT_EQ(lastMessages.size(), 1u);
               ASSERT_EQ(lastMessages[0].args.size(), 2u);
               EXPECT_EQ(lastMessages[0].args[0].value, Player(1).p.name);
           }});
    // A try that hits the user draws once, any other twice: user, player 1 without magic, player 2
    // without items.
    CheckItem({32, 1, kUnset, true, 5, {"gettyu(0)", "gettyu2(1)"}, {2574},
           [victim] {
               victim();
               ItemDispatch::Pocket(Player(2), {});
               // Draw 0 hits the user, draws 1 and 2 aim at player 1's magic, and draws 3 and 4 at
               // player 2's items. That makes 1 + 2 + 2 = 5 draws and three misses, after which
               // the second sequence gets 1 and the robot is used up.
               ScriptDraws(5, [](const auto& d) {
                   return d[0] % 3 == 0 && d[1] % 3 == 1 && (d[2] & 1) == 0 && d[3] % 3 == 2 && (d[4] & 1) == 1;
               });
           },
           [] { EXPECT_EQ(Player(1).n_item, 2u); }, "three misses"});
    // A stolen spell.
    CheckItem({32, 1, kUnset, true, 3, {"gettyu(0)", "gettyu2(0)"}, {2573},
           [] {
               Player(2).magic = {};
               Player(2).magic[0] = 5;
               Player(2).n_magic = 1;
               // Victim and thief both get a limit of 8, so the thief, who starts without spells
               // in this row, has room for the stolen one.
               Player(2).m_magic = 8;
               Player(0).m_magic = 8;
               // The third draw is left open: with one spell to choose from, any draw picks slot
               // 0.
               ScriptDraws(3, [](const auto& d) { return d[0] % 3 == 2 && (d[1] & 1) == 0; });
           },
           [] {
               EXPECT_EQ(Player(2).n_magic, 0u);
               EXPECT_EQ(Player(0).n_magic, 1u);
               EXPECT_EQ(Player(0).magic[0], 5u);
           },
           "a spell"});
}

TEST_F(FieldItemTest, TheGrabRobotGStealsAQuarterOfAPlayersMoney) {
    CheckItem({33, 1, kUnset, true, 2, {"gettyu(1)", "gettyu2(0)"}, {2448},
           [] {
               Player(2).p.money = 1003;
               // The first try hits the user and the second player 2, one draw each, since there
               // is no choice between items and magic. A quarter of 1003 is 250 in whole numbers,
               // which leaves 753 and gives the thief 1250.
               ScriptDraws(2, [](const auto& d) { return d[0] % 3 == 0 && d[1] % 3 == 2; });
           },
           [this] {
               EXPECT_EQ(Player(2).p.money, 753);
               EXPECT_EQ(Player(0).p.money, 1250);
               ASSERT_EQ(lastMessages.size(), 1u);
               EXPECT_EQ(TestSupport::MessageRecorder::Describe(lastMessages[0]),
                         "text 2448 flags 0x0 args Name=\"" + Player(2).p.name + "\" Money=\"250\"");
           }});
    // Players with 3 G or less are not robbed.
    CheckItem({33, 1, kUnset, true, 3, {"gettyu(1)", "gettyu2(1)"}, {2449},
           [] {
               Player(1).p.money = 3;
               // The tries go to player 1, the user and player 1 again. Player 2 still has money
               // but is never drawn, so all three miss.
               ScriptDraws(3, [](const auto& d) { return d[0] % 3 == 1 && d[1] % 3 == 0 && d[2] % 3 == 1; });
           },
           [] { EXPECT_EQ(Player(0).p.money, 1000); }, "three misses"});
}

TEST_F(FieldItemTest, CashSpinPaysTheRollTimesTheWeekWithinTheMoneyLimit) {
    RollScope roll(4);
    // A roll of 4 pays 120000, that is 30000 for each point on this calendar, on top of the 1000
    // G. Unlike a spinner, this item does not pass the roll on through result.
    CheckItem({46, 1, kUnset, true, 0, {}, {2479}, [] { Game::LuckyRollFlag = 1; },
           [this] {
               EXPECT_EQ(Player(0).p.money, 121000);
               EXPECT_EQ(Game::LuckyRollFlag, 1) << "the lucky roll is put back";
               ASSERT_EQ(lastMessages[0].args.size(), 2u);
               EXPECT_EQ(lastMessages[0].args[1].value, "120000");
           }});
    Game::LuckyRollFlag = 0;
    // The payment is cut at the limit: the funds stay at 999999999 and the item is still used up.
    CheckItem({46, 1, kUnset, true, 0, {}, {2479}, [] { Player(0).p.money = 999999999; },
           [] { EXPECT_EQ(Player(0).p.money, 999999999); }, "at the limit"});
    // Compared before the second scope below takes over the roulette, so just the two paid spins
    // are in the list: one wheel, style 1.
    EXPECT_EQ(roll.started, (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}}));
    RollScope backedOut(-1);
    CheckItem({46, 0, kUnset, false, 0, {}, {}, {}, [] { EXPECT_EQ(Player(0).p.money, 1000); }, "backed out"});
}

TEST_F(FieldItemTest, TheFieldWarpLeavesTheAreaByItsEntranceOrItsExit) {
    // The map and the entrance column to set, followed by the continent and square where the user
    // must come out.
    struct Exit {
        int map;
        unsigned inX;
        int ct;
        unsigned cx, cy;
    };
    const std::int32_t map = Game::LoadedMapId;
    // With in_x at 0 the exit depends on the map: 13 and 6 have their own squares, while 30 and 33
    // use the turn record's hell fields. The last case has map 13 again with in_x at 12 and
    // returns to the entrance (12,14) on continent 2.
    for (const Exit& e : {Exit{13, 0, 3, 54, 35}, Exit{6, 0, 0, 0, 0}, Exit{30, 0, 7, 44, 55}, Exit{33, 0, 7, 44, 55},
                          Exit{13, 12, 2, 12, 14}}) {
        CheckItem({45, 4, kUnset, true, 0, {"dassyutu"}, {},
               [&e] {
                   Game::LoadedMapId = e.map;
                   Player(0).p.map = e.map;
                   Player(0).in_x = e.inX;
                   // The entrance row and continent are filled in every case, so only in_x can
                   // tell the rule that there is no entrance to return to.
                   Player(0).in_y = 14;
                   Player(0).in_ct = 2;
                   Player(0).ct = 5;
                   GameWork::TURN& turn = GameWork::World().turn;
                   turn.hell_ct = 7;
                   turn.hell_cx = 44;
                   turn.hell_cy = 55;
               },
               [&e, map] {
                   // The loaded map is a global, so it is restored first, ahead of the checks and
                   // before CheckItem leaves the board.
                   Game::LoadedMapId = map;
                   EXPECT_EQ(Player(0).ct, e.ct);
                   EXPECT_EQ(Player(0).p.cx, e.cx);
                   EXPECT_EQ(Player(0).p.cy, e.cy);
                   EXPECT_EQ(Player(0).p.map, 0);
               },
               "map " + std::to_string(e.map)});
    }
}

TEST_F(FieldItemTest, TheBlackmailIsPassedOnForHalfTheMoney) {
    // The person picks the second other player (player 2), whose full pocket makes it throw
    // something away: the Blackmail is not among what can go.
    listKeys = {kDown, kDecide};
    CheckItem({53, 1, kUnset, true, 0, {}, {2359, 2360, 2413, 2414},
           [] {
               ItemDispatch::Pocket(Player(0), {53, 53, kFiller});
               // Eight items fill the pocket of player 2, so the Blackmail would be the ninth and
               // one of the old ones has to go.
               ItemDispatch::Pocket(Player(2), {1, 2, 3, 4, 5, 8, 9, 10});
           },
           [this] {
               EXPECT_EQ(Player(0).p.money, 500);
               EXPECT_EQ(Count(Player(0), 53), 1) << "one of the two is passed";
               EXPECT_EQ(Count(Player(2), 53), 1);
               EXPECT_EQ(Player(2).n_item, 8u) << "the receiver threw one away";
               EXPECT_EQ(Count(Player(1), 53), 0);
               EXPECT_EQ(GameWork::World().currentPlayer, 0) << "the user is the current player again";
               ASSERT_EQ(lastMessages.size(), 4u) << "the receiver's discard dialogue follows";
               // The first two messages are shown with the user as current player, the two of the
               // discard dialogue with player 2.
               EXPECT_EQ(lastSpeakers, (std::vector<int>{0, 0, 2, 2})) << "the receiver acts in its dialogue";
               EXPECT_EQ(TestSupport::MessageRecorder::Describe(lastMessages[1]),
                         "text 2360 flags 0x4 args \"500\" \"" + Player(2).p.name + "\"");
           }});
    listKeys = {kCancel};
    // The question 2359 is asked before the choice, so it is shown even when the user backs out;
    // the money and the item stay.
    CheckItem({53, 0, kUnset, false, 0, {}, {2359}, {}, [] { EXPECT_EQ(Player(0).p.money, 1000); }, "backed out"});
    listKeys = {};
}

TEST_F(FieldItemTest, AComputerPassesTheBlackmailToADrawnPlayerAndAloneKeepsIt) {
    std::uint32_t draw = 0;
    CheckItem({53, 1, kUnset, true, 1, {}, {2359, 2360},
           [&draw] {
               // This record is not built by Players, so the money has to be set here for the half
               // to be 500.
               Player(0).p.money = 1000;
               draw = PeekDraws(1)[0];
           },
           [&draw] {
               // An even draw picks player 1 and an odd one player 2; 3 - target is the other of
               // the two.
               const int target = 1 + int(draw % 2);
               EXPECT_EQ(Count(Player(target), 53), 1);
               EXPECT_EQ(Count(Player(3 - target), 53), 0);
               EXPECT_EQ(Player(0).p.money, 500);
           }},
          BoardRecord().Computer().Computer().Human(FieldItemSupport::kKeyboard).Story(3));
    // Without another player the rule ends before it asks or draws anything.
    CheckItem({53, 0, kUnset, false, 0, {}, {}, {}, {}, "alone"}, BoardRecord().Computer().Story(3));
}

} // namespace ItemDispatchTestLocal

namespace ItemDispatchTestLocal {

// Only the players have rocks that follow them (records 4-7): a Block Bone that an enemy record
// uses turns it into a rock and places no rock record.
TEST_F(FieldItemTest, AnEnemysBlockBonePlacesNoRockRecord) {
    UseRecord(ItemDispatch::Players());
    // Number 4 makes the first enemy record the user, which is why the statuses are read from
    // GetEnemy(0). CheckItem does not fit here, since it follows the pocket of player 0.
    GameWork::World().currentPlayer = 4;
    GameWork::Param& enemy = GameWork::GetEnemy(0).p;
    // A copy, because the records in the world are compared with it after the rule has run.
    const std::vector<GameWork::ROCK> rocksBefore(std::begin(GameWork::World().rocks),
                                                  std::end(GameWork::World().rocks));
    int result = kUnset;
    FieldItemSupport::Keyboard keyboard;
    GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
    const int before = DrawCounter();
    Run(GameWork::CoEffectItem::Make(35, &result));
    GameHarness::beforeFrame = nullptr;
    // No SequenceLog runs here, so the picture's 32 draws are in the count. For a player the rule
    // draws once more for the rock's turn; an enemy stops at the days.
    EXPECT_EQ(DrawCounter() - before, 1 + 32) << "the days and the picture's sparkles only";
    EXPECT_GE(enemy.status[18], 5);
    EXPECT_LE(enemy.status[18], 7);
    EXPECT_EQ(GameWork::Item::GetResultWord(), 1);
    for (std::size_t i = 0; i < rocksBefore.size(); ++i) {
        EXPECT_EQ(GameWork::World().rocks[i].map, rocksBefore[i].map) << i;
        EXPECT_EQ(GameWork::World().rocks[i].turn, rocksBefore[i].turn) << i;
    }
    // The record's user is set back to player 0 before the test ends.
    GameWork::World().currentPlayer = 0;
}

} // namespace ItemDispatchTestLocal
