// The turn's command menu in the running game: a board scene runs the turn set-up and the menu as
// the turn cycle does, a person at the keyboard (pad slot 4) chooses by pressing keys as the
// windows ask, a computer player by the virtual presses of pad slot 5. The steps the menu starts
// from other parts of the game are their stand-ins, watched through their makers.
#include "game/BoardModeFixture.h"

#include "foundation/core/Service.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/VariousWindow.h"
#include "game/RollsZero.h"
#include "game/cursor/CoCursorMove.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/LeaveGame.h"
#include "game/roulette/CoRoulette.h"
#include "game/rules/SquareChecks.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/CoMakers.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/goods/CoUseItem.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "support/GameLanguage.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <string>
#include <vector>

namespace CommandMenuTestLocal {

using Game::MenuWork;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;
namespace Steps = Game::MenuSteps;

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20;
constexpr int kKeyboard = 4, kVirtualPad = 5;

// One answer of the person at a command menu: the row to choose, or to cancel on.
struct Choice {
    int row = 0;
    bool cancel = false;
};

// The person at the keyboard: at each key wait of a command menu takes the next planned choice
// (walking the cursor there first), cancels every use list, and answers questions with a planned
// row. Records the cursor each command menu's wait started from and what the menu showed.
struct Keyboard {
    std::shared_ptr<BoardScene> scene;
    std::deque<Choice> choices;
    std::deque<int> answers;
    // The keys pressed at the use lists, one a wait (cancel when none is left).
    std::deque<std::uint32_t> listKeys;
    std::vector<int> listSlots;
    std::vector<int> openedAt;
    std::vector<int> helpModes;
    std::vector<std::vector<int>> disabledRows;
    std::vector<std::size_t> menuLines;
    int listsShown = 0;
    bool pressedLast = false, answering = false;
    std::shared_ptr<QXFramework::Behaviour::Co> lastWait, actedOn, listActedOn;

    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }

    void Frame() {
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        const bool pressed = pressedLast;
        pressedLast = false;
        if (pressed) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            if (answers.empty()) return;
            const int cursor = message->GetQuestion()->GetChoice().GetCursor();
            answering = cursor == answers.front();
            Press(answering ? kDecide : kDown);
            return;
        }
        // Answered once the window has taken the answer (a decide it did not take is pressed again).
        if (answering && (!message || message->GetState() != Window::CWindowMessage::Busy)) {
            answering = false;
            answers.pop_front();
        }
        // A choice is done when the wait it was pressed in has ended; a press the wait did not
        // take (the window still moving in) is pressed again.
        if (actedOn && actedOn->GetResumePoint() == QXFramework::Behaviour::Co::kFinished) {
            actedOn = nullptr;
            if (!choices.empty()) choices.pop_front();
        }
        if (listActedOn && listActedOn->GetResumePoint() == QXFramework::Behaviour::Co::kFinished) {
            listActedOn = nullptr;
            if (!listKeys.empty()) listKeys.pop_front();
        }
        // A message that waits for a key is read on.
        if (message && message->GetTextObject() &&
            (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        if (!scene || scene->GetCoroutines().Empty()) return;
        const auto top = scene->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        const bool newWait = top != lastWait;
        lastWait = top;
        const MenuWork& work = MenuWork::Get();
        if (work.inputState == MenuWork::kInputUseList) {
            if (newWait) {
                ++listsShown;
                listSlots.push_back(work.window[1]);
            }
            if (listKeys.empty()) {
                Press(kCancel);
                return;
            }
            listActedOn = top;
            Press(listKeys.front());
            return;
        }
        if (work.inputState != MenuWork::kInputCommandMenu) return;
        const int cursor = Game::GameBehaviour::GetSelCursor(3);
        if (newWait) {
            openedAt.push_back(cursor);
            helpModes.push_back(work.helpMode);
            disabledRows.push_back(Game::DisabledRows);
            menuLines.push_back(MenuLines());
        }
        if (choices.empty()) return;
        const Choice next = choices.front();
        if (cursor != next.row) {
            Press(cursor < next.row ? kDown : kUp);
            return;
        }
        actedOn = top;
        Press(next.cancel ? kCancel : kDecide);
    }

    // The lines of the command window's text: its rows.
    static std::size_t MenuLines() {
        const auto window = QXFramework::Behaviour::GetVariousWindow(3);
        if (!window || window->GetTexts().empty()) return 0;
        return window->GetTexts().front().text->GetLines().size();
    }
};

class CommandMenuTest : public BoardModeTest {
protected:
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        BoardModeTest::TearDown();
    }

    // The acting player's records in the current game.
    GameWork::PlayerParam& Acting() { return GameWork::GetPlayerParam(GameWork::World().currentPlayer); }

    // Runs the turn's set-up and menu for the current player from a board scene, with the person
    // at the keyboard, until the menu has ended.
    void PlayTurn(int budget = 3000) {
        Game::TurnOutcome = 12345;
        keyboard.openedAt.clear();
        GameHarness::beforeFrame = [this] {
            if (onFrame) onFrame();
            keyboard.Frame();
            if (GamepadInstance().Slot(kVirtualPad).trigger & kDecide) ++virtualDecides;
        };
        auto scene = BoardScene::Steps({
            [this](BoardScene& s) {
                // As the turn cycle does: the board's frame update feeds the computer players'
                // key queue, and the set-up selects the acting player's pad.
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                s.StartCo(Game::CoInitTurn::Create(&Acting().p, &Acting()));
            },
            [](BoardScene&) { Game::SelectActingPad(); },
            [this](BoardScene& s) { s.StartCo(menu = Game::CoPlPlay::Create(&Acting().p, &Acting())); },
        });
        keyboard.scene = scene;
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget,
                                              "the turn menu to end");
    }

    // Counts the starts of a step's maker while the test runs.
    template <class M, class F> auto Watch(M& maker, F function) {
        return std::make_unique<typename M::Scope>(maker, function);
    }

    Keyboard keyboard;
    // Called before each frame of a turn, before the keyboard.
    std::function<void()> onFrame;
    int virtualDecides = 0;
    std::shared_ptr<Game::CoPlPlay> menu;
    TurnTest::RollsZeroScope rollsZero;
};

std::shared_ptr<Game::CoMenuStep> Ends(std::function<void()> leave = {}) {
    return Game::GameBehaviour::MakeCo<Game::CoMenuStep>(std::move(leave));
}

TEST_F(CommandMenuTest, MoveSpinsTheRouletteAndWalksTheRollWithOutcomeZero) {
    UseRecord(BoardRecord().Human(kKeyboard, 1).Computer());
    record->State().players[0].m_param.p.status[25] = 3;
    std::vector<int> wheels, walks;
    int destinations = 0;
    auto roulette = Watch(Game::Makers::roulette, [&](int w, int style) {
        wheels.push_back(w);
        return Game::GameBehaviour::MakeCo<TurnTest::RollsZero>(w, style);
    });
    auto walk = Watch(Steps::plMove, [&](int roll) {
        walks.push_back(roll);
        return Ends();
    });
    auto dest = Watch(Steps::goPlace, [&](int, int, int) {
        ++destinations;
        return Ends();
    });
    keyboard.choices = {{0}};
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, 0);
    // Status 25 at 3, lowered to 2 by the turn's status check, gives 6 - 2 wheels.
    EXPECT_EQ(wheels, std::vector<int>{4});
    // A roll of 0: no destination search, and the walk of 0 squares.
    EXPECT_EQ(walks, std::vector<int>{0});
    EXPECT_EQ(destinations, 0);
    ASSERT_EQ(keyboard.openedAt, std::vector<int>{0});
    EXPECT_EQ(keyboard.helpModes, std::vector<int>{MenuWork::kHelpFiveRows}) << "no goods: five rows";
    EXPECT_EQ(keyboard.menuLines, std::vector<std::size_t>{5});
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(3));
}

// A Japanese game shows the English command words and "spaces left" (its data holds no Japanese ones):
// the command window, its cursor bar and the spaces-left window take the English widths, which the
// English words need (at the Japanese ones the bar ends under "Settings", and two digits of spaces
// left reach the window's frame).
TEST_F(CommandMenuTest, AJapaneseGameShowingTheEnglishWordsGivesTheirWindowsTheEnglishWidths) {
    struct Widths {
        float command = 0, spaces = 0;
        int bar = 0;
        bool operator==(const Widths&) const = default;
    };
    const auto widths = [this](int language) {
        const TestSupport::GameLanguage shown(language);
        UseRecord(BoardRecord().Human(kKeyboard, 1).Computer());
        Widths w;
        onFrame = [&w] {
            if (MenuWork::Get().inputState != MenuWork::kInputCommandMenu) return;
            if (const auto window = QXFramework::Main::GetWindow(3)) w.command = window->GetWidth();
            if (const auto window = QXFramework::Behaviour::GetVariousWindow(3)) w.bar = window->barWidth;
        };
        auto walk = Watch(Steps::plMove, [&w](int) {
            if (const auto window = QXFramework::Main::GetWindow(8)) w.spaces = window->GetWidth();
            return Ends();
        });
        keyboard.choices = {{0}};
        PlayTurn();
        onFrame = nullptr;
        LeaveBoard();
        return w;
    };
    const Widths english = widths(1);
    EXPECT_EQ(english, (Widths{168, 288, 5 * 24}))
        << english.command << " " << english.spaces << " " << english.bar;
    const Widths japanese = widths(0);
    EXPECT_EQ(japanese, english) << japanese.command << " " << japanese.spaces << " " << japanese.bar;
    const Widths chinese = widths(3);
    EXPECT_EQ(chinese, english) << chinese.command << " " << chinese.spaces << " " << chinese.bar;
}

// Each command reaches its screen and the menu opens again on the row chosen; a cancelled menu
// opens on Move, a cancelled use list on Use.
TEST_F(CommandMenuTest, CommandsReachTheirScreensAndReturnWithTheCursorMemory) {
    UseRecord(BoardRecord().Human(kKeyboard, 0).Computer());
    GameWork::PlayerParam& pp = record->State().players[0].m_param;
    pp.item[0] = 5;
    pp.n_item = 1;
    pp.m_item = 8;
    pp.m_magic = 8;
    std::vector<std::string> screens;
    auto cursor = Watch(Game::Makers::cursorMove, [&](int a, int b, int c, int d) {
        screens.push_back("examine");
        return Game::GameBehaviour::MakeCo<Game::CoCursorMove>(a, b, c, d);
    });
    auto data = Watch(Steps::dataScreen, [&] {
        screens.push_back("data");
        return Ends();
    });
    auto target = Watch(Steps::purposeScreen, [&] {
        screens.push_back("target");
        return Ends();
    });
    auto settings = Watch(Steps::settingScreen, [&] {
        screens.push_back("settings");
        return Ends([] { Game::SettingResult = 0; });
    });
    keyboard.choices = {{1}, {3}, {4}, {5}, {2}, {3, true}, {0}};
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(screens, (std::vector<std::string>{"examine", "data", "target", "settings"}));
    EXPECT_EQ(keyboard.listsShown, 1);
    // Opened on: Move, then each row last chosen, Use after the cancelled list, Move after the
    // cancelled menu.
    EXPECT_EQ(keyboard.openedAt, (std::vector<int>{0, 1, 3, 4, 5, 2, 0}));
    EXPECT_EQ(keyboard.helpModes.front(), MenuWork::kHelpSixRows);
    EXPECT_EQ(keyboard.menuLines.front(), 6u);
}

// Holding items and magic: the item list comes first with the hint beside it; the switch key
// slides the magic list in; a choice the goods refuse lets the list wait again, and the menu then
// opens on Move.
TEST_F(CommandMenuTest, TheUseListsSwitchAndARefusedChoiceReturnsToMove) {
    // Goods that refuse every use, quietly.
    struct RefusingGoods : GameWork::Goods {
        std::string CheckUseMagic(int, int) override {
            m_useResult = -1;
            return {};
        }
    } refusing;
    Utility::Service<GameWork::Goods>::Scope bind(refusing);
    UseRecord(BoardRecord().Human(kKeyboard, 0).Computer());
    GameWork::PlayerParam& pp = record->State().players[0].m_param;
    pp.item[0] = 5;
    pp.n_item = 1;
    pp.m_item = 8;
    pp.magic[0] = 3;
    pp.n_magic = 1;
    pp.m_magic = 8;
    std::vector<int> hintShown;
    keyboard.choices = {{2}, {0}};
    keyboard.listKeys = {0x200, kDecide};
    bool noSkipWhileListed = true;
    onFrame = [&] {
        if (MenuWork::Get().inputState != MenuWork::kInputUseList) return;
        if (hintShown.empty()) hintShown.push_back(QXFramework::Main::GetWindow(9) != nullptr);
        noSkipWhileListed = noSkipWhileListed && (Game::GameFlags & Game::Flag::kNoFastForward) != 0;
    };
    const std::size_t noSkipDepth = Game::NoSkipDepth();
    PlayTurn();
    onFrame = nullptr;
    EXPECT_EQ(Game::TurnOutcome, 0);
    // The item list, the magic list after the switch, the magic list again after the refusal.
    EXPECT_EQ(keyboard.listSlots, (std::vector<int>{4, 5, 5}));
    EXPECT_EQ(hintShown, std::vector<int>{1});
    // Offline, one update a frame while a list waits; the bit is given back with the lists.
    EXPECT_TRUE(noSkipWhileListed);
    EXPECT_EQ(Game::NoSkipDepth(), noSkipDepth);
    EXPECT_EQ(keyboard.openedAt, (std::vector<int>{0, 0}));
    // Nothing was used: the points are whole.
    EXPECT_EQ(menu->Points(), (Game::UsePoints{2, 2}));
    EXPECT_EQ(Game::ItemUsedThisTurn, 0);
}

TEST_F(CommandMenuTest, ASettingsResultBelowZeroLeavesTheGame) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    int walks = 0;
    auto walk = Watch(Steps::plMove, [&](int) {
        ++walks;
        return Ends();
    });
    auto settings = Watch(Steps::settingScreen, [] { return Ends([] { Game::SettingResult = -1; }); });
    keyboard.choices = {{4}};
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, INT_MAX);
    EXPECT_EQ(walks, 0);
}

// Under another player's control the Settings row is coloured and refused: deciding on it keeps
// the menu waiting.
TEST_F(CommandMenuTest, SettingsAreLockedUnderAnotherPlayersControl) {
    // Player 1 at the keyboard controls player 0.
    UseRecord(BoardRecord().Human(0).Human(kKeyboard));
    record->State().players[0].m_param.p.status[29] = 1;
    int settingsShown = 0;
    auto settings = Watch(Steps::settingScreen, [&] {
        ++settingsShown;
        return Ends();
    });
    keyboard.choices = {{4}, {0}};
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(settingsShown, 0);
    ASSERT_FALSE(keyboard.disabledRows.empty());
    EXPECT_EQ(keyboard.disabledRows.front(), std::vector<int>{4});
    EXPECT_EQ(keyboard.menuLines.front(), 5u);
    // The refused choice leaves the menu waiting on the locked row.
    EXPECT_EQ(keyboard.openedAt, (std::vector<int>{0, 4}));
    EXPECT_TRUE(Game::DisabledRows.empty());
}

TEST_F(CommandMenuTest, TheDevilHasItsEventsRow) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    record->State().players[0].m_param.p.type = 8;
    int events = 0;
    auto devil = Watch(Steps::devilEvent, [&] {
        ++events;
        return Ends([] { Game::DevilEventResult = 1; });
    });
    int walks = 0;
    auto walk = Watch(Steps::plMove, [&](int) {
        ++walks;
        return Ends();
    });
    keyboard.choices = {{2}};
    PlayTurn();
    // An event result of 1 ends the turn without the walk; the square is still dispatched.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(walks, 0);
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(keyboard.helpModes, std::vector<int>{MenuWork::kHelpDevil});
    EXPECT_EQ(keyboard.menuLines.front(), 6u);
}

// The command window's text: the locked variant under another player's control, with the
// Settings row refused.
TEST_F(CommandMenuTest, MenuTextLocksTheSettingsRowUnderControl) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer());
    GameWork::PlayerParam& pp = record->State().players[0].m_param;
    const auto play = Game::CoPlPlay::Create(&pp.p, &pp);
    Game::DisabledRows.clear();
    EXPECT_EQ(play->MenuText(2618, 2619, 5), GetText(2618));
    EXPECT_TRUE(Game::DisabledRows.empty());
    pp.p.status[29] = 1;
    EXPECT_EQ(play->MenuText(2618, 2619, 5), GetText(2619));
    EXPECT_EQ(Game::DisabledRows, std::vector<int>{5});
    EXPECT_NE(std::string(GetText(2619)).find("%13c"), std::string::npos);
    Game::DisabledRows.clear();
}

// The questions of a paralysed and a footsore player: yes ends the turn (paralysis) or walks one
// square (footsore), no opens the menu again.
TEST_F(CommandMenuTest, ParalysisAndFootsoreQuestions) {
    struct Case {
        int limit;
        int answer; // 0 yes, 1 no
        int outcome;
        std::vector<int> walks;
        int menus;
    };
    const Case cases[] = {
        {24, 0, -1, {}, 1},
        {24, 1, INT_MAX, {}, 2},
        {3, 0, 0, {1}, 1},
        {3, 1, INT_MAX, {}, 2},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(kKeyboard).Computer());
        std::vector<int> walks;
        auto status = Watch(Steps::playerCheckStatus, [&](GameWork::Param*, GameWork::PlayerParam*) {
            return Ends([&] { Game::PlayerStatusResult = c.limit; });
        });
        auto walk = Watch(Steps::plMove, [&](int roll) {
            walks.push_back(roll);
            return Ends();
        });
        auto settings = Watch(Steps::settingScreen, [] { return Ends([] { Game::SettingResult = -1; }); });
        // No board map is shown: the search reports the one square the footsore step reaches.
        auto dest = Watch(Steps::goPlace, [](int, int, int) { return Ends([] { Game::DestCount = 1; }); });
        keyboard = Keyboard{};
        keyboard.choices = {{0}, {4}};
        keyboard.answers = {c.answer};
        PlayTurn();
        EXPECT_EQ(Game::TurnOutcome, c.outcome) << c.limit << "/" << c.answer;
        EXPECT_EQ(walks, c.walks) << c.limit << "/" << c.answer;
        EXPECT_EQ(keyboard.openedAt.size(), std::size_t(c.menus)) << c.limit << "/" << c.answer;
        GameHarness::beforeFrame = nullptr;
        LeaveBoard();
    }
}

// The help mode starts every menu at the item list, so the girls' result of 1 spends the points
// of an item use, and the use is counted for the turn.
TEST_F(CommandMenuTest, TheGirlsResultOfOneSpendsAsAnItemUse) {
    UseRecord(BoardRecord().Human(kKeyboard, 0).Computer());
    GameWork::PlayerParam& pp = record->State().players[0].m_param;
    pp.magic[0] = 3;
    pp.n_magic = 1;
    MenuWork::Get().helpMode = MenuWork::kHelpMagicList;
    auto girls = Watch(Steps::checkGirls, [](int*) { return Ends([] { Game::GirlsResult = 1; }); });
    keyboard.choices = {{0}};
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, 0);
    // Type 0 starts with (2, 2); an item use takes the two item points (and, with no magic held,
    // the magic list is closed).
    EXPECT_EQ(menu->Points().item, 0);
    EXPECT_EQ(Game::ItemUsedThisTurn, 1);
}

// A computer player's thinking chooses Move, and its key wait walks there by virtual presses.
TEST_F(CommandMenuTest, AComputerPlayerChoosesMoveByVirtualPresses) {
    UseRecord(BoardRecord().Computer().Human(kKeyboard));
    int thoughts = 0, walks = 0;
    const auto thinking = Steps::cpuThinking1.Get();
    auto think = Watch(Steps::cpuThinking1, [&] {
        ++thoughts;
        return thinking();
    });
    auto walk = Watch(Steps::plMove, [&](int) {
        ++walks;
        return Ends();
    });
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(thoughts, 1);
    EXPECT_GE(virtualDecides, 1);
}

// A player who owes a fight goes straight into the battle entry with what stands on its square,
// whatever the marking of the other players left in the target list; the square dispatch's entry
// fights that list.
TEST_F(CommandMenuTest, APlayerInBattleEntersTheBattleWithWhatStandsOnItsSquare) {
    UseRecord(BoardRecord().Computer().Computer());
    GameWork::GetPlayerParam(0).battle = 1;
    // Marking player 1 last found player 0 beside it.
    Game::TargetList.fighters = {0, -1, -1, -1, -1};
    Game::TargetList.count = 1;
    std::vector<int> kinds;
    std::vector<int> entry;
    auto in = Watch(Game::Makers::battleIn, [&, real = Game::Makers::battleIn.Get()](int kind) {
        kinds.push_back(kind);
        entry = Game::BattleEntry;
        return real(kind);
    });
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(kinds, std::vector<int>{1});
    EXPECT_EQ(entry, (std::vector<int>{0, 1}));
    EXPECT_EQ(Game::TargetList.count, 1);
    EXPECT_EQ(Game::TargetList.fighters[0], 1);
}

// The turn set-up through the loop: the records of every player, the figure change, the devil's
// gauge by the rule, and the hell entrance at story 10.
TEST_F(CommandMenuTest, TheTurnSetUpUpdatesTheRecordsAndEntersHell) {
    UseRecord(BoardRecord().Human(kKeyboard).Computer().Computer().Story(10));
    auto& players = record->State().players;
    GameWork::PlayerParam& devil = players[0].m_param;
    devil.p.type = 8;
    devil.flg = 0x4;
    devil.biri_cnt = 50;
    record->State().rules.m_TreasureHanded = GameWork::Pev::TreasureHanded(1);
    GameWork::PlayerParam& changing = players[1].m_param;
    changing.flg = 0x10000;
    changing.w_type = 5;
    GameWork::PlayerParam& down = players[2].m_param;
    down.flg = 0x300;
    down.p.status[0] = 3;
    std::vector<int> hell, events;
    auto hellIn = Watch(Steps::hellIn, [&](int player) {
        hell.push_back(player);
        return Ends();
    });
    auto event = Watch(Game::Makers::boardEvent, [&](int e) {
        events.push_back(e);
        return Ends();
    });
    auto scene =
        BoardScene::Steps({[&](BoardScene& s) { s.StartCo(Game::CoInitTurn::Create(&devil.p, &devil)); }});
    ASSERT_NE(Enter(scene), nullptr);
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 300, "the turn set-up");
    EXPECT_EQ(devil.biri_cnt, 56);
    EXPECT_EQ(devil.p.status[10], 5);
    EXPECT_EQ(changing.p.type, 5u);
    EXPECT_EQ(changing.flg, 0u);
    EXPECT_EQ(hell, std::vector<int>{2});
    EXPECT_EQ(events, std::vector<int>{9});
    EXPECT_EQ(down.flg, 0u);
    EXPECT_EQ(GameWork::World().turn.event, 1);
}

// Using an item from the real command menu by a person at the keyboard: the menu checks the item,
// asks, and starts the use, whose item pose and rule run (the rule is scripted here); the points are
// spent by the outcome.
class FieldItemTest : public CommandMenuTest {
protected:
    // The person chooses Use, the Potion in the first entry of the item list and yes, then Move;
    // the Potion's rule ends with outcome.
    void UsePotion(int outcome) {
        UseRecord(BoardRecord().Human(kKeyboard, 0).Computer());
        GameWork::PlayerParam& pp = record->State().players[0].m_param;
        pp.p.hp = 10;
        pp.p.max_hp = 50;
        pp.item = {};
        pp.item[0] = 1;
        pp.n_item = 1;
        pp.m_item = 8;
        std::vector<int> used;
        bool posing = false;
        Game::Maker<GameWork::UseSteps::CoPtr(int, int*)>::Scope effect(
            GameWork::UseSteps::effectItem, [&](int item, int*) {
                used.push_back(item);
                posing = QXFramework::Behaviour::DrawHook0.function != nullptr;
                return Ends([outcome] { GameWork::Item::GetInstance().resultWord = outcome; });
            });
        keyboard.choices = {{2}, {0}};
        keyboard.listKeys = {kDecide};
        keyboard.answers = {0};
        PlayTurn();
        EXPECT_EQ(Game::TurnOutcome, 0);
        EXPECT_EQ(used, std::vector<int>{1});
        EXPECT_TRUE(posing) << "the item pose is held while the item's rule runs";
        EXPECT_EQ(QXFramework::Behaviour::DrawHook0.function, nullptr) << "and taken down after it";
        EXPECT_GT(GameWork::CoUseItem::PoseFrames, 0);
        EXPECT_EQ(GameWork::Goods::GetInstance().GetUseState(), outcome);
    }
};

TEST_F(FieldItemTest, APersonsUsedPotionSpendsTheItemPoints) {
    UsePotion(1);
    // Type 0 starts with (2, 2); an item use takes the two item points (and, with no magic held,
    // the magic list is closed).
    EXPECT_EQ(menu->Points().item, 0);
    EXPECT_EQ(Game::ItemUsedThisTurn, 1);
}

// The same use with the Potion's own rule: it heals half the maximum, leaves the pocket, and the
// outcome (used) spends the item points.
TEST_F(FieldItemTest, APersonsPotionRunsItsRuleAndTheOutcomeSpendsThePoints) {
    UseRecord(BoardRecord().Human(kKeyboard, 0).Computer());
    GameWork::PlayerParam& pp = record->State().players[0].m_param;
    pp.p.hp = 10;
    pp.p.max_hp = 50;
    pp.item = {};
    pp.item[0] = 1;
    pp.n_item = 1;
    pp.m_item = 8;
    keyboard.choices = {{2}, {0}};
    keyboard.listKeys = {kDecide};
    keyboard.answers = {0};
    PlayTurn();
    EXPECT_EQ(Game::TurnOutcome, 0);
    EXPECT_EQ(pp.p.hp, std::min(pp.p.max_hp, 10 + pp.p.max_hp / 2));
    EXPECT_EQ(pp.n_item, 0u);
    EXPECT_EQ(GameWork::Item::GetResultWord(), 1);
    EXPECT_EQ(GameWork::Goods::GetInstance().GetUseState(), 1);
    EXPECT_EQ(menu->Points().item, 0);
    EXPECT_EQ(Game::ItemUsedThisTurn, 1);
}

TEST_F(FieldItemTest, APotionNotUsedSpendsNothing) {
    UsePotion(0);
    EXPECT_EQ(menu->Points(), (Game::UsePoints{2, 2}));
    EXPECT_EQ(Game::ItemUsedThisTurn, 0);
}

} // namespace CommandMenuTestLocal
