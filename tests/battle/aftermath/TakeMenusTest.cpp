// The defeat and surrender menus in a real battle between players 0 and 1, held after its
// introduction, with the messages running for real: a person at the keyboard (pad slot 4) works the
// menus key by key and answers their questions, computer winners of every control kind drive them
// by their presets and virtual presses. The take lists, the goods scenes and the rewards are the
// real ones.
#include "battle/aftermath/BattleAftermathFixture.h"

#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/TakeMenuTables.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/state/BattleSlot.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/message/CoMessageWait.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/mode/LeaveGame.h"
#include "game/names/CoNameIn.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/TreasureTable.h"
#include "kernel/graphics/Graphics.h"
#include "random/CRandom.h"
#include "support/GameLanguage.h"
#include "support/HeldBattle.h"
#include "support/MessageRecorder.h"
#include "support/PngFile.h"
#include "support/ScopedValue.h"
#include "support/TextLayoutWatch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace TakeMenusTestLocal {

using QXFramework::Behaviour;
using TestSupport::BoardRecord;

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kKeyboard = 4;
constexpr int kYes = 0, kNo = 1;
constexpr int kWinner = 0, kLoser = 1;

GameWork::PlayerParam& Player(int n) {
    return GameWork::GetPlayerParam(n);
}

void SetPocket(int player, const std::vector<unsigned>& goods, unsigned limit, bool magic = false) {
    GameWork::PlayerParam& pp = Player(player);
    auto& slots = magic ? pp.magic : pp.item;
    slots = {};
    std::copy(goods.begin(), goods.end(), slots.begin());
    (magic ? pp.n_magic : pp.n_item) = unsigned(goods.size());
    (magic ? pp.m_magic : pp.m_item) = limit;
}

std::vector<unsigned> Pocket(int player, bool magic = false) {
    const GameWork::PlayerParam& pp = Player(player);
    const auto& slots = magic ? pp.magic : pp.item;
    return {slots.begin(), slots.begin() + (magic ? pp.n_magic : pp.n_item)};
}

CRandom::State RandomState() {
    CRandom::State s{};
    CRandom::GetInstance()->GetState(s);
    return s;
}

// The generator's state after n draws from `from` (the generator itself is left as it was).
CRandom::State AfterDraws(const CRandom::State& from, int n, std::vector<std::uint32_t>* values = nullptr) {
    const CRandom::State now = RandomState();
    CRandom::GetInstance()->SetState(from);
    for (int i = 0; i < n; ++i) {
        const std::uint32_t v = CRandom::Rand();
        if (values) values->push_back(v);
    }
    const CRandom::State after = RandomState();
    CRandom::GetInstance()->SetState(now);
    return after;
}

bool SameState(const CRandom::State& a, const CRandom::State& b) {
    return a.state == b.state && a.counter == b.counter;
}

// Every player holds nothing: no goods, no money, no treasure, no equipment; nobody owns a village.
void EmptyRecords() {
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        GameWork::PlayerParam& pp = Player(p);
        SetPocket(p, {}, 8);
        SetPocket(p, {}, 8, true);
        pp.p.money = 0;
        pp.trs = {};
        pp.weapon = pp.armor = pp.shield = 0;
        pp.p.m_atk = pp.p.m_def = 0;
        pp.p.m_atk_n = 0;
        pp.p.status = TestSupport::FixturePlayer::DefaultStatus();
        pp.p.trick = false;
        pp.p.name = "Player" + std::to_string(p);
    }
    for (GameWork::VILLAGE& v : GameWork::World().villages)
        v.owner = 4;
}

// The person at the keyboard: answers each yes/no question with the next planned answer, reads on
// at every key mark, and presses the next planned key at the key waits of the menus and lists (again,
// until the wait has taken it: a cursor key moved the cursor, any other key ended the wait). With
// pressAtOtherWaits it also presses decide whenever something else waits (a plain key wait).
struct Hand {
    std::weak_ptr<Battle::BattleBehaviour> battle;
    std::deque<std::uint32_t> keys;
    std::deque<int> answers;
    bool pressAtOtherWaits = false;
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
        const auto b = battle.lock();
        // The name entry: one character over the first, then Done.
        if (b && !b->GetCoroutines().Empty() &&
            std::dynamic_pointer_cast<Game::CoNameIn>(b->GetCoroutines().Top())) {
            Press(Game::CoNameIn::EditedName == Game::CoNameIn::InitialName ? kDecide : 0x8000u);
            return;
        }
        std::shared_ptr<Game::CoCommandKeyWait> top;
        if (b && !b->GetCoroutines().Empty())
            top = std::dynamic_pointer_cast<Game::CoCommandKeyWait>(b->GetCoroutines().Top());
        const int cursor = top ? Game::GameBehaviour::GetSelCursor(top->Slot()) : -1;
        if (m_actedOn) {
            const bool cursorKey = keys.front() == kUp || keys.front() == kDown;
            const bool done = m_actedOn->GetResumePoint() == Behaviour::Co::kFinished ||
                              (cursorKey && (m_actedOn != top || cursor != m_cursorBefore));
            m_actedOn = nullptr;
            if (done) keys.pop_front();
        }
        if (!top) {
            if (pressAtOtherWaits && ++m_idle % 4 == 0) Press(kDecide);
            return;
        }
        if (keys.empty()) return;
        m_actedOn = top;
        m_cursorBefore = cursor;
        Press(keys.front());
    }

private:
    bool m_pressedLast = false;
    bool m_answering = false;
    int m_cursorBefore = 0;
    int m_idle = 0;
    std::shared_ptr<Behaviour::Co> m_actedOn;
};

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

std::vector<TextID> Ids(const TestSupport::MessageRecorder& recorder) {
    std::vector<TextID> ids;
    for (const Game::ShownMessage& m : recorder.messages)
        ids.push_back(m.textId);
    return ids;
}

using MessageMaker = Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
    std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>;

class BattleAftermathMenus : public BattleAftermath {
protected:
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        m_realMessages.reset();
        m_held.reset();
        BattleAftermath::TearDown();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
        Game::AutoInputFlag = 0;
    }

    // A battle between players 0 and 1 held after its introduction; from then on messages run for
    // real, nothing is taken from either player yet, and the winner (slot 0, player 0) is the
    // acting player with its pad, as the aftermath makes it.
    std::shared_ptr<Battle::BattleBehaviour> StartBattle(const BoardRecord& board) {
        UseRecord(board);
        GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedFast);
        m_held.emplace(std::vector<std::int32_t>{0, 1}, true);
        auto b = m_held->Start([this](const auto& scene) { return Enter(scene); });
        if (!b) return nullptr;
        m_realMessages.emplace(Game::Makers::messageWait,
                               [](std::string_view text, int flags,
                                  const std::vector<QXFramework::String_Arg>& args,
                                  int layout) -> std::shared_ptr<QXFramework::Behaviour::Co> {
                                   return Game::CoMessageWait::Create(text, flags, args, layout);
                               });
        hand.battle = b;
        NewRound();
        return b;
    }

    // Empty records, a fresh take state, no queued presses, and the winner acting.
    void NewRound() {
        EmptyRecords();
        Battle::ResetTakeWork();
        Game::ClearComKeyQueue();
        recorder.messages.clear();
        GameWork::World().currentPlayer = kWinner;
        Game::UpdateCpuInputFlag(kWinner);
        Game::SelectActingPad();
    }

    // Starts the menu on the held battle and runs frames until it has ended.
    bool RunMenu(const std::shared_ptr<Battle::BattleBehaviour>& b, bool surrender, int budget = 4000,
                 std::function<void()> onFrame = {}) {
        GameHarness::beforeFrame = [this, onFrame] {
            if (onFrame) onFrame();
            hand.Frame();
        };
        if (surrender)
            Battle::CoBedMain::SelectSrrndrTake(b, 0, 1);
        else
            Battle::CoBedMain::SelectDeadTake(b, 0, 1);
        const bool ended = TestSupport::FrameWatchdog(&recorder).RunUntil(
            [this] { return m_held->BackToHold(); }, budget,
            surrender ? "the surrender menu" : "the defeat menu");
        GameHarness::beforeFrame = nullptr;
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
        return ended;
    }

    Hand hand;
    TestSupport::MessageRecorder recorder;

private:
    std::optional<TestSupport::HeldBattle> m_held;
    std::optional<MessageMaker::Scope> m_realMessages;
};

std::string Name(TextID id) {
    return GetText(id);
}

// ---- A human winner at the keyboard ----

struct HumanCase {
    const char* name;
    bool surrender;
    std::function<void()> setUp;
    std::vector<std::uint32_t> keys;
    std::vector<int> answers;
    std::function<void(const TestSupport::MessageRecorder&)> check;
    int draws = 0;
};

void PrintTo(const HumanCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::uint32_t> kMoneyRow = {kDown, kDown, kDecide};

std::vector<std::uint32_t> Row(int row) {
    std::vector<std::uint32_t> keys(std::size_t(row), kDown);
    keys.push_back(kDecide);
    return keys;
}

// Both menus ask the amount and the giving up alike: a no to either brings the menu back.
HumanCase NoToTheAmountThenGivingUp(const char* name, bool surrender) {
    return {name,
            surrender,
            [] { Player(kLoser).p.money = 500; },
            {kDown, kDown, kDecide, kCancel, kCancel},
            {kNo, kNo, kYes},
            [](const TestSupport::MessageRecorder& r) {
                EXPECT_EQ(Player(kLoser).p.money, 500);
                EXPECT_EQ(Player(kWinner).p.money, 0);
                EXPECT_EQ(Ids(r), (std::vector<TextID>{444, 440, 447, 447}));
            }};
}

std::vector<HumanCase> HumanCases() {
    return {
        {"defeat: money moves whole",
         false,
         [] {
             Player(kWinner).p.money = 100;
             Player(kLoser).p.money = 1234;
         },
         kMoneyRow,
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_EQ(Player(kWinner).p.money, 1334);
             EXPECT_EQ(Player(kLoser).p.money, 0);
             EXPECT_EQ(Messages(r).at(1), (Shown{440, {"1234"}}));
         }},
        {"defeat: money clamps at nine digits",
         false,
         [] {
             Player(kWinner).p.money = 999999990;
             Player(kLoser).p.money = 50;
         },
         kMoneyRow,
         {kYes},
         [](const TestSupport::MessageRecorder&) {
             EXPECT_EQ(Player(kWinner).p.money, 999999999);
             EXPECT_EQ(Player(kLoser).p.money, 0);
         }},
        NoToTheAmountThenGivingUp("defeat: no to the amount, no to giving up, then giving up", false),
        {"defeat: a greyed option says so and changes nothing",
         false,
         [] { SetPocket(kLoser, {1}, 8); },
         {kDown, kDown, kDecide, kCancel},
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_EQ(Ids(r), (std::vector<TextID>{444, 445, 447}));
             EXPECT_EQ(Pocket(kLoser), std::vector<unsigned>{1});
         }},
        {"defeat: discard empties both pockets",
         false,
         [] {
             SetPocket(kLoser, {1, 2}, 8);
             SetPocket(kLoser, {}, 8, true);
         },
         Row(3),
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_TRUE(Pocket(kLoser).empty());
             EXPECT_EQ(Player(kLoser).item, (std::array<unsigned, 16>{}));
             EXPECT_TRUE(Pocket(kWinner).empty()) << "nobody gains anything";
             EXPECT_EQ(Ids(r).at(1), 452);
         }},
        {"defeat: one of a treasure moves, drawn before the villages",
         false,
         [] { Player(kLoser).trs[5] = 2; },
         Row(4),
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_EQ(Player(kLoser).trs[5] & 0x7F, 1u);
             EXPECT_NE(Player(kLoser).trs[93] & 0x80, 0u);
             EXPECT_EQ(Player(kWinner).trs[5] & 0x7F, 1u);
             EXPECT_EQ(Messages(r).at(1), (Shown{453, {Name(GameWork::TreasureTable[5].name)}}));
         },
         1},
        {"defeat: a village changes owner",
         false,
         [] {
             GameWork::World().villages[3].owner = kLoser;
             GameWork::World().villages[3].lv = 2;
         },
         Row(5),
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_EQ(GameWork::World().villages[3].owner, unsigned(kWinner));
             EXPECT_EQ(GameWork::World().villages[3].lv, 2u);
             EXPECT_EQ(Messages(r).at(1), (Shown{446, {Name(4550), Name(4546)}}));
         },
         1},
        {"defeat: a devil winner throws all equipment away and takes no village",
         false,
         [] {
             Player(kWinner).p.type = 8;
             GameWork::World().villages[3].owner = kLoser;
             GameWork::PlayerParam& l = Player(kLoser);
             l.weapon = 3;
             l.armor = 2;
             l.shield = 1;
             l.p.m_atk = 5;
             l.p.m_atk_n = 3;
             l.p.m_def = 4;
         },
         Row(6),
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             const GameWork::PlayerParam& l = Player(kLoser);
             EXPECT_EQ(l.weapon + l.armor + l.shield + l.p.m_atk + l.p.m_def, 0u);
             EXPECT_EQ(l.p.m_atk_n, 0);
             EXPECT_EQ(Player(kWinner).weapon, 0u);
             EXPECT_EQ(GameWork::World().villages[3].owner, unsigned(kLoser));
             EXPECT_EQ(Battle::TakeWork().villageIndex, -2);
             EXPECT_EQ(Ids(r).at(1), 452);
         }},
        {"defeat: one piece of equipment is taken",
         false,
         [] { Player(kLoser).weapon = 3; },
         [] {
             std::vector<std::uint32_t> keys = Row(6);
             keys.push_back(kDecide); // the weapon row
             return keys;
         }(),
         {kYes},
         [](const TestSupport::MessageRecorder&) {
             EXPECT_EQ(Player(kWinner).weapon, 3u);
             EXPECT_EQ(Player(kLoser).weapon, 0u);
         }},
        {"defeat: an item is marked, confirmed and handed over",
         false,
         [] {
             SetPocket(kLoser, {1, 2}, 8);
         },
         {kDecide, kDecide, kCancel},
         {kYes},
         [](const TestSupport::MessageRecorder&) {
             EXPECT_EQ(Pocket(kLoser), std::vector<unsigned>{2});
             EXPECT_EQ(Pocket(kWinner), std::vector<unsigned>{1});
         }},
        {"defeat: the name option renames the loser through the entry",
         false,
         [] { Player(kLoser).p.name = "Loser"; },
         Row(7),
         {},
         [](const TestSupport::MessageRecorder&) {
             EXPECT_EQ(Player(kLoser).p.name, "Ａoser");
             EXPECT_FALSE(Player(kLoser).p.trick);
             EXPECT_EQ(Game::AutoInputFlag, 0);
         }},
        {"surrender: half the money, the odd unit stays",
         true,
         [] { Player(kLoser).p.money = 3; },
         kMoneyRow,
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_EQ(Player(kWinner).p.money, 1);
             EXPECT_EQ(Player(kLoser).p.money, 2);
             EXPECT_EQ(Messages(r).at(1), (Shown{440, {"1"}}));
         }},
        {"surrender: 1 G is greyed, foisting without items too",
         true,
         [] { Player(kLoser).p.money = 1; },
         {kDown, kDown, kDecide, kDown, kDown, kDecide, kCancel},
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_EQ(Ids(r), (std::vector<TextID>{444, 445, 448, 447}));
             EXPECT_EQ(Player(kLoser).p.money, 1);
         }},
        NoToTheAmountThenGivingUp("surrender: no to the amount, no to giving up, then giving up", true),
        {"surrender: an item list left empty-handed brings the menu back",
         true,
         [] {
             SetPocket(kLoser, {1, 2}, 8);
             Player(kLoser).p.money = 10;
         },
         {kDecide, kCancel, kDown, kDown, kDecide},
         {kYes},
         [](const TestSupport::MessageRecorder& r) {
             EXPECT_EQ(Pocket(kLoser), (std::vector<unsigned>{1, 2}));
             EXPECT_TRUE(Pocket(kWinner).empty());
             EXPECT_EQ(Player(kWinner).p.money, 5);
             EXPECT_EQ(Player(kLoser).p.money, 5);
             EXPECT_EQ(Messages(r).at(1), (Shown{440, {"5"}})) << "the menu came back for the money";
         }},
        {"surrender: one magic is taken",
         true,
         [] {
             SetPocket(kLoser, {3, 4}, 8, true);
         },
         {kDown, kDecide, kDecide},
         {kYes},
         [](const TestSupport::MessageRecorder&) {
             EXPECT_EQ(Pocket(kLoser, true), std::vector<unsigned>{4});
             EXPECT_EQ(Pocket(kWinner, true), std::vector<unsigned>{3});
         }},
    };
}

class BattleAftermathMenusHuman : public BattleAftermathMenus,
                                  public ::testing::WithParamInterface<HumanCase> {};

TEST_P(BattleAftermathMenusHuman, CarriesOutTheOption) {
    const HumanCase& c = GetParam();
    auto b = StartBattle(BoardRecord().Human(kKeyboard).Human(kKeyboard));
    ASSERT_TRUE(b);
    c.setUp();
    hand.keys.assign(c.keys.begin(), c.keys.end());
    hand.answers.assign(c.answers.begin(), c.answers.end());
    const CRandom::State before = RandomState();
    ASSERT_TRUE(RunMenu(b, c.surrender));
    EXPECT_TRUE(hand.keys.empty());
    EXPECT_TRUE(hand.answers.empty());
    EXPECT_TRUE(SameState(RandomState(), AfterDraws(before, c.draws))) << c.draws << " draws expected";
    c.check(recorder);
    // The menu's windows are gone and its pad sync is over.
    EXPECT_FALSE(Behaviour::IsWindowOpen(7));
    EXPECT_EQ(QXFramework::Main::GetWindow(7), nullptr);
    EXPECT_EQ(GameWork::World().currentPlayer, kWinner);
}

INSTANTIATE_TEST_SUITE_P(Options, BattleAftermathMenusHuman, ::testing::ValuesIn(HumanCases()),
                         [](const ::testing::TestParamInfo<HumanCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The offered treasure and village are drawn at the start, the treasure first, each among what the
// loser holds; backing out of the menu leaves both where they are.
TEST_F(BattleAftermathMenus, DefeatMenuDrawsTheTreasureBeforeTheVillage) {
    auto b = StartBattle(BoardRecord().Human(kKeyboard).Human(kKeyboard));
    ASSERT_TRUE(b);
    Player(kLoser).trs[5] = 1;
    Player(kLoser).trs[9] = 0x80 | 3;
    Player(kLoser).trs[12] = 0x80; // the flag alone is no treasure
    GameWork::World().villages[3].owner = kLoser;
    GameWork::World().villages[10].owner = kLoser;
    hand.keys = {kCancel};
    hand.answers = {kYes};
    const CRandom::State before = RandomState();
    std::vector<std::uint32_t> drawn;
    const CRandom::State expected = AfterDraws(before, 2, &drawn);
    ASSERT_TRUE(RunMenu(b, false));
    EXPECT_TRUE(SameState(RandomState(), expected));
    const int treasures[2] = {5, 9}, villages[2] = {3, 10};
    EXPECT_EQ(Battle::TakeWork().treasureIndex, treasures[(drawn.at(0) & 511) % 2]);
    EXPECT_EQ(Battle::TakeWork().villageIndex, villages[(drawn.at(1) & 511) % 2]);
    EXPECT_EQ(Player(kLoser).trs[5], 1u);
    EXPECT_EQ(GameWork::World().villages[10].owner, unsigned(kLoser));
}

// Whether the message window shows the text of id with args (compared as typed tokens).
bool MessageShows(TextID id, const String::CStringBase::Args& args) {
    const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
    if (!message || !message->GetTextObject()) return false;
    const auto expected = String::CStringBase::CreateDefault(GetText(id), args, 0, 0);
    return expected && expected->GetTokens() == message->GetTextObject()->GetTokens();
}

struct HelpRow {
    TextID id;
    String::CStringBase::Args args;
};

// Walks the cursor down every row of the menu and notes, per row, whether the help line it expects
// was shown while the cursor stood there; then backs out.
std::vector<bool> WalkHelp(Hand& hand, const std::shared_ptr<Battle::BattleBehaviour>& b, bool surrender,
                           const std::vector<HelpRow>& rows,
                           const std::function<bool(const std::shared_ptr<Battle::BattleBehaviour>&, bool,
                                                    std::function<void()>)>& run) {
    std::vector<bool> seen(rows.size(), false);
    hand.keys.assign(rows.size() - 1, kDown);
    hand.keys.push_back(kCancel);
    hand.answers = {kYes};
    const bool ended = run(b, surrender, [&] {
        const auto top = b->GetCoroutines().Empty()
                             ? nullptr
                             : std::dynamic_pointer_cast<Game::CoCommandKeyWait>(b->GetCoroutines().Top());
        if (!top || top->Slot() != 7) return;
        const int row = Game::GameBehaviour::GetSelCursor(7);
        if (row >= 0 && row < int(rows.size()) &&
            MessageShows(rows[std::size_t(row)].id, rows[std::size_t(row)].args))
            seen[std::size_t(row)] = true;
    });
    EXPECT_TRUE(ended);
    return seen;
}

// The defeat menu's help follows the cursor: a devil winner is told it takes all equipment and
// cannot take villages; a loser without money has nothing to steal on the money row.
TEST_F(BattleAftermathMenus, DefeatHelpLinesFollowTheCursor) {
    auto b = StartBattle(BoardRecord().Human(kKeyboard).Human(kKeyboard));
    ASSERT_TRUE(b);
    Player(kWinner).p.type = 8;
    Player(kLoser).trs[5] = 1;
    const std::vector<HelpRow> rows = {
        {422, {}}, {423, {}}, {445, {}}, {425, {}}, {426, {{GameWork::TreasureTable[5].name, {}}}},
        {467, {}}, {429, {}}, {430, {}},
    };
    const auto seen = WalkHelp(hand, b, false, rows,
                               [this](const auto& battle, bool surrender, std::function<void()> hook) {
                                   return RunMenu(battle, surrender, 4000, std::move(hook));
                               });
    EXPECT_EQ(seen, std::vector<bool>(rows.size(), true));
}

TEST_F(BattleAftermathMenus, SurrenderHelpLinesFollowTheCursor) {
    auto b = StartBattle(BoardRecord().Human(kKeyboard).Human(kKeyboard));
    ASSERT_TRUE(b);
    Player(kLoser).p.money = 7;
    const std::vector<HelpRow> rows = {
        {603, {}}, {604, {}}, {605, {String::CStringBase::Arg::FromNumber(3)}}, {606, {}}, {607, {}},
    };
    const auto seen =
        WalkHelp(hand, b, true, rows, [this](const auto& battle, bool surrender, std::function<void()> hook) {
            return RunMenu(battle, surrender, 4000, std::move(hook));
        });
    EXPECT_EQ(seen, std::vector<bool>(rows.size(), true));
}

// The status option draws once and puts the drawn ailment on the loser; the plain key wait after it
// ends on a press.
TEST_F(BattleAftermathMenus, SurrenderStatusDrawsOnceAndInflictsTheDrawnAilment) {
    auto b = StartBattle(BoardRecord().Human(kKeyboard).Human(kKeyboard));
    ASSERT_TRUE(b);
    hand.keys = {kDown, kDown, kDown, kDecide};
    hand.answers = {kYes};
    hand.pressAtOtherWaits = true;
    const CRandom::State before = RandomState();
    std::vector<std::uint32_t> drawn;
    const CRandom::State expected = AfterDraws(before, 1, &drawn);
    ASSERT_TRUE(RunMenu(b, true));
    EXPECT_TRUE(SameState(RandomState(), expected));
    const int status = Battle::SurrenderStatusTable[drawn.at(0) & 7];
    EXPECT_NE(Player(kLoser).p.status[std::size_t(status)], 0) << "status " << status;
    EXPECT_EQ(Ids(recorder).at(1), 613);
}

// The winner foists an item onto a loser whose pocket is full: the loser (made the current player
// for it) chooses what to drop, and the winner is the current player again afterwards.
TEST_F(BattleAftermathMenus, FoistOntoAFullPocketLetsTheLoserChooseWhatToDrop) {
    auto b = StartBattle(BoardRecord().Human(kKeyboard).Human(kKeyboard));
    ASSERT_TRUE(b);
    SetPocket(kWinner, {52}, 8);
    SetPocket(kLoser, {1, 2, 3, 4, 5, 6, 7, 8}, 8);
    int playerDuringDrop = -1;
    hand.keys = {kDown,   kDown, kDown, kDown, kDecide, // Foist Item
                 kDecide,                               // the Nitroglycerin, the only one
                 kDecide};                              // the loser drops the first of its list
    hand.answers = {kYes, kYes};
    ASSERT_TRUE(RunMenu(b, true, 4000, [&] {
        if (Behaviour::IsWindowOpen(2)) playerDuringDrop = GameWork::World().currentPlayer;
    }));
    EXPECT_TRUE(hand.keys.empty());
    EXPECT_TRUE(Pocket(kWinner).empty());
    EXPECT_EQ(Player(kLoser).n_item, 8u);
    EXPECT_EQ(playerDuringDrop, kLoser);
    EXPECT_EQ(GameWork::World().currentPlayer, kWinner);
    const std::vector<TextID> ids = Ids(recorder);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 2413), ids.end()) << "the loser's drop dialogue";
}

// ---- Computer winners ----

struct LoserFixture {
    const char* name;
    std::function<void()> setUp;
};

void RichLoser() {
    GameWork::PlayerParam& l = Player(kLoser);
    l.p.money = 250000;
    SetPocket(kLoser, {34, 35, 1, 2}, 8);
    SetPocket(kLoser, {44, 3}, 8, true);
    l.trs[2] = 1;
    GameWork::World().villages[7].owner = kLoser;
    l.weapon = 3;
    l.armor = 2;
    l.shield = 1;
    l.p.m_atk = 5;
    l.p.m_atk_n = 3;
}

const std::vector<LoserFixture> kLosers = {
    {"rich", RichLoser},
    {"poor",
     [] {
         Player(kLoser).p.money = 3;
         SetPocket(kLoser, {1}, 8);
     }},
    {"empty", [] {}},
    {"devil winner",
     [] {
         RichLoser();
         Player(kWinner).p.type = 8;
     }},
};

// What a take can change, as one line.
std::string Holdings(int player) {
    const GameWork::PlayerParam& pp = Player(player);
    std::string out = pp.p.name + " money " + std::to_string(pp.p.money) + " items";
    for (unsigned id : Pocket(player))
        out += " " + std::to_string(id);
    out += " magic";
    for (unsigned id : Pocket(player, true))
        out += " " + std::to_string(id);
    out += " arms " + std::to_string(pp.weapon) + "/" + std::to_string(pp.armor) + "/" +
           std::to_string(pp.shield) + "/" + std::to_string(pp.p.m_atk) + "x" + std::to_string(pp.p.m_atk_n) +
           " trs";
    for (unsigned t : pp.trs)
        out += " " + std::to_string(t);
    for (int s : pp.p.status)
        out += " " + std::to_string(s);
    return out;
}

// Kind 1 backs out at once, kinds 2 and 3 take what their preset says; every run ends by itself,
// whatever the loser holds, also when an earlier question left the computers' answer at no. A computer
// choosing by value from a loser with nothing worth 10000 renames the loser with a joke name after a defeat
// and inflicts an ailment after a surrender.
TEST_F(BattleAftermathMenus, ComputerWinnersOfEveryKindDriveBothMenusToTheirEnd) {
    auto b = StartBattle(BoardRecord().Computer().Human(kKeyboard));
    ASSERT_TRUE(b);
    hand.idle = true;
    for (const int kind : {1, 2, 3})
        for (const LoserFixture& loser : kLosers)
            for (const bool surrender : {false, true}) {
                SCOPED_TRACE(std::string("kind ") + std::to_string(kind) + ", " + loser.name +
                             (surrender ? ", surrender" : ", defeat"));
                NewRound();
                loser.setUp();
                Battle::GetSlot(0)->controller = kind;
                const TestSupport::ScopedValue<std::int32_t> staleAnswer(Game::CpuAnswerNo, 1);
                const std::string before = Holdings(kLoser);
                ASSERT_TRUE(RunMenu(b, surrender, 6000));
                if (kind == 1) {
                    EXPECT_EQ(Holdings(kLoser), before);
                    EXPECT_EQ(Ids(recorder), (std::vector<TextID>{444, 447}));
                }
                if (kind == 3 && std::string(loser.name) == "empty") {
                    if (surrender) {
                        int ailments = 0;
                        for (int status : Battle::SurrenderStatusTable)
                            ailments += Player(kLoser).p.status[std::size_t(status)] != 0;
                        EXPECT_EQ(ailments, 1);
                    } else {
                        EXPECT_TRUE(Player(kLoser).p.trick);
                        EXPECT_NE(Player(kLoser).p.name, before.substr(0, before.find(" money")));
                    }
                }
                if (kind == 3 && std::string(loser.name) != "empty") {
                    EXPECT_NE(Holdings(kLoser), before) << "a computer winner takes something";
                }
            }
}

// A drunk computer (kind 2) picks at random between the equipment and the name when the loser's
// only goods are a weapon worse than its own: its value choice finds nothing, so the arms list gets
// the row its last choice left (the weapon, row 0, in a fresh take). It takes that weapon and never
// backs out of the menu.
TEST_F(BattleAftermathMenus, ADrunkComputerWhoseValueChoiceFoundNothingTakesTheRowItsLastChoiceLeft) {
    auto b = StartBattle(BoardRecord().Computer().Human(kKeyboard));
    ASSERT_TRUE(b);
    hand.idle = true;
    int tookWeapon = 0, renamed = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        NewRound();
        Player(kWinner).weapon = 8;
        Player(kLoser).weapon = 1;
        Battle::GetSlot(0)->controller = Battle::kControlDrunk;
        ASSERT_TRUE(RunMenu(b, false, 3000));
        const std::vector<TextID> ids = Ids(recorder);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 447), 0) << "no giving up";
        if (Player(kLoser).p.trick)
            ++renamed;
        else if (Player(kLoser).weapon != 1u)
            ++tookWeapon;
    }
    EXPECT_GT(tookWeapon, 0);
    EXPECT_GT(renamed, 0);
}

// ---- On the renderer, in each language ----

// A screen of the menus that a person reads: the menu that opens, and the lists and the equipment
// choice it leads to, each reached by its keys.
struct OnScreenCase {
    const char* name;
    int language;
    bool surrender;
    std::vector<std::uint32_t> keys;
    // The choices read on the way (each key wait of the menu, a list and the menu again).
    std::size_t screens;
};

// Both menus on the real renderer, in English and in Japanese (whose data shows the English texts of
// the menus in place of its own): while the person reads each choice the menu offers (the menu, a
// goods list with its counter, the equipment choice), its texts stand inside their windows, nothing
// lies over them, and its windows stand apart on the screen. The frames a person sees are written to
// build/battle-frames/.
class BattleAftermathMenusOnScreen : public BattleAftermathMenus,
                                     public ::testing::WithParamInterface<OnScreenCase> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame(TestSupport::Device::Real)); }

    TestSupport::GameLanguage language{GetParam().language};
};

// The box of a window slot on the screen as its frame stands (left, top, right, bottom).
std::array<int, 4> WindowBox(int slot) {
    const auto w = Behaviour::GetVariousWindow(slot);
    if (!w || !w->GetMove()) return {};
    const auto at = w->GetMove()->Position();
    return {at[0], at[1], at[0] + int(w->GetWidth()), at[1] + int(w->GetHeight())};
}

// The open windows of the screen beside the message window, each with its slot.
std::vector<std::pair<int, std::array<int, 4>>> OpenWindows() {
    std::vector<std::pair<int, std::array<int, 4>>> open;
    for (int slot = 1; slot < 16; ++slot)
        if (Behaviour::IsWindowOpen(slot) && Behaviour::GetVariousWindow(slot))
            open.emplace_back(slot, WindowBox(slot));
    return open;
}

TEST_P(BattleAftermathMenusOnScreen, EveryChoiceHoldsItsTextsInWindowsThatStandApart) {
    const OnScreenCase& c = GetParam();
    auto b = StartBattle(BoardRecord().Human(kKeyboard).Computer().Computer().Computer());
    ASSERT_TRUE(b);
    SetPocket(kWinner, {1}, 8);
    SetPocket(kLoser, {1, 2, 3}, 8);
    SetPocket(kLoser, {2, 3}, 8, true);
    Player(kLoser).p.money = 500;
    Player(kLoser).weapon = 3;
    Player(kLoser).armor = 2;
    // The introduction's status windows go, as the exchange that follows it closes them.
    QXFramework::Main::ClearWindow(1);
    QXFramework::Main::ClearWindow(2);
    // The surrender's aftermath shows the fighters' status windows before its menu (the defeat menu
    // shows them itself).
    if (c.surrender) {
        Battle::CoBedMain::BtEndStatWd(b);
        ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
            [] { return Behaviour::IsWindowOpen(5) && Behaviour::IsWindowOpen(6); }, 200,
            "the status windows"));
        for (int i = 0; i < 3; ++i)
            GameHarness::Frame();
    }
    // The key wait the person reads, and for how many frames it has stood (its windows have slid in
    // after 10).
    std::shared_ptr<Game::CoCommandKeyWait> wait;
    int looked = 0;
    TestSupport::TextLayoutWatch layout;
    layout.overlapsWhen = [&] { return wait && looked >= 10; };
    // The person reads each choice for 30 frames before the next key.
    hand.keys.assign(c.keys.begin(), c.keys.end());
    hand.answers = {kYes, kYes};
    std::vector<std::vector<std::pair<int, std::array<int, 4>>>> screens;
    std::vector<std::pair<std::vector<std::uint8_t>, Kernel::Graphics::Size>> pictures;
    ASSERT_TRUE(RunMenu(b, c.surrender, 4000, [&] {
        const auto top = b->GetCoroutines().Empty()
                             ? nullptr
                             : std::dynamic_pointer_cast<Game::CoCommandKeyWait>(b->GetCoroutines().Top());
        if (top != wait) looked = 0;
        wait = top;
        hand.idle = wait && looked < 30;
        if (wait && ++looked == 25) {
            pictures.emplace_back();
            Kernel::Graphics::CaptureNextPresent(&pictures.back().first, &pictures.back().second);
            screens.push_back(OpenWindows());
        }
    }));
    Kernel::Graphics::CaptureNextPresent(nullptr, nullptr);
    EXPECT_TRUE(hand.keys.empty()) << "every choice was reached";
    EXPECT_EQ(layout.Faults(), "");
    EXPECT_GE(screens.size(), c.screens) << "the choices read";
    for (std::size_t k = 0; k < screens.size(); ++k) {
        SCOPED_TRACE("choice " + std::to_string(k));
        const auto& open = screens[k];
        EXPECT_GE(open.size(), 2u) << "the choice stands in its windows";
        for (std::size_t i = 0; i < open.size(); ++i) {
            const auto& [slot, a] = open[i];
            EXPECT_TRUE(a[0] >= 0 && a[1] >= 0 && a[2] <= 1280 && a[3] <= 720)
                << "window " << slot << " leaves the screen";
            for (std::size_t j = i + 1; j < open.size(); ++j) {
                const auto& [other, o] = open[j];
                EXPECT_FALSE(a[0] < o[2] && o[0] < a[2] && a[1] < o[3] && o[1] < a[3])
                    << "window " << slot << " (" << a[0] << ", " << a[1] << ")-(" << a[2] << ", " << a[3]
                    << ") and window " << other << " (" << o[0] << ", " << o[1] << ")-(" << o[2] << ", "
                    << o[3] << ") overlap";
            }
        }
    }
    const std::filesystem::path folder = std::filesystem::path(MASU_BUILD_DIR) / "battle-frames";
    std::filesystem::create_directories(folder);
    for (std::size_t k = 0; k < pictures.size(); ++k)
        EXPECT_TRUE(
            TestSupport::WritePng(folder / ("take-" + std::string(c.name) + "-" + std::to_string(k) + ".png"),
                                  pictures[k].first, pictures[k].second.width, pictures[k].second.height));
}

// In each language: the menu read and left; the menu, then a goods list (one marked, then done); the
// defeat menu, then the equipment choice (backed out of).
std::vector<OnScreenCase> OnScreenCases() {
    const std::vector<std::uint32_t> menu = {kCancel}, items = {kDecide, kDecide, kCancel},
                                     magic = {kDown, kDecide, kDecide},
                                     equipment = {kDown, kDown,   kDown,   kDown,  kDown,
                                                  kDown, kDecide, kCancel, kCancel};
    return {
        {"EnglishDefeatMenu", 1, false, menu, 1},
        {"EnglishSurrenderMenu", 1, true, menu, 1},
        {"EnglishDefeatItems", 1, false, items, 2},
        {"EnglishSurrenderMagic", 1, true, magic, 2},
        {"EnglishDefeatEquipment", 1, false, equipment, 3},
        {"JapaneseDefeatMenu", 0, false, menu, 1},
        {"JapaneseSurrenderMenu", 0, true, menu, 1},
        {"JapaneseDefeatItems", 0, false, items, 2},
        {"JapaneseSurrenderMagic", 0, true, magic, 2},
        {"JapaneseDefeatEquipment", 0, false, equipment, 3},
        {"TraditionalChineseDefeatMenu", 3, false, menu, 1},
        {"TraditionalChineseSurrenderMenu", 3, true, menu, 1},
        {"TraditionalChineseDefeatItems", 3, false, items, 2},
        {"TraditionalChineseSurrenderMagic", 3, true, magic, 2},
        {"TraditionalChineseDefeatEquipment", 3, false, equipment, 3},
    };
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleAftermathMenusOnScreen, ::testing::ValuesIn(OnScreenCases()),
                         [](const ::testing::TestParamInfo<OnScreenCase>& info) { return info.param.name; });

} // namespace TakeMenusTestLocal
