// Receiving goods in the running game: a board scene with the board's per-frame update starts the
// goods scenes as the board's callers do; a person at the keyboard (pad slot 4) answers the discard
// list, the equipment choice and their questions key by key, a computer player by the virtual
// presses of pad slot 5. The help line of the lists is watched through its log.
#include "game/BoardModeFixture.h"

#include "foundation/core/Service.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/LeaveGame.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/turn/TurnSteps.h"
#include "gamework/goods/CoGetItem.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/AttackMagicTable.h"
#include "gamework/rules/DefenceMagicTable.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "gamework/rules/TreasureTable.h"
#include "kernel/file/Settings.h"
#include "support/MessageRecorder.h"
#include "support/ScopedValue.h"

#include <algorithm>
#include <deque>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace DiscardDialogueTestLocal {

using GameWork::kGoodsItem;
using GameWork::kGoodsMagic;
using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kRight = 0x8, kDecide = 0x10;
constexpr int kKeyboard = 4;
constexpr int kListSlot = 2;
constexpr int kYes = 0, kNo = 1;

std::string ItemName(int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(kGoodsItem, id);
    return name ? name : "";
}

std::string GoodsName(int category, int id) {
    const char* name = GameWork::Goods::GetInstance().GetGoodsName(category, id);
    return name ? name : "";
}

// The person at the keyboard: reads on every message that waits for a key, answers each yes/no
// question with the next planned answer, and presses the next planned key at the list's key waits
// (again, until the list has taken it: a cursor key moves the cursor, any other key ends the wait).
struct Hand {
    std::shared_ptr<BoardScene> scene;
    std::deque<std::uint32_t> keys;
    std::deque<int> answers;
    // The colours of the list's texts when its first key wait started.
    std::vector<int> firstListColours;
    int keyWaits = 0;
    // Nobody at the keyboard.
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
            if (answers.empty()) return;
            const int cursor = message->GetQuestion()->GetChoice().GetCursor();
            m_answering = cursor == answers.front();
            Press(m_answering ? kDecide : kDown);
            return;
        }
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
        if (scene && !scene->GetCoroutines().Empty())
            top = std::dynamic_pointer_cast<Game::CoCommandKeyWait>(scene->GetCoroutines().Top());
        const int cursor = Game::GameBehaviour::GetSelCursor(kListSlot);
        // A key is done when the list took it: a cursor key moved the cursor, another key ended the
        // wait it was pressed in.
        if (m_actedOn) {
            const bool cursorKey = keys.front() == kUp || keys.front() == kDown;
            const bool done = m_actedOn->GetResumePoint() == Behaviour::Co::kFinished ||
                              (cursorKey && (m_actedOn != top || cursor != m_cursorBefore));
            m_actedOn = nullptr;
            if (done) keys.pop_front();
        }
        if (!top) return;
        if (top != m_lastWait) {
            m_lastWait = top;
            if (keyWaits++ == 0) firstListColours = ListColours();
        }
        if (keys.empty()) return;
        m_actedOn = top;
        m_cursorBefore = cursor;
        Press(keys.front());
    }

    static std::vector<int> ListColours() {
        std::vector<int> colours;
        if (const auto list = Behaviour::GetVariousWindow(kListSlot))
            for (const auto& text : list->GetTexts())
                colours.push_back(text.text->GetColorNumber());
        return colours;
    }

private:
    bool m_pressedLast = false;
    bool m_answering = false;
    int m_cursorBefore = 0;
    std::shared_ptr<Behaviour::Co> m_lastWait, m_actedOn;
};

// Every help text the lists show.
class HelpLog : public GameWork::IGoodsHelpLog {
public:
    struct Entry {
        int mode, entry;
        TextID text;
        std::string shown;
    };
    void Shown(int mode, int entry, TextID text, const std::string& shown) override {
        entries.push_back({mode, entry, text, shown});
    }
    std::vector<int> Entries() const {
        std::vector<int> list;
        for (const Entry& e : entries)
            list.push_back(e.entry);
        return list;
    }
    std::vector<Entry> entries;

private:
    Utility::Service<GameWork::IGoodsHelpLog>::Scope m_scope{*this};
};

// The message ids and arguments the board showed, one message a row.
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

class DiscardDialogueTest : public BoardModeTest {
protected:
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        BoardModeTest::TearDown();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
    }

    void UseRecord(const BoardRecord& board) {
        BoardModeTest::UseRecord(board);
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }

    GameWork::PlayerParam& Player(int i) { return record->State().players[std::size_t(i)].m_param; }

    void SetPocket(int player, std::vector<unsigned> items, unsigned limit, bool magic = false) {
        GameWork::PlayerParam& pp = Player(player);
        auto& slots = magic ? pp.magic : pp.item;
        slots = {};
        std::copy(items.begin(), items.end(), slots.begin());
        (magic ? pp.n_magic : pp.n_item) = unsigned(items.size());
        (magic ? pp.m_magic : pp.m_item) = limit;
    }

    std::vector<unsigned> Pocket(int player, bool magic = false) {
        const GameWork::PlayerParam& pp = Player(player);
        const auto& slots = magic ? pp.magic : pp.item;
        return {slots.begin(), slots.begin() + (magic ? pp.n_magic : pp.n_item)};
    }

    // Runs start from a board scene with the board's per-frame update, the acting player's pad
    // selected as the turn does, until what it started has ended.
    void Run(std::function<void(BoardScene&)> start, int budget = 3000) {
        GameHarness::beforeFrame = [this] {
            if (onFrame) onFrame();
            hand.Frame();
        };
        auto scene = BoardScene::Steps({
            [](BoardScene& s) {
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
                Game::SelectActingPad();
            },
            std::move(start),
        });
        hand.scene = scene;
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the goods scene to end");
        // A few more frames: nothing is left to press or to answer.
        for (int i = 0; i < 5; ++i)
            GameHarness::Frame();
    }

    Hand hand;
    // Called before each frame, before the hand.
    std::function<void()> onFrame;
    TestSupport::MessageRecorder recorder;
};

TEST_F(DiscardDialogueTest, AHumanMarksUnmarksAnswersNoAndStartsAgain) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    // Sorted by price: Mighty Mochi, Trap Dodger, Potion, 2 Spinner, Trap, 6 Crystal, Store Warp,
    // 5 Crystal, Nonap Beast, 4 Crystal, then the two received: 3 Spinner and Soul Mop.
    SetPocket(0, {29, 23, 1, 4, 18, 13, 16, 12, 28, 11}, 10);
    HelpLog help;
    hand.keys = {
        kDecide, kDecide,              // mark and unmark the Mighty Mochi (slot 0)
        kRight,  kDown,   kDecide,     // the right column, row 1: the 2 Spinner (slot 3)
        kRight,  kDecide,              // back to the left column, row 1: the Potion (slot 2)
        kDown,   kDecide, kUp, kDecide // after the "no": the Trap (slot 4), then the Potion again
    };
    hand.answers = {kNo, kYes};
    Run([](BoardScene& s) { GameWork::GoodsScenes::GetItem(s, 0, 5, 22, 0, 0); });

    EXPECT_TRUE(hand.keys.empty());
    EXPECT_TRUE(hand.answers.empty());
    const std::string name = Player(0).p.name;
    EXPECT_EQ(Messages(recorder), (std::vector<Shown>{
                                      {2413, {name}},
                                      {2415, {ItemName(4), ItemName(1)}},
                                      {2415, {ItemName(18), ItemName(1)}},
                                  }));
    EXPECT_EQ(Pocket(0), (std::vector<unsigned>{29, 23, 4, 13, 16, 12, 28, 11, 5, 22}));
    // The entries that cannot be thrown away stand out; there are none here.
    EXPECT_EQ(hand.firstListColours, std::vector<int>(12, 0));
    EXPECT_FALSE(Behaviour::IsWindowOpen(kListSlot));
    EXPECT_FALSE(Behaviour::IsWindowOpen(3));
    EXPECT_FALSE(Behaviour::IsWindowOpen(0)) << "message flags 0 close the message window";
    // The help follows the cursor: once when each key wait opens and once per move, never again
    // while the cursor stays.
    EXPECT_EQ(help.Entries(), (std::vector<int>{0, 0, 0, 1, 3, 3, 2, 2, 4, 4, 2}));
    ASSERT_FALSE(help.entries.empty());
    EXPECT_EQ(help.entries.front().mode, GameWork::GoodsHelp::kItems);
    EXPECT_EQ(help.entries.front().text, GameWork::ItemTable[29].description);
    EXPECT_EQ(Game::MenuWork::Get().inputState, Game::MenuWork::kInputNone);
}

TEST_F(DiscardDialogueTest, ItemsThatCannotBeThrownAwayCannotBeMarkedAndTooFewOthersStillEndTheList) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    // Ten entries that cannot be thrown away; a Revival, a Blackmail and a Hungry Homer arrive. Three
    // too many, and only the Revival can go: the list asks for one.
    SetPocket(0, {53, 51, 54, 50, 53, 51, 54, 50, 50, 50}, 10);
    hand.keys = {
        kDecide,                       // slot 0, a Blackmail: nothing happens
        kRight,  kDecide,              // slot 1, a Hungry Homer
        kRight,  kDown,   kDown, kDown, kDecide, // slot 6, a Cursed Idol
        kDown,   kDecide,              // slot 8, a Grim Peeper
        kDown,   kDown,   kDecide,     // slot 12, the Revival
    };
    hand.answers = {kYes};
    Run([](BoardScene& s) { GameWork::GoodsScenes::GetItem(s, 0, 3, 53, 51, 0); });

    EXPECT_TRUE(hand.keys.empty());
    const std::string name = Player(0).p.name;
    EXPECT_EQ(Messages(recorder), (std::vector<Shown>{{2413, {name}}, {2414, {ItemName(3)}}}));
    EXPECT_EQ(Pocket(0), (std::vector<unsigned>{53, 51, 53, 51, 53, 51, 54, 54, 50, 50, 50, 50}));
    // The twelve entries that cannot be thrown away are shown marked, the Revival is not.
    std::vector<int> colours(13, 3);
    colours.back() = 0;
    EXPECT_EQ(hand.firstListColours, colours);
}

TEST_F(DiscardDialogueTest, AComputerReceiverPicksThreeSlotsFarApartByQueuedPresses) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer().CurrentPlayer(1));
    // After the three arrive, sorted by price: the Care Package (slot 0), eight Grim Peepers, the
    // Mattock (slot 9), a Magic Key, an Antidote, a 2 Spinner, a Trap, a 6 Crystal and the Nonap
    // Beast (slot 15). The computer gives up the Nonap Beast, the Mattock and the Care Package.
    SetPocket(1, {50, 50, 50, 50, 50, 50, 50, 50, 27, 47, 4, 18, 13}, 13);
    hand.idle = true;
    Run([](BoardScene& s) { GameWork::GoodsScenes::GetItem(s, 1, 28, 40, 48, 0); }, 4000);

    const std::string name = Player(1).p.name;
    EXPECT_EQ(Messages(recorder), (std::vector<Shown>{
                                      {2413, {name}},
                                      {2416, {ItemName(28), ItemName(40), ItemName(48)}},
                                  }));
    EXPECT_EQ(Pocket(1), (std::vector<unsigned>{50, 50, 50, 50, 50, 50, 50, 50, 27, 47, 4, 18, 13}));
    EXPECT_TRUE(Game::AutoKeyQueue().empty());
}

TEST_F(DiscardDialogueTest, AComputerReceiverThrowsAwayFieldMagic) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer().CurrentPlayer(1));
    // Volt, Magma, Sore Feet and Slow held; a second Magma arrives. The computer gives up the Slow.
    SetPocket(1, {1, 3, 7, 18}, 4, true);
    hand.idle = true;
    Run([](BoardScene& s) { GameWork::GoodsScenes::GetMagic(s, 1, 3, 0, 0, 0); }, 3000);

    const char* slow = GameWork::Goods::GetInstance().GetGoodsName(kGoodsMagic, 18);
    EXPECT_EQ(Messages(recorder), (std::vector<Shown>{{2417, {Player(1).p.name}}, {2414, {slow}}}));
    std::vector<unsigned> left = Pocket(1, true);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<unsigned>{1, 3, 3, 7}));
}

// The list's cursor is as wide as an entry of the language: 10 cells in Japanese and English, 13
// and 14 in the two Chinese languages.
TEST_F(DiscardDialogueTest, TheListCursorIsAsWideAsTheLanguagesEntries) {
    for (const auto& [language, cells] : {std::pair{0, 10}, {1, 10}, {2, 13}, {3, 14}}) {
        SCOPED_TRACE(language);
        TestSupport::ScopedValue<int> shownIn{::CurrentLanguage, language};
        UseRecord(BoardRecord().Human(kKeyboard).Computer().CurrentPlayer(1));
        SetPocket(1, {1, 3, 7, 18}, 4, true);
        hand.idle = true;
        std::set<int> widths;
        onFrame = [&widths] {
            if (const auto list = Behaviour::GetVariousWindow(kListSlot); list && list->barWidth > 0)
                widths.insert(list->barWidth);
        };
        Run([](BoardScene& s) { GameWork::GoodsScenes::GetMagic(s, 1, 3, 0, 0, 0); }, 3000);
        onFrame = nullptr;
        EXPECT_EQ(widths, std::set<int>{cells * 24});
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

TEST_F(DiscardDialogueTest, TheCallersFlagsKeepTheCounterWindowClosedAndTheMessageWindowOpen) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer().CurrentPlayer(1));
    SetPocket(1, {1, 3, 7, 18}, 4, true);
    hand.idle = true;
    bool counterOpened = false, listOpened = false;
    onFrame = [&] {
        counterOpened = counterOpened || Behaviour::IsWindowOpen(3);
        listOpened = listOpened || Behaviour::IsWindowOpen(kListSlot);
    };
    // The caller has its message up (what it received) and passes message flags 1: the announcement
    // follows in that window and the window stays open at the end. Bit 0x80: the caller keeps slot 3.
    Run([](BoardScene& s) {
        GameWork::GoodsScenes::GetMagic(s, 1, 3, 0, 0, 0x81);
        s.MessageWait(2434, 1, {QXFramework::String_Arg("Ann"), QXFramework::String_Arg("Magma")});
    });
    EXPECT_TRUE(listOpened);
    EXPECT_FALSE(counterOpened);
    ASSERT_EQ(recorder.messages.size(), 3u);
    EXPECT_EQ(recorder.messages[1].textId, 2417);
    EXPECT_EQ(recorder.messages[1].flags, 3);
    EXPECT_TRUE(Behaviour::IsWindowOpen(0));
    EXPECT_EQ(Pocket(1, true).size(), 4u);
}

TEST_F(DiscardDialogueTest, GoodsThatFitEndAtOnceWithoutAWindow) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    SetPocket(0, {1, 2}, 4);
    Run([&](BoardScene& s) { GameWork::GoodsScenes::GetItem(s, 0, 3, 0, 4, 0); });
    EXPECT_TRUE(recorder.messages.empty());
    std::vector<unsigned> pocket = Pocket(0);
    EXPECT_EQ(pocket, (std::vector<unsigned>{1, 4, 2, 3})) << "the zero id adds nothing";
    EXPECT_FALSE(Behaviour::IsWindowOpen(kListSlot));
}

// ---- Equipment and battle magic ----

struct ArmsCase {
    const char* name;
    int category;
    int held;
    int received;
    std::vector<std::uint32_t> keys;
    std::vector<int> answers;
    int kept;
    std::vector<Shown> messages;
    // The colours of the list's four texts (name, comparison line, name, comparison line).
    std::vector<int> colours;
};

TEST_F(DiscardDialogueTest, AHumanChoosesWhichArmsToThrowAwayAndWornCursedOnesStay) {
    using GameWork::kGoodsShield;
    using GameWork::kGoodsWeapon;
    const auto weapon = [](int id) { return GoodsName(kGoodsWeapon, id); };
    const auto shield = [](int id) { return GoodsName(kGoodsShield, id); };
    const std::vector<ArmsCase> cases{
        // The Broadsword (attack 39) held, the Savage Sword (48) received: "AT+" 9 in colour 2.
        {"a stronger weapon replaces the held one", kGoodsWeapon, 11, 13, {kDecide}, {kYes}, 13,
         {{2418, {"P"}}, {2414, {weapon(11)}}}, {0, 0, 0, 2}},
        {"the new weapon is thrown away", kGoodsWeapon, 13, 11, {kDown, kDecide}, {kYes}, 13,
         {{2418, {"P"}}, {2414, {weapon(11)}}}, {0, 0, 0, 1}},
        {"a no chooses again", kGoodsWeapon, 13, 11, {kDecide, kDown, kDecide}, {kNo, kYes}, 13,
         {{2418, {"P"}}, {2414, {weapon(13)}}, {2414, {weapon(11)}}}, {0, 0, 0, 1}},
        // The Majin Sword is cursed: it cannot go, the Broadsword must.
        {"a worn cursed weapon stays", kGoodsWeapon, 37, 11, {kDecide, kDown, kDecide}, {kYes}, 37,
         {{2418, {"P"}}, {2411, {}}, {2414, {weapon(11)}}}, {0, 0, 0, 1}},
        // A Demon Shield kept announces its curse.
        {"a cursed shield kept announces itself", kGoodsShield, 2, 26, {kDecide}, {kYes}, 26,
         {{2418, {"P"}}, {2414, {shield(2)}}, {2412, {shield(26)}}}, {0, 0, 0, 2}},
    };
    for (const ArmsCase& c : cases) {
        UseRecord(BoardRecord().Human(kKeyboard).Computer());
        Player(0).p.name = "P";
        Player(0).weapon = c.category == kGoodsWeapon ? unsigned(c.held) : 1;
        Player(0).shield = c.category == kGoodsShield ? unsigned(c.held) : 1;
        recorder.messages.clear();
        hand = Hand{};
        hand.keys = {c.keys.begin(), c.keys.end()};
        hand.answers = {c.answers.begin(), c.answers.end()};
        Run([&](BoardScene& s) { GameWork::GoodsScenes::GetArms(s, 0, c.category + c.received, 0, 0); });
        EXPECT_TRUE(hand.keys.empty()) << c.name;
        EXPECT_TRUE(hand.answers.empty()) << c.name;
        EXPECT_EQ(int(c.category == kGoodsWeapon ? Player(0).weapon : Player(0).shield), c.kept) << c.name;
        EXPECT_EQ(Messages(recorder), c.messages) << c.name;
        EXPECT_EQ(hand.firstListColours, c.colours) << c.name;
        EXPECT_FALSE(Behaviour::IsWindowOpen(kListSlot)) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

TEST_F(DiscardDialogueTest, AComputerKeepsTheStrongerArmsAndNeverTheCursedOnes) {
    using GameWork::kGoodsWeapon;
    struct Case {
        const char* name;
        int held, received, kept;
    };
    const std::vector<Case> cases{
        {"a stronger weapon", 11, 13, 13},
        {"a weaker weapon", 13, 11, 13},
        {"a worn cursed weapon", 37, 13, 37},
        {"a cursed weapon received", 2, 55, 2},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(kKeyboard).Computer().CurrentPlayer(1));
        Player(1).weapon = unsigned(c.held);
        recorder.messages.clear();
        hand = Hand{};
        hand.idle = true;
        Run([&](BoardScene& s) { GameWork::GoodsScenes::GetArms(s, 1, kGoodsWeapon + c.received, 0, 0); });
        EXPECT_EQ(int(Player(1).weapon), c.kept) << c.name;
        EXPECT_EQ(Messages(recorder).back().id, 2414) << c.name << ": the answer is asked once and taken";
        EXPECT_TRUE(Game::AutoKeyQueue().empty()) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
    }
}

// A casino's computer leaves its card pick in the preset answer. Receiving a prize right after, the
// computer must still confirm its own choice: a "no" would bring the list back with no press queued.
TEST_F(DiscardDialogueTest, AComputerConfirmsItsChoiceWhateverAnswerAnEarlierSceneLeftPreset) {
    using GameWork::kGoodsWeapon;
    struct Case {
        const char* name;
        bool arms;
    };
    for (const Case& c : {Case{"arms", true}, Case{"field magic into a full pocket", false}}) {
        UseRecord(BoardRecord().Human(kKeyboard).Computer().CurrentPlayer(1));
        Player(1).weapon = 11;
        SetPocket(1, {1, 3, 7, 18}, 4, true);
        recorder.messages.clear();
        hand = Hand{};
        hand.idle = true;
        Game::CpuAnswerNo = 5;
        if (c.arms)
            Run([](BoardScene& s) { GameWork::GoodsScenes::GetArms(s, 1, kGoodsWeapon + 13, 0, 0); });
        else
            Run([](BoardScene& s) { GameWork::GoodsScenes::GetMagic(s, 1, 3, 0, 0, 0); });
        const std::vector<Shown> shown = Messages(recorder);
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const Shown& m) { return m.id == 2414; }), 1)
            << c.name << ": the choice is confirmed at the first asking";
        if (c.arms) {
            EXPECT_EQ(int(Player(1).weapon), 13) << c.name;
        } else {
            std::vector<unsigned> left = Pocket(1, true);
            std::sort(left.begin(), left.end());
            EXPECT_EQ(left, (std::vector<unsigned>{1, 3, 3, 7})) << c.name;
        }
        EXPECT_EQ(Game::CpuAnswerNo, 0) << c.name;
        EXPECT_TRUE(Game::AutoKeyQueue().empty()) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
    }
}

TEST_F(DiscardDialogueTest, AnEmptyPlaceTakesThePieceAtOnceAndAttackMagicUsesAddUpToNinetyNine) {
    using GameWork::kGoodsAttackMagic;
    using GameWork::kGoodsShield;
    struct Case {
        const char* name;
        int code, uses;
        unsigned heldMagic;
        int heldUses;
        bool unlimited;
        unsigned shield, magic;
        int magicUses;
        std::vector<Shown> messages;
    };
    const std::vector<Case> cases{
        {"a shield into an empty place", kGoodsShield + 2, 0, 0, 0, false, 2, 0, 0, {}},
        {"a cursed shield announces itself", kGoodsShield + 26, 0, 0, 0, false, 26, 0, 0,
         {{2412, {GoodsName(kGoodsShield, 26)}}}},
        {"attack magic takes the uses given", kGoodsAttackMagic + 4, 5, 0, 0, false, 0, 4, 5, {}},
        {"the same attack magic adds its uses", kGoodsAttackMagic + 4, 5, 4, 7, false, 0, 4, 12, {}},
        {"at most 99 uses", kGoodsAttackMagic + 4, 5, 4, 97, false, 0, 4, 99, {}},
        {"unlimited magic shows 99 uses", kGoodsAttackMagic + 4, 5, 4, 3, true, 0, 4, 99, {}},
        {"unlimited magic into an empty place takes the uses given", kGoodsAttackMagic + 4, 5, 0, 0, true, 0, 4,
         5, {}},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(kKeyboard).Computer());
        GameWork::PlayerParam& pp = Player(0);
        pp.shield = 0;
        pp.p.m_atk = c.heldMagic;
        pp.p.m_atk_n = c.heldUses;
        record->State().rules.m_AMagicCount = GameWork::Pev::AMagicCount(c.unlimited ? 1 : 0);
        recorder.messages.clear();
        hand = Hand{};
        Run([&](BoardScene& s) { GameWork::GoodsScenes::GetArms(s, 0, c.code, c.uses, 0); });
        EXPECT_EQ(hand.keyWaits, 0) << c.name << ": no list";
        EXPECT_EQ(pp.shield, c.shield) << c.name;
        EXPECT_EQ(pp.p.m_atk, c.magic) << c.name;
        EXPECT_EQ(pp.p.m_atk_n, c.magicUses) << c.name;
        EXPECT_EQ(Messages(recorder), c.messages) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

// ---- The help of the lists ----

// The buttons-swap setting for one test.
class ExchangeAB {
public:
    explicit ExchangeAB(int on) : m_saved(Kernel::Settings::ExchangeAB) { Kernel::Settings::ExchangeAB = on; }
    ~ExchangeAB() { Kernel::Settings::ExchangeAB = m_saved; }
    ExchangeAB(const ExchangeAB&) = delete;
    ExchangeAB& operator=(const ExchangeAB&) = delete;

private:
    std::int32_t m_saved;
};

TEST_F(DiscardDialogueTest, EveryHelpModeShowsItsTextOncePerCursorMove) {
    using Help = GameWork::GoodsHelp;
    struct Case {
        int mode;
        TextID text; // at cursor 2 (pocket slot 5 in the goods lists)
        int slot = 0;
        std::array<int, 2> settingsWords{};
        int shop = 0; // the shop whose stock the shop modes read
    };
    const std::vector<Case> cases{
        {Help::kItems, GameWork::ItemTable[64].description},
        {Help::kMagic, GameWork::MagicTable[7].description},
        {Help::kTreasures, GameWork::TreasureTable[2].description},
        // Item shop 4's row 2 is the 4 Crystal.
        {Help::kItemShop, GameWork::ItemTable[11].description, 0, {}, 4},
        // Magic shop 0's third field, attack and defence magic: Magma, Freeze and M Guard+.
        {Help::kShopMagic, GameWork::MagicTable[3].description},
        {Help::kShopAttackMagic, GameWork::AttackMagicTable[4].description},
        {Help::kShopDefenceMagic, GameWork::DefenceMagicTable[2].description},
        {Help::kStatusTreasures, GameWork::TreasureTable[2].description, 9},
        {Help::kAllianceTreasures, GameWork::TreasureTable[2].description, 9},
        {Help::kDevilEvents, 1331, 9},
        {Help::kSettingsMenu, 2944},
        {Help::kSettingsMenu, 2949, 0, {0, 0}},
        {Help::kSettingsMenu, 2950, 0, {0, 1}},
        {Help::kSettingsMenu, 2956, 0, {1, 0}},
        {Help::kSettingsMenu, 2955, 0, {1, 1}},
        {Help::kDataMenu, 2938},
        {Help::kTurnCommands, 2931},
        {Help::kTurnCommandsWithoutUse, 2933},
        {Help::kOptionSettings, 2954},
        {Help::kDevilCommands, 2932},
        {Help::kHumanControl, 2944},
        {Help::kLeaveCommands, 0},
        {Help::kSettingsMenuE, 4245},
        {Help::kKeyboardSettings, 4228},
        {Help::kControllerSettings, 4233},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(kKeyboard).Computer());
        GameWork::PlayerParam& pp = Player(0);
        pp.item[5] = 64; // a package
        pp.magic[5] = 7;
        pp.trs[2] = 0x81;
        pp.trs[3] = 0x80; // a count of 0: no help
        pp.union_p = 1;
        pp.union_t = 1;
        record->State().world.unionTreasures[1][2] = 0x82;
        Game::MenuWork::Get().inputState = Game::MenuWork::kInputNone;
        Game::MenuWork::Get().shopList = 0;
        hand = Hand{};
        hand.idle = true;
        HelpLog help;
        const bool goodsList = c.mode == Help::kItems || c.mode == Help::kMagic;
        // The settings menu's help walks to row 6 for the tables that differ there.
        const int row = c.mode == Help::kSettingsMenu && c.text != 2944 ? 6 : 2;
        std::shared_ptr<QXFramework::VariousWindow> list;
        Run([&](BoardScene& s) {
            s.WindowCreate(0, 184, 528, 912, 144, 11);
            s.WindowEnable(0, 2);
            s.WindowCreate(9, 0, 0, 400, 100, 0);
            s.WindowCreate(kListSlot, 120, 120, 360, 240, 0);
            for (int i = 0; i < 8; ++i)
                Behaviour::GetVariousWindow(kListSlot)->AddItemString("Row", {0, 24 * i}, {}, {0, 0}, 0, 0);
            s.WindowEnable(kListSlot, 1);
            s.SelWinAlloc(kListSlot, 1, 1, 10, 8, 0, 0);
            list = Behaviour::GetVariousWindow(kListSlot);
        });
        ASSERT_NE(list, nullptr);
        Game::MenuWork& work = Game::MenuWork::Get();
        work.settingsWords = c.settingsWords;
        work.helpMode = c.mode;
        // The shops' help reads the stock of the shop visited.
        work.shopList = c.shop;
        work.helpRow = -1;
        work.column = 1;
        work.window = {kListSlot, kListSlot, kListSlot};
        work.inputState = goodsList ? Game::MenuWork::kInputUseList : Game::MenuWork::kInputOtherList;
        // Shown when the list opens, not again while the cursor stays, once after each move.
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
        list->cursorRow = row;
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
        list->cursorRow = 3;
        GameHarness::Frame();
        work.inputState = Game::MenuWork::kInputNone;
        list->cursorRow = 0;
        GameHarness::Frame();
        ASSERT_EQ(help.entries.size(), 3u) << c.mode;
        const int step = goodsList ? 2 : 1, column = goodsList ? 1 : 0;
        EXPECT_EQ(help.Entries(), (std::vector<int>{column, column + step * row, column + step * 3})) << c.mode;
        EXPECT_EQ(help.entries[1].mode, c.mode);
        EXPECT_EQ(help.entries[1].text, c.text) << c.mode;
        if (c.mode == Help::kTreasures) {
            EXPECT_EQ(help.entries[2].text, 0) << "a treasure with a count of 0";
        }
        work.settingsWords = {};
        work.window = {};
        work.column = 0;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

TEST_F(DiscardDialogueTest, TheButtonSwapHelpNamesTheSwappedButtonsWhileExchangeABIsOn) {
    const std::string plain = GetText(4233);
    ASSERT_NE(plain.find("%517M and %518M, %520M and %519M"), std::string::npos);
    {
        ExchangeAB off(0);
        EXPECT_EQ(GameWork::GoodsHelp::GetHelpText(4233), plain);
    }
    {
        ExchangeAB on(1);
        std::string swapped = plain;
        swapped.replace(swapped.find("%517M and %518M, %520M and %519M"), 32, "%518M and %517M, %519M and %520M");
        EXPECT_EQ(GameWork::GoodsHelp::GetHelpText(4233), swapped);
        // Other help texts stay as they are.
        EXPECT_EQ(GameWork::GoodsHelp::GetHelpText(4228), std::string(GetText(4228)));
    }
}

} // namespace DiscardDialogueTestLocal
