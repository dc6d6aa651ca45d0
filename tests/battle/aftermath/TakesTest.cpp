// The winner's takings after a battle between players, in a battle held on the board (the real
// battle behaviour, its windows, key waits and messages, stepped by the running game's frames): the
// loser's equipment (TakeArms), the belongings lists (TakeBelong, SelectBelong) and the computer
// winner's choice. A person at the keyboard (pad slot 4) answers key by key; a computer winner
// drives the same lists by its presets and queued presses.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/GoodsHelpFrameCallback.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "support/HeldBattle.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace TakesTestLocal {

using GameWork::kGoodsItem;
using GameWork::kGoodsMagic;
using QXFramework::Behaviour;
using TestSupport::BoardRecord;

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20;
constexpr int kKeyboard = 4;
constexpr int kYes = 0, kNo = 1;
constexpr int kWindowBase = 8;

std::string Name(int category, int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, id);
    return name ? name : "";
}

// The message ids and arguments the battle showed, one message a row.
struct Shown {
    TextID id;
    std::vector<std::string> args;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{" << shown.id;
    for (const std::string& arg : shown.args)
        *out << " \"" << arg << "\"";
    *out << "}";
}

std::vector<Shown> Messages(const TestSupport::MessageRecorder& recorder) {
    std::vector<Shown> shown;
    for (const Game::ShownMessage& m : recorder.messages) {
        Shown s{m.textId, {}};
        for (const auto& arg : m.args)
            s.args.push_back(arg.value);
        shown.push_back(s);
    }
    return shown;
}

bool Same(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

std::vector<int> TextColours(int slot) {
    std::vector<int> colours;
    if (const auto window = Behaviour::GetVariousWindow(slot))
        for (const auto& text : window->GetTexts())
            colours.push_back(text.text->GetColorNumber());
    return colours;
}

// The person at the keyboard: reads every message that waits for a key, answers each yes/no
// question with the next planned answer, and presses the next planned key at the list waits (again,
// until the list has taken it: a cursor key moves the cursor, any other key ends the wait). Before
// each key it calls onKey, where a test looks at the windows.
struct Hand {
    std::shared_ptr<Battle::BattleBehaviour> battle;
    std::deque<std::uint32_t> keys;
    std::deque<int> answers;
    std::function<void()> onKey;
    std::function<void()> onQuestion;
    bool idle = false;

    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        m_pressedLast = button != 0;
    }

    void Frame() {
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        if (idle) return;
        if (std::exchange(m_pressedLast, false)) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            if (!m_asked && onQuestion) onQuestion();
            m_asked = true;
            if (answers.empty()) return;
            const int cursor = message->GetQuestion()->GetChoice().GetCursor();
            m_answering = cursor == answers.front();
            Press(m_answering ? kDecide : kDown);
            return;
        }
        m_asked = false;
        if (m_answering && (!message || message->GetState() != Window::CWindowMessage::Busy)) {
            m_answering = false;
            answers.pop_front();
        }
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        std::shared_ptr<Game::CoCommandKeyWait> top;
        if (battle && !battle->GetCoroutines().Empty())
            top = std::dynamic_pointer_cast<Game::CoCommandKeyWait>(battle->GetCoroutines().Top());
        if (m_actedOn) {
            const bool cursorKey = keys.front() == kUp || keys.front() == kDown;
            const bool done = m_actedOn->GetResumePoint() == Behaviour::Co::kFinished ||
                              (cursorKey && (m_actedOn != top || Cursor() != m_cursorBefore));
            m_actedOn = nullptr;
            if (done) keys.pop_front();
        }
        if (!top || keys.empty()) return;
        if (onKey) onKey();
        m_actedOn = top;
        m_cursorBefore = Cursor();
        Press(keys.front());
    }

private:
    static int Cursor() { return Battle::TakeWork().cursor; }

    bool m_pressedLast = false;
    bool m_answering = false;
    bool m_asked = false;
    int m_cursorBefore = 0;
    std::shared_ptr<Behaviour::Co> m_actedOn;
};

// Every help text the goods lists show.
class HelpLog : public GameWork::IGoodsHelpLog {
public:
    void Shown(int mode, int entry, TextID, const std::string&) override { entries.push_back({mode, entry}); }
    std::vector<std::pair<int, int>> entries;

private:
    Utility::Service<GameWork::IGoodsHelpLog>::Scope m_scope{*this};
};

class BattleAftermathTakes : public BattleAftermath {
protected:
    void SetUp() override {
        UseRecord(BoardRecord().Human(kKeyboard).Computer());
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        for (int p = 0; p < 2; ++p) {
            GameWork::PlayerParam& pp = GameWork::GetPlayerParam(p);
            pp.p.hp = pp.p.max_hp = 999;
            pp.p.name = p == 0 ? "Winner" : "Loser";
            pp.weapon = pp.armor = pp.shield = 0;
            pp.p.m_atk = pp.p.m_def = 0;
            pp.p.m_atk_n = 0;
            SetPocket(p, {}, 12);
            SetPocket(p, {}, 12, true);
        }
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        hand = Hand{};
        Game::ClearComKeyQueue();
        BattleAftermath::TearDown();
        m_held.reset();
        QXFramework::Main::ClearWindows();
    }

    // Between the cases of a table: the board ends and the next case starts from a new record.
    void EndCase() {
        GameHarness::beforeFrame = nullptr;
        hand = Hand{};
        LeaveBoard();
        m_held.reset();
        record.reset();
    }

    static GameWork::PlayerParam& Player(int p) { return GameWork::GetPlayerParam(p); }

    static void SetPocket(int player, std::vector<unsigned> goods, unsigned limit, bool magic = false) {
        GameWork::PlayerParam& pp = Player(player);
        auto& slots = magic ? pp.magic : pp.item;
        slots = {};
        std::copy(goods.begin(), goods.end(), slots.begin());
        (magic ? pp.n_magic : pp.n_item) = unsigned(goods.size());
        (magic ? pp.m_magic : pp.m_item) = limit;
    }

    static std::vector<unsigned> Pocket(int player, bool magic = false) {
        const GameWork::PlayerParam& pp = Player(player);
        const auto& slots = magic ? pp.magic : pp.item;
        return {slots.begin(), slots.begin() + (magic ? pp.n_magic : pp.n_item)};
    }

    // Brings up the battle between players 0 and 1 and makes the chooser the acting player, as the
    // aftermath does before its menus.
    std::shared_ptr<Battle::BattleBehaviour> StartHeld(int acting) {
        m_held.reset();
        m_held.emplace(std::vector<std::int32_t>{0, 1}, /*instantMessages*/ false);
        auto b = m_held->Start([this](const auto& s) { return Enter(s); });
        if (!b) return nullptr;
        GameWork::World().currentPlayer = acting;
        Game::UpdateCpuInputFlag(acting);
        Game::SelectActingPad();
        hand.battle = b;
        GameHarness::beforeFrame = [this] { hand.Frame(); };
        return b;
    }

    // Starts a take sequence on the held battle and runs frames until it has ended.
    bool Run(const std::function<void(const std::shared_ptr<Battle::BattleBehaviour>&)>& start,
             int budget = 3000) {
        start(m_held->Behaviour());
        return TestSupport::FrameWatchdog().RunUntil([this] { return m_held->BackToHold(); }, budget,
                                                     "the take sequence to end");
    }

    static CRandom::State RandomState() {
        CRandom::State s{};
        CRandom::GetInstance()->GetState(s);
        return s;
    }

    std::optional<TestSupport::HeldBattle> m_held;
    Hand hand;
    TestSupport::MessageRecorder recorder;
};

// ---- Belongings ----

struct BelongCase {
    const char* name;
    std::vector<unsigned> loser; // the loser's pocket
    int limit;
    bool magic;
    std::vector<std::uint32_t> keys;
    std::vector<int> answers;
    std::vector<Shown> messages; // questions, by index into the loser's pocket (names filled in)
    std::vector<unsigned> loserAfter;
    std::vector<unsigned> winnerAfter;
};

TEST_F(BattleAftermathTakes, AHumanWinnerMarksTheLosersGoodsAndTakesThemInPocketOrder) {
    // Items by id: 1 Potion, 4 2 Spinner, 11 4 Crystal, 12 5 Crystal, 13 6 Crystal, 18 Trap.
    const auto item = [](int id) { return Name(kGoodsItem, id); };
    const auto magic = [](int id) { return Name(kGoodsMagic, id); };
    const std::vector<BelongCase> cases{
        // Five goods: column 0 holds pocket 0, 2, 4, column 1 pocket 1, 3. Marks 4 and 3 (the right
        // column from row 2 lands on its last row), a "no" clears them; then 1, 0 and 2, the third
        // reaching the limit and asking at once. The ids arrive in pocket order.
        {"marks, a no, and three in pocket order",
         {13, 12, 11, 4, 1},
         3,
         false,
         {kDown, kDown, kDecide, kRight, kDecide, kCancel, kUp, kDecide, kLeft, kDecide, kDown, kDecide},
         {kNo, kYes},
         {{450, {item(4), item(1)}}, {451, {item(13), item(12), item(11)}}},
         {4, 1},
         {13, 12, 11}},
        // Marking again takes the mark back; two goods with a limit of three: the second mark asks.
        {"the limit is the owner's count",
         {13, 18},
         3,
         false,
         {kDecide, kDecide, kDecide, kRight, kDecide},
         {kYes},
         {{450, {item(13), item(18)}}},
         {},
         {13, 18}},
        // One good: the right column is empty and the key does nothing.
        {"one good, no right column",
         {13},
         3,
         false,
         {kRight, kDecide},
         {kYes},
         {{449, {item(13)}}},
         {},
         {13}},
        {"done with nothing marked asks nothing", {13, 12}, 3, false, {kCancel}, {}, {}, {13, 12}, {}},
        {"an empty pocket ends at once", {}, 3, false, {}, {}, {}, {}, {}},
        // The surrender menu's single take, of field magic (1 Volt, 3 Magma).
        {"one field magic", {3, 1}, 1, true, {kRight, kDecide}, {kYes}, {{449, {magic(1)}}}, {3}, {1}},
    };
    for (const BelongCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetPocket(1, c.loser, 12, c.magic);
        recorder.messages.clear();
        hand = Hand{};
        hand.keys = {c.keys.begin(), c.keys.end()};
        hand.answers = {c.answers.begin(), c.answers.end()};
        std::vector<int> coloursAsked;
        hand.onQuestion = [&] { coloursAsked = TextColours(kWindowBase); };
        ASSERT_TRUE(StartHeld(0));
        ASSERT_TRUE(Run(
            [&](const auto& b) { Battle::CoBedMain::TakeBelong(b, 0, 1, c.limit, kWindowBase, c.magic); }));

        EXPECT_TRUE(hand.keys.empty());
        EXPECT_TRUE(hand.answers.empty());
        EXPECT_EQ(Messages(recorder), c.messages);
        std::vector<unsigned> left = Pocket(1, c.magic), leftWanted = c.loserAfter;
        std::sort(left.begin(), left.end());
        std::sort(leftWanted.begin(), leftWanted.end());
        EXPECT_EQ(left, leftWanted);
        std::vector<unsigned> got = Pocket(0, c.magic);
        std::sort(got.begin(), got.end());
        std::vector<unsigned> want = c.winnerAfter;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(Battle::TakeWork().takenCount, int(c.winnerAfter.size()));
        EXPECT_FALSE(Behaviour::IsWindowOpen(kWindowBase));
        EXPECT_FALSE(Behaviour::IsWindowOpen(kWindowBase + 1));
        if (!c.messages.empty()) {
            // The marked entries of the last question stand out in colour 3.
            const int marked = int(c.messages.back().args.size());
            EXPECT_EQ(std::count(coloursAsked.begin(), coloursAsked.end(), 3), marked);
        }
        EndCase();
    }
}

TEST_F(BattleAftermathTakes, TheWinnerPicksFromItsOwnPocketAndTheIdsComeBackInPocketOrder) {
    // As the surrender menu lets the winner pick its own goods: chooser and owner are the winner.
    // Marked as pocket 2, 1, 0; handed back as 0, 1, 2.
    SetPocket(0, {13, 12, 11}, 12);
    hand.keys = {kDown, kDecide, kUp, kRight, kDecide, kLeft, kDecide};
    hand.answers = {kYes};
    ASSERT_TRUE(StartHeld(0));
    int out[3] = {0, 0, 0};
    ASSERT_TRUE(Run([&](const auto& b) { Battle::CoBedMain::SelectBelong(b, 0, 0, 3, kWindowBase, false, out); }));
    EXPECT_TRUE(hand.keys.empty());
    EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{13, 12, 11}));
    EXPECT_EQ(Battle::TakeWork().pickedCount, 3);
    EXPECT_EQ(Pocket(0), std::vector<unsigned>{});
    EXPECT_EQ(Pocket(1), std::vector<unsigned>{});
}

TEST_F(BattleAftermathTakes, GoodsForAFullPocketGoThroughTheDiscardListWhoseHelpFollowsItsCursor) {
    // The winner's pocket is full: the taken 6 Crystal makes one too many. The discard list's help
    // is written by the battle's per-frame goods help, which lives only as long as the get.
    SetPocket(0, {1, 4}, 2);
    SetPocket(1, {13}, 12);
    HelpLog help;
    bool callbackDuringGet = false;
    hand.keys = {kDecide, /* discard list: */ kRight, kDecide};
    hand.answers = {kYes, kYes};
    auto b = StartHeld(0);
    ASSERT_TRUE(b);
    hand.onKey = [&] {
        const auto& list = b->FrameCallbacks();
        if (Behaviour::IsWindowOpen(2))
            callbackDuringGet = callbackDuringGet || std::find(list.begin(), list.end(),
                                                               &Battle::GoodsHelpFrameCallback) != list.end();
    };
    ASSERT_TRUE(Run([&](const auto& b) { Battle::CoBedMain::TakeBelong(b, 0, 1, 3, kWindowBase, false); }));
    EXPECT_TRUE(hand.keys.empty());
    EXPECT_TRUE(callbackDuringGet);
    const auto& list = b->FrameCallbacks();
    EXPECT_EQ(std::find(list.begin(), list.end(), &Battle::GoodsHelpFrameCallback), list.end());
    ASSERT_FALSE(help.entries.empty());
    EXPECT_EQ(help.entries.front(), (std::pair<int, int>{GameWork::GoodsHelp::kItems, 0}));
    EXPECT_EQ(help.entries.back(), (std::pair<int, int>{GameWork::GoodsHelp::kItems, 1}));
    // The 2 Spinner (pocket 1 after the sort) went.
    EXPECT_EQ(Pocket(0), (std::vector<unsigned>{1, 13}));
    EXPECT_EQ(Pocket(1), std::vector<unsigned>{});
}

// ---- Equipment ----

struct ArmsCase {
    const char* name;
    int winner, loser;             // battle slots (players 0 and 1)
    std::array<int, 5> winnerArms; // weapon, armour, shield, attack magic, defence magic
    std::array<int, 5> loserArms;
    int loserUses;
    int cpuRow; // the computer winner's preset row
    std::vector<std::uint32_t> keys;
    std::vector<int> answers;
    std::vector<Shown> messages;
    // The comparison line's colour of the value whenever a key is pressed.
    std::vector<int> compareColours;
    std::vector<int> loserListColours; // as the list opens
    int takenRow;                      // -1 nothing taken
};

void SetArms(GameWork::PlayerParam& pp, const std::array<int, 5>& arms, int uses) {
    pp.weapon = unsigned(arms[0]);
    pp.armor = unsigned(arms[1]);
    pp.shield = unsigned(arms[2]);
    pp.p.m_atk = unsigned(arms[3]);
    pp.p.m_def = unsigned(arms[4]);
    pp.p.m_atk_n = uses;
}

std::array<int, 5> Arms(const GameWork::PlayerParam& pp) {
    return {int(pp.weapon), int(pp.armor), int(pp.shield), int(pp.p.m_atk), int(pp.p.m_def)};
}

TEST_F(BattleAftermathTakes, TheWinnerTakesOnePieceOfTheLosersEquipmentOrBacksOut) {
    using GameWork::kGoodsWeapon;
    // Weapons 11 Broadsword (attack 39) and 13 Savage Sword (48); armour 4 Cheap Suit; attack magic
    // 2 Meteora; defence magic 1 M Guard.
    const std::vector<ArmsCase> cases{
        {"a stronger weapon after a no",
         0,
         1,
         {0, 0, 0, 0, 0},
         {13, 0, 0, 0, 0},
         0,
         0,
         {kDecide, kDecide},
         {kNo, kYes},
         {{449, {Name(kGoodsWeapon, 13)}}, {449, {Name(kGoodsWeapon, 13)}}},
         {2, 2},
         {0, 1, 1, 1, 1},
         0},
        // Weaker weapon (colour 1), the same armour (0), no shields (0); the empty shield row
        // refuses with 445; cancel leaves both players as they were.
        {"comparison colours, an empty row and cancel",
         0,
         1,
         {13, 4, 0, 0, 0},
         {11, 4, 0, 0, 0},
         0,
         0,
         {kDown, kDown, kDecide, kUp, kUp, kCancel},
         {},
         {{445, {}}},
         {1, 0, 0, 0, 0, 1},
         {0, 0, 1, 1, 1},
         -1},
        {"the attack magic takes its uses along",
         0,
         1,
         {0, 0, 0, 0, 0},
         {0, 0, 0, 2, 0},
         7,
         0,
         {kDown, kDown, kDown, kDecide},
         {kYes},
         {{449, {Name(GameWork::kGoodsAttackMagic, 2)}}},
         {0, 0, 0, 0},
         {1, 1, 1, 0, 1},
         3},
        {"the defence magic",
         0,
         1,
         {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 1},
         0,
         0,
         {kDown, kDown, kDown, kDown, kDecide},
         {kYes},
         {{449, {Name(GameWork::kGoodsDefenceMagic, 1)}}},
         {0, 0, 0, 0, 0},
         {1, 1, 1, 1, 0},
         4},
        // A computer winner (player 1, slot 1) walks to its preset row and confirms.
        {"a computer takes its preset row",
         1,
         0,
         {0, 0, 0, 0, 0},
         {13, 4, 0, 0, 0},
         0,
         1,
         {},
         {},
         {{449, {Name(GameWork::kGoodsArmor, 4)}}},
         {},
         {0, 0, 1, 1, 1},
         1},
        // Without a row, or with a row that holds nothing, it backs out at once.
        {"a computer without a row cancels",
         1,
         0,
         {0, 0, 0, 0, 0},
         {13, 0, 0, 0, 0},
         0,
         -1,
         {},
         {},
         {},
         {},
         {0, 1, 1, 1, 1},
         -1},
        {"a computer whose row is empty cancels",
         1,
         0,
         {0, 0, 0, 0, 0},
         {13, 0, 0, 0, 0},
         0,
         2,
         {},
         {},
         {},
         {},
         {0, 1, 1, 1, 1},
         -1},
    };
    for (const ArmsCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int winner = c.winner, loser = c.loser;
        SetArms(Player(winner), c.winnerArms, 0);
        SetArms(Player(loser), c.loserArms, c.loserUses);
        recorder.messages.clear();
        hand = Hand{};
        hand.keys = {c.keys.begin(), c.keys.end()};
        hand.answers = {c.answers.begin(), c.answers.end()};
        const int listWindow = kWindowBase + (loser & 1), compareWindow = kWindowBase + 2;
        std::vector<int> compare, opened;
        hand.onKey = [&] {
            const std::vector<int> colours = TextColours(compareWindow);
            compare.push_back(colours.size() == 2 ? colours[1] : -1);
        };
        ASSERT_TRUE(StartHeld(winner));
        GameHarness::beforeFrame = [&] {
            if (opened.empty()) opened = TextColours(listWindow);
            hand.Frame();
        };
        Battle::TakeWork().cpuArmsRow = c.cpuRow;
        ASSERT_TRUE(Run([&](const auto& b) { Battle::CoBedMain::TakeArms(b, winner, loser, kWindowBase); }));

        EXPECT_TRUE(hand.keys.empty());
        EXPECT_TRUE(hand.answers.empty());
        EXPECT_EQ(Messages(recorder), c.messages);
        EXPECT_EQ(compare, c.compareColours);
        EXPECT_EQ(opened, c.loserListColours);
        std::array<int, 5> winnerAfter = c.winnerArms, loserAfter = c.loserArms;
        int winnerUses = 0, loserUses = c.loserUses;
        if (c.takenRow >= 0) {
            winnerAfter[std::size_t(c.takenRow)] = c.loserArms[std::size_t(c.takenRow)];
            loserAfter[std::size_t(c.takenRow)] = 0;
            if (c.takenRow == 3) std::swap(winnerUses, loserUses);
        }
        EXPECT_EQ(Arms(Player(winner)), winnerAfter);
        EXPECT_EQ(Arms(Player(loser)), loserAfter);
        EXPECT_EQ(Player(winner).p.m_atk_n, winnerUses);
        EXPECT_EQ(Player(loser).p.m_atk_n, loserUses);
        EXPECT_EQ(Battle::TakeWork().armsTaken, c.takenRow >= 0 ? 1 : 0);
        for (int slot = kWindowBase; slot < kWindowBase + 3; ++slot)
            EXPECT_EQ(QXFramework::Main::GetWindow(slot), nullptr) << "window " << slot;
        // The winner's fighter values are its own again: the loser's piece was tried on only.
        const int atk = Player(winner).p.atk;
        Game::CalcFighterParam(winner);
        EXPECT_EQ(Player(winner).p.atk, atk);
        EndCase();
    }
}

// ---- The computer winner's belongings ----

struct CpuBelongCase {
    const char* name;
    std::array<int, 3> picks;
    std::vector<Shown> messages;
    std::vector<unsigned> taken;
};

TEST_F(BattleAftermathTakes, AComputerWinnerMarksItsPicksAndGivesUpOnPicksOutsideTheList) {
    const auto item = [](int id) { return Name(kGoodsItem, id); };
    // The loser (player 0) holds five items: column 0 pocket 0, 2, 4, column 1 pocket 1, 3.
    const std::vector<CpuBelongCase> cases{
        // Pocket 3 in the right column first, back to the left for pocket 0; no pick is left for
        // the third mark, so the computer is done, and the question names them in pocket order.
        {"two picks in both columns", {3, 0, -1}, {{450, {item(13), item(4)}}}, {13, 4}},
        {"a pick past the list", {7, -1, -1}, {}, {}},
        {"no picks", {-1, -1, -1}, {}, {}},
    };
    for (const CpuBelongCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetPocket(0, {13, 12, 11, 4, 1}, 12);
        recorder.messages.clear();
        hand = Hand{};
        hand.idle = true;
        ASSERT_TRUE(StartHeld(1));
        Battle::TakeWork().cpuItemPicks = c.picks;
        ASSERT_TRUE(
            Run([&](const auto& b) { Battle::CoBedMain::TakeBelong(b, 1, 0, 3, kWindowBase, false); }));
        EXPECT_EQ(Messages(recorder), c.messages);
        std::vector<unsigned> got = Pocket(1), want = c.taken;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(Pocket(0).size(), 5u - c.taken.size());
        EXPECT_TRUE(Game::AutoKeyQueue().empty());
        EndCase();
    }
}

// ---- The computer winner's choice of the defeat menu's option ----

struct ChoiceCase {
    const char* name;
    std::vector<unsigned> items, magic;
    int money;
    int treasure, village; // offered; -1 none
    std::array<int, 5> winnerArms, loserArms;
    int loserUses;
    int option;
    std::array<int, 3> itemPicks, magicPicks;
    int armsRow;
};

TEST_F(BattleAftermathTakes, AComputerChoosingByValueTakesTheDearestOptionAndTheNameBelowTenThousand) {
    // The village with the best income.
    int village = 0;
    for (int v = 0; v < Game::kVillageCount; ++v)
        if (Game::VillageDefaults[std::size_t(v)].income > Game::VillageDefaults[std::size_t(village)].income)
            village = v;
    const int villageWorth = 10 * Game::VillageDefaults[std::size_t(village)].income;
    ASSERT_GT(villageWorth, 10000);
    const std::array<int, 5> none{0, 0, 0, 0, 0};
    const std::array<int, 3> empty{-1, -1, -1};
    // Items 3 Revival 20000, 8 1 Crystal 8000, 13 6 Crystal 900, 4 2 Spinner 700; magic 2 Volt DX
    // 10000, 1 Volt 300; treasure 2 Goddess Idol 500000, 0 Flea's Heart 10000.
    const std::vector<ChoiceCase> cases{
        {"below 10000 the name", {13, 4}, {1}, 9999, -1, -1, none, none, 0, 7, {0, 1, -1}, {0, -1, -1}, -1},
        {"items", {13, 3, 8, 4}, {}, 0, -1, -1, none, none, 0, 0, {1, 2, 0}, empty, -1},
        {"equal prices: the later index first",
         {13, 13, 13},
         {},
         0,
         -1,
         -1,
         none,
         none,
         0,
         7,
         {2, 1, 0},
         empty,
         -1},
        {"magic dearer than items", {8}, {2, 2}, 0, -1, -1, none, none, 0, 1, {0, -1, -1}, {1, 0, -1}, -1},
        {"items equal to magic stay items",
         {3},
         {2, 2},
         0,
         -1,
         -1,
         none,
         none,
         0,
         0,
         {0, -1, -1},
         {1, 0, -1},
         -1},
        {"money", {3}, {}, 20001, -1, -1, none, none, 0, 2, {0, -1, -1}, empty, -1},
        {"money equal to items stays items",
         {3},
         {},
         20000,
         -1,
         -1,
         none,
         none,
         0,
         0,
         {0, -1, -1},
         empty,
         -1},
        {"a treasure", {3}, {}, 20000, 2, -1, none, none, 0, 4, {0, -1, -1}, empty, -1},
        {"a cheaper treasure", {3}, {}, 0, 0, -1, none, none, 0, 0, {0, -1, -1}, empty, -1},
        {"a village", {}, {}, 0, -1, village, none, none, 0, 5, empty, empty, -1},
        // Weapon 35 Dragonslayer (429600, attack 166) against the winner's Broadsword.
        {"the loser's stronger weapon",
         {3},
         {},
         0,
         -1,
         -1,
         {11, 0, 0, 0, 0},
         {35, 0, 0, 0, 0},
         0,
         6,
         {0, -1, -1},
         empty,
         0},
        {"a winner with the stronger weapon ignores it",
         {},
         {},
         0,
         -1,
         -1,
         {45, 0, 0, 0, 0},
         {35, 0, 0, 0, 0},
         0,
         7,
         empty,
         empty,
         -1},
        // Meteora 28000 x 7 uses / 10 = 19600.
        {"attack magic by its uses", {}, {}, 0, -1, -1, none, {0, 0, 0, 2, 0}, 7, 6, empty, empty, 3},
        {"attack magic without uses is worth nothing",
         {},
         {},
         0,
         -1,
         -1,
         none,
         {0, 0, 0, 2, 0},
         0,
         7,
         empty,
         empty,
         -1},
    };
    SetUp();
    ASSERT_TRUE(StartHeld(1));
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetPocket(0, c.items, 12);
        SetPocket(0, c.magic, 12, true);
        SetArms(Player(1), c.winnerArms, 0);
        SetArms(Player(0), c.loserArms, c.loserUses);
        Battle::BedTakeWork& work = Battle::TakeWork();
        work.loserMoney = c.money;
        work.treasureIndex = c.treasure;
        work.villageIndex = c.village;
        work.cpuArmsRow = 2;
        Game::AutoChoice = -1;
        Game::AutoChoicePending = 0;
        const int disabled[8] = {};
        const CRandom::State before = RandomState();
        Battle::CoBedMain::CpuDeadTakeChoice(1, 0, disabled);
        EXPECT_EQ(Game::AutoChoice, c.option);
        EXPECT_EQ(work.cpuItemPicks, c.itemPicks);
        EXPECT_EQ(work.cpuMagicPicks, c.magicPicks);
        // Nothing worth taking leaves the row an earlier choice set.
        EXPECT_EQ(work.cpuArmsRow, c.armsRow < 0 ? 2 : c.armsRow) << "kept when nothing is chosen";
        EXPECT_TRUE(Same(RandomState(), before)) << "no draw by value";
    }
    Game::AutoChoicePending = 0;
}

TEST_F(BattleAftermathTakes, AComputerChoosingAtRandomDrawsOnceAmongTheEnabledOptionsAndALinkedOneCancels) {
    SetPocket(0, {13, 4}, 12);
    ASSERT_TRUE(StartHeld(1));
    Battle::GetSlot(1)->controller = Battle::kControlDrunk;
    const int disabled[8] = {0, 1, 0, 1, 1, 1, 0, 0};
    const int enabled[4] = {0, 2, 6, 7};
    for (int round = 0; round < 8; ++round) {
        const CRandom::State before = RandomState();
        Battle::CoBedMain::CpuDeadTakeChoice(1, 0, disabled);
        const int chosen = Game::AutoChoice;
        const CRandom::State after = RandomState();
        CRandom::GetInstance()->SetState(before);
        EXPECT_EQ(chosen, Battle::PickRandom(enabled, 4));
        EXPECT_TRUE(Same(RandomState(), after)) << "one draw";
        EXPECT_EQ(Battle::TakeWork().cpuItemPicks, (std::array<int, 3>{0, 1, -1}));
    }
    Game::AutoChoice = -1;
    Game::AutoChoicePending = 0;

    // A fighter linked to a computer takes nothing: it presses cancel.
    Battle::GetSlot(1)->controller = Battle::kControlByFighter;
    Game::ClearComKeyQueue();
    Game::UpdateCpuInputFlag(1);
    Battle::CoBedMain::CpuDeadTakeChoice(1, 0, disabled);
    EXPECT_EQ(Game::AutoChoicePending, 0);
    const std::vector<Game::AutoKey> queue = Game::AutoKeyQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].button, kCancel);
}

} // namespace TakesTestLocal
