// The automatic key input of computer players and the key waits of the board's menus, run from a
// board scene in the board mode: what a computer player answers reaches the windows as presses on
// pad slot 5, fed once a pass by the scene's draw hook 1 (the board's per-frame update does it in
// the full game).
#include "game/BoardModeFixture.h"

#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/MoneyWindow.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "game/mode/BoardGameLink.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "net/SyncGamepad.h"
#include "support/ScopedValue.h"

#include <string>
#include <vector>

namespace KeyWaitTestLocal {

using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

// The values are separate bits, so pad words can be ORed together and masked: kDown | kDecide is
// 0x12.
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLowerPlace = 0x8, kDecide = 0x10, kCancel = 0x20;
constexpr int kListSlot = 2;
constexpr int kMoneySlot = 4;

// What pad slot 5 showed after each update of the queue (the update's number and the button), and
// every word that reached the players' own slots 0-4 meanwhile.
struct PadLog {
    // Keeping the update's number beside the button lets a test check both the order of the
    // presses and the distance between them.
    std::vector<std::pair<int, std::uint32_t>> presses;
    // Collected with OR, so a single stray press at any update still shows at the end of the run.
    std::uint32_t otherSlots = 0;
    // Tests set this back to 0 at the moment they queue something; the update that follows then
    // counts as number 1.
    int updates = 0;

    // Drops the update numbers, for tests that compare just the order of the buttons.
    std::vector<std::uint32_t> Buttons() const {
        std::vector<std::uint32_t> buttons;
        for (const auto& press : presses)
            buttons.push_back(press.second);
        return buttons;
    }
};

// The scene feeds the automatic key queue from its draw hook 1, once a pass, and logs the pads.
void FeedQueueFromHook1(BoardScene& scene, const std::shared_ptr<PadLog>& log) {
    // shared_from_this requires that a shared_ptr already owns the scene, which holds here because
    // the hook is set from inside a running step.
    auto self = scene.shared_from_this();
    scene.SetDrawHooks(
        nullptr,
        [log](Behaviour::Ptr) {
            // The queue is updated before the slot is read, so a press is logged under the number
            // of the update that made it. Reading first would shift the logged numbers by one.
            Game::CpuKeyUpdate();
            ++log->updates;
            Gamepad& pad = GamepadInstance();
            // The trigger word counts a button when it goes down, so a button that stays held is
            // logged once. A word with several bits set is still one entry.
            if (const std::uint32_t pressed = pad.Slot(5).trigger)
                log->presses.emplace_back(log->updates, pressed);
            // Slot 5 is left out here, since it belongs to the automatic input. A human's own
            // input on slot 4 does land in otherSlots, so tests with a human mask it out or skip
            // this check.
            for (int slot = 0; slot < 5; ++slot) {
                const Gamepad::Words& words = pad.Slot(slot);
                log->otherSlots |= words.hold | words.trigger | words.repeat;
            }
        },
        self);
}

// The message speed of the options for one test.
class MessageSpeed {
public:
    // The old speed is saved in the initializer list, before the body overwrites it. Build this
    // after UseRecord, which sets the speed itself.
    explicit MessageSpeed(GameWork::Est::Speed speed) : m_saved(GameWork::EstInstance().m_msgSpeed) {
        GameWork::EstInstance().m_msgSpeed = speed;
    }
    // Runs also when an ASSERT returns from the test early, so the speed does not leak into the
    // next test.
    ~MessageSpeed() { GameWork::EstInstance().m_msgSpeed = m_saved; }
    // A copy would restore the speed a second time, at the end of its own life, so copying is
    // ruled out.
    MessageSpeed(const MessageSpeed&) = delete;
    MessageSpeed& operator=(const MessageSpeed&) = delete;

private:
    GameWork::Est::Speed m_saved;
};

// A menu of rows entries in the list slot, opened: a SelectWindow, or a VariousWindow with a cursor
// bar over its rows.
void OpenMenu(BoardScene& scene, bool select, int rows, int visibleRows = 0) {
    // Both branches fill the window first and enable it last, so it opens with its rows in place.
    // visibleRows matters for the SelectWindow alone: with 10 rows and 4 visible the list scrolls.
    // The rows of the VariousWindow stand 24 apart, so row 3 is at y = 72.
    if (select) {
        scene.WindowCreateSelect(kListSlot, 120, 120, 360, 240, true);
        for (int i = 0; i < rows; ++i)
            Behaviour::GetSelectWindow(kListSlot)->AddItem("Row " + std::to_string(i), {}, 0);
        scene.WindowEnable(kListSlot, 1, visibleRows);
    } else {
        scene.WindowCreate(kListSlot, 120, 120, 360, 240, 0);
        for (int i = 0; i < rows; ++i)
            Behaviour::GetVariousWindow(kListSlot)->AddItemString("Row " + std::to_string(i), {0, 24 * i}, {},
                                                                  {0, 0}, 0, 0);
        scene.WindowEnable(kListSlot, 1);
    }
}

// A money window in slot 4 with the amount shown, opened.
void OpenMoneyWindow(BoardScene& scene) {
    scene.WindowMoneyCreate(kMoneySlot, "%d G", 200, 200, 360, 72);
    scene.WindowMoneyEnable(kMoneySlot, 0);
}

// Runs board scenes on top of the board mode fixture. The queue, the presets, the pending marks
// and the windows are global, so they outlive a scene, and whatever one test leaves there would
// act in the next one; TearDown therefore resets them.
class KeyWaitTest : public BoardModeTest {
protected:
    // The base class takes its part down first; the windows and the global input state are cleared
    // after that. A preset of -1 means that no row or amount is chosen.
    void TearDown() override {
        BoardModeTest::TearDown();
        QXFramework::Main::ClearWindows();
        Game::ClearComKeyQueue();
        Game::AutoChoice = Game::AutoMoney = -1;
        Game::AutoChoicePending = Game::AutoMoneyPending = 0;
    }
    // Runs the steps as a board scene that feeds the queue from its hook 1, until the last step has
    // run and what it started has ended.
    std::shared_ptr<PadLog> Run(std::vector<BoardScene::Step> steps, int budget = 600) {
        // The log is shared with the draw hook, which keeps running after this method returns. A
        // caller can therefore run more frames and still see late presses in the same log.
        auto log = std::make_shared<PadLog>();
        // Going in front of the caller's steps, this one has the hook in place before any of them
        // can queue a press. It also shifts the caller's steps by one in the scene's step count.
        steps.insert(steps.begin(), [log](BoardScene& scene) { FeedQueueFromHook1(scene, log); });
        auto scene = BoardScene::Steps(std::move(steps));
        // If the scene could not be entered, the caller gets an empty log and its comparisons run
        // against that.
        if (!Enter(scene)) return log;
        // The steps run inside this call, which is why callers can let them capture locals by
        // reference. A scene counts as finished when the last step's own wait has ended too, not
        // when the step has merely been called.
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget, "the scene's steps");
        return log;
    }
    // The record as the game state, with the fastest message speed (the options are part of it).
    void UseRecord(const BoardRecord& board) {
        // The record goes in first. Setting the speed before it would let the record's own options
        // replace the value.
        BoardModeTest::UseRecord(board);
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
    }

private:
    // The automatic steps' intervals as the program starts with them (a loaded game sets them from its
    // message speed).
    TestSupport::ScopedValue<std::int32_t> m_cursorInterval{Game::AutoCursorInterval, 18};
    TestSupport::ScopedValue<std::int32_t> m_moneyInterval{Game::AutoMoneyInterval, 18};
};

// The computer player is given a row before the wait starts; the wait then queues up or down
// presses until the cursor is there, and a decide at the end. The expected list holds one press
// per row of distance plus the decide: from row 4 to row 1 that is three ups and a decide, and
// from row 2 to row 2 the decide alone.
TEST_F(KeyWaitTest, AComputerPlayerWalksAListToItsPresetRowAndDecidesThroughPadSlot5) {
    struct Case {
        const char* name;
        bool select;
        int start;
        int choice;
        std::vector<std::uint32_t> presses;
        std::int32_t sceneSpeed = 1; // when the wait is made
    };
    // Both kinds of window are walked in both directions, because the wait has to find the cursor
    // in either of them. The last case differs in the scene speed and so in the time between
    // presses, not in the presses themselves.
    const std::vector<Case> cases{
        {"select window, down to row 3", true, 0, 3, {kDown, kDown, kDown, kDecide}},
        {"select window, up to row 1", true, 4, 1, {kUp, kUp, kUp, kDecide}},
        {"select window, already there", true, 2, 2, {kDecide}},
        {"list window, down to row 2", false, 0, 2, {kDown, kDown, kDecide}},
        {"list window, up to row 0", false, 3, 0, {kUp, kUp, kUp, kDecide}},
        {"select window at scene speed 0x101", true, 0, 2, {kDown, kDown, kDecide}, 0x101},
    };
    for (const Case& c : cases) {
        // Player 0 is a human on pad slot 4 and player 1 the computer whose turn it is, so a press
        // sent to the wrong player's pad would show up in otherSlots.
        UseRecord(BoardRecord().Human(4).Computer().CurrentPlayer(1));
        // The cursor -7 is no case's row, so a result that the wait failed to write cannot pass
        // the checks below.
        Game::KeyWaitResult = {1, -7, 5};
        auto log = Run({
            [&](BoardScene& scene) {
                // The result 1 says that player 1 is played by the computer. This has to be
                // settled before the wait starts, as the wait presses keys by itself for a
                // computer player.
                EXPECT_EQ(Game::UpdateCpuInputFlag(1), 1);
                OpenMenu(scene, c.select, 6);
            },
            [&](BoardScene& scene) {
                // Prepares the wait on the list's slot and hands the slot back; CommandKeyWait
                // then starts it. The menu was opened in the step before.
                EXPECT_EQ(scene.SelWinAlloc(kListSlot, 1, 1, 10, 6, 0, 0), kListSlot);
                // The preset row has to be there before CommandKeyWait, which starts the walk
                // towards it.
                scene.SetCpuChoice(c.choice);
                // The scene speed is changed around the creation of the wait alone and put back at
                // once. If the 0x101 case still walks at the long interval, the wait has fixed its
                // interval when it was made and does not look at the speed again.
                const std::int32_t sceneSpeed = Game::SceneSpeed;
                Game::SceneSpeed = c.sceneSpeed;
                scene.CommandKeyWait(kListSlot, c.start);
                Game::SceneSpeed = sceneSpeed;
            },
        });
        const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
        EXPECT_EQ(result.code, Game::KeyWaitCode::kDecided) << c.name;
        EXPECT_EQ(result.cursor, c.choice) << c.name;
        EXPECT_EQ(result.freshCancel, 0) << c.name;
        EXPECT_EQ(Game::AutoChoicePending, 0) << c.name;
        // The preset is used up by the wait. Left in place, it would steer the next list as well.
        EXPECT_EQ(Game::AutoChoice, -1) << c.name;
        EXPECT_EQ(Game::GameBehaviour::GetSelCursor(kListSlot), c.choice) << c.name;
        // A few more passes: the wait left nothing behind to press.
        for (int i = 0; i < 60; ++i)
            GameHarness::Frame();
        // The 60 extra frames are longer than the longest step of 19 updates, so a surplus press
        // would have reached the log by now.
        EXPECT_EQ(log->Buttons(), c.presses) << c.name;
        EXPECT_TRUE(Game::AutoKeyQueue().empty()) << c.name;
        EXPECT_EQ(log->otherSlots, 0u) << c.name << ": only pad slot 5 is pressed";
        // The cursor moves one row per automatic step: the interval of 18 frames (half of it unless the
        // scene runs at 0x101) and the press.
        const int step = (c.sceneSpeed == 0x101 ? 18 : 9) + 1;
        // Compares the gaps between cursor moves and leaves out the last gap, the one before the
        // decide. With down, down, down, decide the gaps 0-1 and 1-2 are checked, each 10 updates,
        // or 19 at scene speed 0x101. Writing i + 1 < size() instead of subtracting from the
        // unsigned size keeps an empty log from wrapping around.
        for (std::size_t i = 1; i + 1 < log->presses.size(); ++i)
            EXPECT_EQ(log->presses[i].first - log->presses[i - 1].first, step) << c.name;
        // The board is left before the windows are cleared, so no scene is still waiting on a
        // window when it goes.
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

// Feeds one press into the keyboard slot and looks at how the wait reacts. The pad words are
// written directly, so a case can give a repeat without a new press, which is what a held key
// produces. The same button can end one kind of list and be ignored by another, depending on the
// flags and on how the wait was prepared.
TEST_F(KeyWaitTest, ExtraButtonsEndAWaitByItsFlagsWithTheirCodesAndSounds) {
    struct Case {
        const char* name;
        bool select;
        int flags;
        std::uint32_t repeat;    // the key-repeat word of the press
        std::uint32_t trigger;   // its newly-pressed word
        std::int32_t code;       // -1: the wait goes on
        bool sound;              // effect 56
        bool switchList = false; // prepared with SelWinAllocSwitch
    };
    // Also written into the result before the scene starts, so a code that is still -1 afterwards
    // means that the wait has not answered.
    constexpr std::int32_t kGoesOn = -1;
    // Cases with the trigger word at 0 stand for a held key that repeats. They separate flags that
    // want a new press (list 0x800 ignores a repeated 0x80) from flags that accept a repeat (list
    // 0x40 ends on a repeated 0x40). The code does not always match the button's bit: under flags
    // 0x1C the button 0x400 gives kButton100.
    const std::vector<Case> cases{
        {"select 0x100: 0x8000", true, 0x100, 0x8000, 0x8000, Game::KeyWaitCode::kButton8000, true},
        {"select 0x100: 0x40", true, 0x100, 0x40, 0x40, Game::KeyWaitCode::kButton40, true},
        {"select 0x200: 0x40, silently", true, 0x200, 0x40, 0x40, Game::KeyWaitCode::kButton40, false},
        {"select 0x400: 0x80, silently", true, 0x400, 0x80, 0x80, Game::KeyWaitCode::kButton80, false},
        {"select 0x200: 0x80 is not its button", true, 0x200, 0x80, 0x80, kGoesOn, false},
        {"select 0x1c: 0x400", true, 0x1C, 0x400, 0x400, Game::KeyWaitCode::kButton100, true},
        {"select 0x1c: 0x200", true, 0x1C, 0x200, 0x200, Game::KeyWaitCode::kButton200, true},
        {"select 0x20: side 0x4", true, 0x20, 0x4, 0x4, Game::KeyWaitCode::kSide4, true},
        {"select without flags: 0x8000", true, 0, 0x8000, 0x8000, kGoesOn, false},
        {"list 0x800: 0x80 newly pressed", false, 0x800, 0x80, 0x80, Game::KeyWaitCode::kButton80, false},
        {"list 0x800: 0x80 only repeated", false, 0x800, 0x80, 0, kGoesOn, false},
        {"list 0x1000: 0x8000 newly pressed", false, 0x1000, 0x8000, 0x8000, Game::KeyWaitCode::kButton8000,
         false},
        {"list 0x40: 0x40 repeated", false, 0x40, 0x40, 0, Game::KeyWaitCode::kButton40, false},
        {"list 0x20: side 0x8 repeated", false, 0x20, 0x8, 0, Game::KeyWaitCode::kSide8, false},
        {"list: cancel keeps the window's cursor", false, 0, kCancel, kCancel, Game::KeyWaitCode::kCancelled,
         false},
        {"plain list: 0x80 is not its button", false, 0, 0x80, 0x80, kGoesOn, false},
        {"switch list: 0x80 newly pressed", false, 0, 0x80, 0x80, Game::KeyWaitCode::kButton80, false, true},
        {"switch list: 0x80 only repeated", false, 0, 0x80, 0, kGoesOn, false, true},
        {"switch list: no page buttons without flag 4", false, 0, 0x100, 0x100, kGoesOn, false, true},
        {"switch list flag 4: 0x100", false, 4, 0x100, 0x100, Game::KeyWaitCode::kButton100, true, true},
        {"switch list flag 4: 0x200 repeated", false, 4, 0x200, 0, Game::KeyWaitCode::kButton200, true, true},
    };
    // The start frame of the newest effect 56 (0: none).
    const auto latest56 = [] {
        // Start frames are taken plus one, so an effect that began in frame 0 can still be told
        // from no effect at all.
        std::uint64_t latest = 0;
        for (const auto& [voice, se] : QXFramework::SoundPlayerInstance().PlayingSEs())
            if (se.number == 56) latest = std::max(latest, se.startFrame + 1);
        return latest;
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(4));
        // With -7 as the cursor, the row 2 expected below has to come from the wait itself.
        Game::KeyWaitResult = {0, -7, kGoesOn};
        auto scene = BoardScene::Steps({
            [&c](BoardScene& s) {
                // Chooses the acting player's pad for the menus; the player here is a human on
                // slot 4, the slot that the test writes to.
                Game::SelectActingPad();
                OpenMenu(s, c.select, 5);
            },
            [&c](BoardScene& s) {
                // The two calls prepare different waits on the same kind of window. The switch
                // form takes one argument less and answers to 0x80 without a flag, which the plain
                // form does not.
                if (c.switchList)
                    s.SelWinAllocSwitch(kListSlot, 1, 1, 10, 5, c.flags);
                else
                    s.SelWinAlloc(kListSlot, 1, 1, 10, 5, c.flags, 0);
                s.CommandKeyWait(kListSlot, 2);
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        // The scene's resume point counts the steps already started, so 2 means that the key wait
        // is running. The scene is not finished while that wait goes on.
        ASSERT_TRUE(
            TestSupport::FrameWatchdog().RunUntil([&] { return scene->Resume() == 2; }, 200, "the menu"));
        for (int i = 0; i < 10; ++i)
            GameHarness::Frame();
        // Taken just before the press, so an effect 56 that is still playing from earlier is not
        // mistaken for the sound of this press.
        const std::uint64_t before = latest56();
        int frame = 0;
        // Runs before every frame and clears the slot first, so the press lasts exactly one frame
        // and nothing else is in the words. The lambda refers to a local counter, so the hook has
        // to be removed before this pass of the loop ends.
        GameHarness::beforeFrame = [&c, &frame] {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            words = Gamepad::Words{};
            if (frame++ > 0) return;
            words.hold = words.repeat = c.repeat;
            words.trigger = c.trigger;
        };
        GameHarness::Frame();
        // A later start frame than before means that the press itself started the effect. The
        // second frame then gives the scene time to take the wait's end and finish.
        const bool sounded = latest56() > before;
        GameHarness::Frame();
        GameHarness::beforeFrame = nullptr;
        EXPECT_EQ(scene->Finished(), c.code != kGoesOn) << c.name;
        EXPECT_EQ(Game::GetKeyWaitResult().code, c.code) << c.name;
        // A wait that goes on has not written its cursor, so the row is compared for ended waits
        // alone.
        if (c.code != kGoesOn) {
            EXPECT_EQ(Game::GetKeyWaitResult().cursor, 2) << c.name;
        }
        EXPECT_EQ(sounded, c.sound) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

TEST_F(KeyWaitTest, APendingDecideThatGetsNoAnswerIsQueuedAgainEvery45Frames) {
    // The menu is out of focus when the decide arrives: the press is lost, and the wait presses again.
    UseRecord(BoardRecord().Human(4).Computer().CurrentPlayer(1));
    // The scene is built by hand instead of through Run, because the test has to change the focus
    // while the wait is still running.
    auto log = std::make_shared<PadLog>();
    auto scene = BoardScene::Steps({
        [log](BoardScene& s) { FeedQueueFromHook1(s, log); },
        [](BoardScene& s) {
            Game::UpdateCpuInputFlag(1);
            OpenMenu(s, true, 4);
        },
        [log](BoardScene& s) {
            s.SelWinAlloc(kListSlot, 1, 1, 10, 4, 0, 0);
            s.SetCpuChoice(1);
            s.CommandKeyWait(kListSlot, 1);
            // The focus is taken away after the wait has started, so the wait exists but its
            // window does not take the decide. The update count restarts in the same step and so
            // measures from the wait's start.
            s.SetFocus(-1);
            log->updates = 0;
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    TestSupport::FrameWatchdog watchdog;
    ASSERT_TRUE(watchdog.RunUntil([&] { return log->presses.size() == 1; }, 100, "the first decide"));
    // Five frames are enough to show that the first decide changed nothing: the wait is still open
    // and its answer still pending.
    for (int i = 0; i < 5; ++i)
        GameHarness::Frame();
    EXPECT_FALSE(scene->Finished());
    EXPECT_EQ(Game::AutoChoicePending, 1);
    // With the focus back, the repeated decide finds its window. The test sends no press of its
    // own.
    scene->SetFocus(kListSlot);
    ASSERT_TRUE(watchdog.RunUntil([&] { return scene->Finished(); }, 100, "the second decide"));
    ASSERT_EQ(log->Buttons(), (std::vector<std::uint32_t>{kDecide, kDecide}));
    // The first decide, queued in the wait's first step, waits its 10 updates; the second is queued
    // 45 frames after the first and pressed at the next update.
    EXPECT_EQ(log->presses[0].first, 11);
    // Both times follow from queueing after update 1: 1 + 10 = 11 for the first press, and 1 + 45
    // = 46 for the second one's queueing, which is pressed one update later, at 47. The 45 frames
    // run from the first queueing, not from the first press.
    EXPECT_EQ(log->presses[1].first, 47);
    EXPECT_EQ(Game::GetKeyWaitResult().code, Game::KeyWaitCode::kDecided);
    EXPECT_EQ(Game::GetKeyWaitResult().cursor, 1);
}

// The wanted amount is reached by changing one decimal place at a time and then moving to the next
// lower one. From 52000 to 3500, five downs turn the 5 into 0, one up makes the 2 a 3, five ups
// set the hundreds, two moves pass the zeros, and a decide ends it. When the amount cannot be
// accepted, a cancel press keeps the wait from staying open for good.
TEST_F(KeyWaitTest, AComputerPlayerEntersItsAmountDigitByDigit) {
    struct Case {
        const char* name;
        int maximum;
        int start;
        int wanted;
        std::int32_t code;
        std::int32_t amount;
        std::vector<std::uint32_t> presses;
    };
    // Code 0 stands for an entered amount and 1 for a cancelled one, which reports the amount 0.
    // In the third case 20 is turned down to 0 and decided, the window refuses it, and the cancel
    // follows; in the last one 2000 is over the maximum of 999, so no digit is touched.
    const std::vector<Case> cases{
        {"from 0: up to the top place, then place by place",
         9999,
         0,
         3500,
         0,
         3500,
         {kUp, kUp, kUp, kLowerPlace, kUp, kUp, kUp, kUp, kUp, kLowerPlace, kLowerPlace, kDecide}},
        {"a higher place is turned down to 0 first",
         99999,
         52000,
         3500,
         0,
         3500,
         {kDown, kDown, kDown, kDown, kDown, kLowerPlace, kUp, kLowerPlace, kUp, kUp, kUp, kUp, kUp,
          kLowerPlace, kLowerPlace, kDecide}},
        {"an amount the window refuses is cancelled after the decide",
         9999,
         20,
         0,
         1,
         0,
         {kDown, kDown, kLowerPlace, kDecide, kCancel}},
        {"an amount above the maximum is cancelled", 999, 0, 2000, 1, 0, {kCancel}},
    };
    for (const Case& c : cases) {
        // Each capture has to be closed by GetCapturedStderr before the next one starts, as
        // googletest allows one stderr capture at a time. Here that happens once in every pass of
        // the loop.
        testing::internal::CaptureStderr();
        UseRecord(BoardRecord().Human(4).Computer().CurrentPlayer(1));
        // No case expects -5, so an untouched result fails both checks.
        Game::MoneyKeyWaitResult = {-5, -5};
        // MoneyKeyWait gets a bare pointer to this number, and the wait goes on after the step has
        // returned. The shared_ptr, held here and by the step, keeps the number alive meanwhile.
        auto amount = std::make_shared<int>(c.start);
        auto log = Run({
            [&](BoardScene& scene) {
                Game::UpdateCpuInputFlag(1);
                OpenMoneyWindow(scene);
            },
            [&, amount](BoardScene& scene) {
                EXPECT_EQ(scene.MoneyWinAlloc(c.maximum), kMoneySlot);
                // The wanted amount is set before the wait starts, like the preset row of a list.
                Game::SetCpuMoney(c.wanted);
                EXPECT_TRUE(scene.MoneyKeyWait(kMoneySlot, amount.get()));
            },
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        const Game::MoneyKeyWaitRecord result = Game::GetMoneyKeyWaitResult();
        EXPECT_EQ(result.code, c.code) << c.name;
        EXPECT_EQ(result.amount, c.amount) << c.name;
        EXPECT_EQ(Game::AutoMoneyPending, 0) << c.name;
        EXPECT_EQ(log->Buttons(), c.presses) << c.name;
        EXPECT_EQ(log->otherSlots, 0u) << c.name;
        // The two cancelled cases also have to leave a message on stderr that names the wait.
        if (c.code == 1) {
            EXPECT_NE(errors.find("CoCommandKeyWait3"), std::string::npos) << c.name << ": reported";
        }
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

TEST_F(KeyWaitTest, AHumansDecideRemovesTheDecidePressTheTypingQueued) {
    // A player who acts automatically with a hand on the keyboard: the typing queues its own decide
    // at each key wait, and the player presses decide first.
    BoardRecord board = BoardRecord().Human(4);
    // This status makes the message typing press its own keys for the player, while the player
    // still counts as a human for the menus.
    board.Player(0).status[28] = 1;
    UseRecord(board);
    auto log = std::make_shared<PadLog>();
    auto scene = BoardScene::Steps({
        [log](BoardScene& s) { FeedQueueFromHook1(s, log); },
        [](BoardScene& s) {
            // The result 0 shows that the player is not taken for a computer, so the decide found
            // in the queue below comes from the typing and not from a computer's key wait.
            EXPECT_EQ(Game::UpdateCpuInputFlag(0), 0);
            Game::SelectActingPad();
            // The \k stops the text after the first page, and the message has a second key wait at
            // its end. The test passes the first by hand and leaves the second to the automatic
            // press.
            s.Message("First page.\\kSecond page.");
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    // Gives null while there is no message window in slot 0, so the condition below is simply
    // false then and can be polled from the first frame on.
    const auto text = [] {
        auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        return window ? window->GetTextObject() : nullptr;
    };
    const auto atKeyWait = [&text] { return text() && text()->NextIsKeyWait(); };
    TestSupport::FrameWatchdog watchdog;
    ASSERT_TRUE(watchdog.RunUntil(atKeyWait, 300, "the first key wait"));
    // The typing queues its decide once it stands at the key wait, so one more frame is run before
    // the queue is looked at.
    GameHarness::Frame();
    ASSERT_EQ(Game::AutoKeyQueue().size(), 1u) << "the typing's own decide";
    EXPECT_EQ(Game::AutoKeyQueue()[0].button, static_cast<std::int32_t>(kDecide));

    // The player's decide on the keyboard passes the wait and takes the queued press away.
    Hold({{4, kDecide}});
    GameHarness::Frame();
    // Ends the player's press after one frame. Held any longer, it could reach the closing key
    // wait as well.
    GameHarness::beforeFrame = nullptr;
    EXPECT_FALSE(atKeyWait()) << "the player's decide passed the key wait";
    EXPECT_TRUE(Game::AutoKeyQueue().empty());

    // At the closing key wait only its own press waits: the full interval of 30 updates.
    ASSERT_TRUE(watchdog.RunUntil(atKeyWait, 300, "the closing key wait"));
    // Exactly one entry: the press that the player made needless is gone, and the closing wait has
    // added its own.
    ASSERT_EQ(Game::AutoKeyQueue().size(), 1u);
    const int reached = log->updates;
    ASSERT_TRUE(watchdog.RunUntil([&] { return scene->Finished(); }, 300, "the message to end"));
    ASSERT_EQ(log->Buttons(), std::vector<std::uint32_t>{kDecide})
        << "one automatic press, at the closing wait";
    // The press is already in the queue when the count is read, so one of its 30 updates may have
    // passed, which leaves at least 29. A press left over from the first wait would come sooner.
    EXPECT_GE(log->presses[0].first - reached, 29);
    // The player's own decide went through slot 4 and is therefore in the word; apart from it
    // nothing may be there.
    EXPECT_EQ(log->otherSlots & ~kDecide, 0u);
}

TEST_F(KeyWaitTest, AHumanActingPlayerGetsNoAutomaticPress) {
    UseRecord(BoardRecord().Human(4).Computer());
    auto log = std::make_shared<PadLog>();
    auto scene = BoardScene::Steps({
        [log](BoardScene& s) { FeedQueueFromHook1(s, log); },
        [](BoardScene& s) {
            // For a human the call returns 0 and the global flag is 0 too. The key waits below
            // depend on that to leave the queue alone.
            EXPECT_EQ(Game::UpdateCpuInputFlag(0), 0);
            EXPECT_EQ(Game::AutoInputFlag, 0);
            Game::SelectActingPad();
            OpenMenu(s, true, 4);
        },
        [](BoardScene& s) {
            s.SelWinAlloc(kListSlot, 1, 1, 10, 4, 0, 0);
            // A choice left preset for a computer player does not move a human's menu.
            s.SetCpuChoice(2);
            s.CommandKeyWait(kListSlot, 0);
        },
        [](BoardScene& s) { s.Message("Any key.\\kDone."); },
    });
    ASSERT_NE(Enter(scene), nullptr);
    // With no input at all, 120 frames would be ample for an automatic walk of two rows and its
    // decide.
    for (int i = 0; i < 120; ++i)
        GameHarness::Frame();
    EXPECT_TRUE(Game::AutoKeyQueue().empty());
    EXPECT_TRUE(log->presses.empty());
    EXPECT_EQ(Game::GameBehaviour::GetSelCursor(kListSlot), 0);
    // The wait has to be on top of the scene's coroutines, which shows that the menu is really
    // waiting and not merely that nothing was logged.
    ASSERT_TRUE(std::dynamic_pointer_cast<Game::CoCommandKeyWait>(scene->GetCoroutines().Top()))
        << "the menu waits for the player";

    // The player answers on the keyboard: down twice, then decide.
    int frame = 0;
    // Presses down in frames 0 and 3 and decide in frame 6, with empty frames between them so that
    // each counts as a new press. From row 0 this gives the cursor 2.
    GameHarness::beforeFrame = [&frame] {
        Gamepad::Words& words = GamepadInstance().Slot(4);
        const std::uint32_t button = frame == 0 || frame == 3 ? kDown : frame == 6 ? kDecide : 0;
        words.hold = words.trigger = words.repeat = button;
        ++frame;
    };
    TestSupport::FrameWatchdog watchdog;
    // The fourth step starts the message and can run only after the menu's wait has ended, so 4
    // means that the answer was taken.
    ASSERT_TRUE(watchdog.RunUntil([&] { return scene->Resume() == 4; }, 120, "the player's answer"));
    GameHarness::beforeFrame = nullptr;
    EXPECT_EQ(Game::GetKeyWaitResult().code, Game::KeyWaitCode::kDecided);
    EXPECT_EQ(Game::GetKeyWaitResult().cursor, 2);

    // The message's key waits queue nothing for a human either.
    for (int i = 0; i < 150; ++i)
        GameHarness::Frame();
    // The 150 frames are far more than the 30 updates after which an automatic decide would come
    // at this message speed.
    EXPECT_FALSE(scene->Finished()) << "the message waits for the player's key";
    EXPECT_TRUE(Game::AutoKeyQueue().empty());
    EXPECT_TRUE(log->presses.empty());
}

TEST_F(KeyWaitTest, ABoardLeftAtAHumansKeyWaitLeavesTheNextGamesComputerItsPress) {
    // The first game is left while a human's message waits for its key; in the next one a computer
    // player's message still gets its automatic decide at its key wait.
    const auto text = [] {
        auto window = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        return window ? window->GetTextObject() : nullptr;
    };
    const auto atKeyWait = [&text] { return text() && text()->NextIsKeyWait(); };
    TestSupport::FrameWatchdog watchdog;
    // The order matters: the human's game comes first and is left in the middle of its key wait,
    // and the computer's game then runs on whatever global state that left behind.
    for (const bool computer : {false, true}) {
        UseRecord(computer ? BoardRecord().Computer() : BoardRecord().Human(4));
        auto log = std::make_shared<PadLog>();
        auto scene = BoardScene::Steps({
            [log](BoardScene& s) { FeedQueueFromHook1(s, log); },
            [](BoardScene& s) {
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                s.Message("Any key.\\kDone.");
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        ASSERT_TRUE(watchdog.RunUntil(atKeyWait, 300, "the key wait"));
        // The press is queued after the key wait is reached, so the queue is read one frame later.
        GameHarness::Frame();
        if (computer) {
            ASSERT_EQ(Game::AutoKeyQueue().size(), 1u) << "the computer's decide";
            ASSERT_TRUE(watchdog.RunUntil([&] { return scene->Finished(); }, 300, "the message to end"));
        } else {
            EXPECT_TRUE(Game::AutoKeyQueue().empty()) << "a human gets no press";
        }
        // For the human this happens while the message still waits for its key, which is the
        // situation under test; the computer's message has ended by then.
        LeaveBoard();
    }
}

TEST_F(KeyWaitTest, ABoardLeftBeforeAComputersListAnswerLeavesTheNextGamesPersonTheirList) {
    // The first game is left while a computer's list answer is pending; in the next one a person's
    // decide on a list is answered at once, not in the next frame a computer's step would have
    // taken.
    struct Case {
        const char* name;
        int choice;     // the computer's row; the list starts on row 0
        bool loseFocus; // the list loses its focus, so that the computer's decide goes unanswered
    };
    // Both cases stop the first game with an answer pending. Five rows need at least 40 updates
    // between the first and the last down, so after 30 frames the walk is not over. In the other
    // case the cursor already stands on its row and the decide is lost; the next one would come 45
    // frames after it was queued, again later than the 30 frames.
    const std::vector<Case> cases{
        {"walking towards its row", 5, false},
        {"its decide queued and lost", 0, true},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Human(4).Computer().CurrentPlayer(1));
        auto log = std::make_shared<PadLog>();
        auto walking = BoardScene::Steps({
            [log](BoardScene& s) { FeedQueueFromHook1(s, log); },
            [](BoardScene& s) {
                Game::UpdateCpuInputFlag(1);
                OpenMenu(s, true, 6);
            },
            [&c](BoardScene& s) {
                s.SelWinAlloc(kListSlot, 1, 1, 10, 6, 0, 0);
                s.SetCpuChoice(c.choice);
                s.CommandKeyWait(kListSlot, 0);
                if (c.loseFocus) s.SetFocus(-1);
            },
        });
        ASSERT_NE(Enter(walking), nullptr) << c.name;
        for (int i = 0; i < 30; ++i)
            GameHarness::Frame();
        ASSERT_FALSE(walking->Finished()) << c.name;
        // Checks that the first game really is left in the state the test is about. Without a
        // pending answer the second half would prove nothing.
        ASSERT_EQ(Game::AutoChoicePending, 1) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();

        // The second record has no computer at all, and its scene does not feed the queue, so an
        // automatic press queued by mistake would stay there for the check at the end.
        UseRecord(BoardRecord().Human(4));
        auto scene = BoardScene::Steps({
            [](BoardScene& s) {
                Game::UpdateCpuInputFlag(0);
                Game::SelectActingPad();
                OpenMenu(s, true, 6);
            },
            [](BoardScene& s) {
                s.SelWinAlloc(kListSlot, 1, 1, 10, 6, 0, 0);
                s.CommandKeyWait(kListSlot, 0);
            },
        });
        ASSERT_NE(Enter(scene), nullptr) << c.name;
        TestSupport::FrameWatchdog watchdog;
        ASSERT_TRUE(watchdog.RunUntil([&] { return scene->Resume() == 2; }, 200, "the menu")) << c.name;
        // Down, down and decide, one press every third frame; the answer comes within two frames of
        // the decide.
        int frame = 0;
        GameHarness::beforeFrame = [&frame] {
            Gamepad::Words& words = GamepadInstance().Slot(4);
            const std::uint32_t button = frame == 0 || frame == 3 ? kDown : frame == 6 ? kDecide : 0;
            words.hold = words.trigger = words.repeat = button;
            ++frame;
        };
        // Nine frames cover the decide in frame 6 and the two after it, 7 and 8. A wait that still
        // followed the computer's timing would not be done by then.
        for (int i = 0; i < 9 && !scene->Finished(); ++i)
            GameHarness::Frame();
        GameHarness::beforeFrame = nullptr;
        EXPECT_TRUE(scene->Finished()) << c.name << ": the person's decide is not answered";
        EXPECT_EQ(Game::GetKeyWaitResult().code, Game::KeyWaitCode::kDecided) << c.name;
        EXPECT_EQ(Game::GetKeyWaitResult().cursor, 2) << c.name;
        EXPECT_TRUE(Game::AutoKeyQueue().empty()) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

TEST_F(KeyWaitTest, ABoardLeftWhileTheLastPlayerDrivesTheSharedScreenLeavesTheNextSetupToItsHuman) {
    // The week's end hands the shared screens to the last player, a computer, and the game ends in
    // them; the next game's setup routes its screens to its human, who must read the keyboard.
    UseRecord(BoardRecord().Human(4).Computer());
    // Stands for the end of a game that leaves player 1, the computer, as the one who operates the
    // shared screens.
    auto scene = BoardScene::Steps({[](BoardScene&) { net::SyncGamepadInstance().SetOperatingPlayer(1); }});
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 100, "the step"));
    LeaveBoard();

    // The same record stays in use with player 0, the human, now the current player. Starting and
    // ending a shared input must route the screens to that player, whatever operating player the
    // last board left.
    GameWork::World().currentPlayer = 0;
    Game::BeginSharedInput();
    Game::EndSharedInput();
    EXPECT_EQ(Game::ActingPlayerOf(0), 0) << "the computer would still drive the screens";
    EXPECT_FALSE(Utility::Service<GameWork::IBoardInput>::Get().IsAutoInput())
        << "the human's screens would read only the computers' pad";
    // Takes the operating player back to none, because this object is global and later tests use
    // it too.
    net::SyncGamepadInstance().SetOperatingPlayer(-1);
}

// Pushes one press more than the queue can hold. The numbers 1 to 33 serve as button words, so
// each entry can be recognised later: 32 is 0x20 in the report, and the dropped 33 would be 0x21.
TEST_F(KeyWaitTest, AFullQueueDropsAndReportsAPushAndPressesTheRestInOrder) {
    UseRecord(BoardRecord().Computer());
    auto log = std::make_shared<PadLog>();
    std::string errors, report;
    auto scene = BoardScene::Steps({
        [log](BoardScene& s) { FeedQueueFromHook1(s, log); },
        [&errors, &report](BoardScene&) {
            testing::internal::CaptureStderr();
            // The frame count -1 asks for the next update. All 33 are due at once, yet just one is
            // pressed per update, so the queue also has to keep them in order.
            for (int i = 1; i <= 33; ++i)
                Game::CpuKeyPush(i, -1);
            errors = testing::internal::GetCapturedStderr();
            // The report is taken in the same step as the pushes, before an update can remove an
            // entry from the queue.
            report = TestSupport::FrameWatchdog().Report();
        },
    });
    ASSERT_NE(Enter(scene), nullptr);
    for (int i = 0; i < 3 && !scene->Finished(); ++i)
        GameHarness::Frame();
    EXPECT_NE(errors.find("full"), std::string::npos) << "the dropped press is reported";
    EXPECT_NE(report.find("0x1 in 0; 0x2 in 0;"), std::string::npos) << report;
    EXPECT_NE(report.find("0x20 in 0;"), std::string::npos) << report;
    EXPECT_EQ(report.find("0x21"), std::string::npos) << report;
    // 40 frames leave room for all 32 presses and would also show one too many.
    for (int i = 0; i < 40; ++i)
        GameHarness::Frame();
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 1; i <= 32; ++i)
        expected.push_back(i);
    EXPECT_EQ(log->Buttons(), expected) << "32 presses, one an update, in the order pushed";
    for (std::size_t i = 1; i < log->presses.size(); ++i)
        EXPECT_EQ(log->presses[i].first, log->presses[i - 1].first + 1);
}

// Measures the update at which one queued decide is pressed. A count of 30 stays 30 at the fastest
// speed and grows by 10 at each slower one, to 40 and 50, while -1 means the next update at any
// speed. Updates that fall under the barrier do not count: 12 held updates and then 30 give 42.
TEST_F(KeyWaitTest, APressWaitsItsFramesLongerAtSlowerMessageSpeedsAndNotDuringTheBarrier) {
    struct Case {
        const char* name;
        GameWork::Est::Speed speed;
        int frames;
        int barrierUpdates; // updates at the start during which the barrier runs
        int pressedAt;      // the update that presses it
    };
    const std::vector<Case> cases{
        {"fastest speed", GameWork::Est::SpeedFast, 30, 0, 30},
        {"normal speed", GameWork::Est::SpeedNormal, 30, 0, 40},
        {"slowest speed", GameWork::Est::SpeedSlow, 30, 0, 50},
        {"the next update", GameWork::Est::SpeedSlow, -1, 0, 1},
        {"held by the barrier", GameWork::Est::SpeedFast, 30, 12, 42},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Computer());
        // Has to come after UseRecord, which sets the fastest speed. It ends with this pass of the
        // loop, so the next case starts from the restored value.
        MessageSpeed speedScope(c.speed);
        auto log = std::make_shared<PadLog>();
        auto scene = BoardScene::Steps({
            [log](BoardScene& s) { FeedQueueFromHook1(s, log); },
            [&c, log](BoardScene&) {
                // The count restarts in the same step that pushes the press, so the update that
                // follows is number 1 both in the log and for the press.
                log->updates = 0;
                Game::BarrierActive = c.barrierUpdates > 0 ? 1 : 0;
                Game::CpuKeyPush(kDecide, c.frames);
            },
        });
        ASSERT_NE(Enter(scene), nullptr);
        for (int i = 0; i < 70; ++i) {
            // Lifts the barrier after the wanted number of updates has been counted: with 12,
            // updates 1 to 12 are held and number 13 is the first to count for the press. Cases
            // without a barrier have 0 here and are not affected.
            if (log->updates >= c.barrierUpdates) Game::BarrierActive = 0;
            GameHarness::Frame();
        }
        Game::BarrierActive = 0;
        ASSERT_EQ(log->presses.size(), 1u) << c.name;
        EXPECT_EQ(log->presses[0].first, c.pressedAt) << c.name;
        LeaveBoard();
    }
}

TEST_F(KeyWaitTest, AWaitWithoutAFittingWindowEndsCancelledAndReportsIt) {
    struct Case {
        const char* name;
        std::function<void(BoardScene&)> start;
        bool money;
    };
    // An empty slot and a window of the wrong kind, tried for both kinds of wait. The scene must
    // go on in each case, since nobody could answer a wait that has no usable window.
    const std::vector<Case> cases{
        {"a list wait on an empty slot", [](BoardScene& s) { s.StartCommandKeyWait(7, 0x1, 1); }, false},
        {"a list wait on the money window",
         [](BoardScene& s) {
             OpenMoneyWindow(s);
             s.CommandKeyWait(kMoneySlot, 0);
         },
         false},
        {"an amount wait on a list window",
         [](BoardScene& s) {
             OpenMenu(s, false, 3);
             s.MoneyKeyWait(kListSlot, nullptr);
         },
         true},
    };
    for (const Case& c : cases) {
        UseRecord(BoardRecord().Computer());
        // Starts from a decided result on row 4, so the wait has to replace the code, while the
        // check on the cursor shows that a cancel leaves the row as it was.
        Game::KeyWaitResult = {0, 4, Game::KeyWaitCode::kDecided};
        Game::MoneyKeyWaitResult = {100, 0};
        std::string errors;
        auto log = Run({
            [](BoardScene&) {
                // Makes this a computer's turn with a preset row and a preset amount, so that the
                // wait has an automatic answer to give up when it ends.
                Game::UpdateCpuInputFlag(0);
                Game::GameBehaviour::SetCpuChoice(1);
                Game::SetCpuMoney(50);
                // The capture opens in the step before the wait and closes in the step after it,
                // which can run only when the wait has ended. It therefore holds what the wait
                // reports.
                testing::internal::CaptureStderr();
            },
            c.start,
            [&errors](BoardScene&) { errors = testing::internal::GetCapturedStderr(); },
        });
        EXPECT_EQ(c.money ? Game::GetMoneyKeyWaitResult().code : Game::GetKeyWaitResult().code,
                  Game::KeyWaitCode::kCancelled)
            << c.name;
        EXPECT_NE(errors.find("ends cancelled"), std::string::npos) << c.name;
        if (c.money) {
            EXPECT_EQ(Game::AutoMoneyPending, 0) << c.name;
            EXPECT_EQ(Game::GetMoneyKeyWaitResult().amount, 0) << c.name;
        } else {
            EXPECT_EQ(Game::AutoChoicePending, 0) << c.name;
            EXPECT_EQ(Game::GetKeyWaitResult().cursor, 4) << c.name << ": a cancel leaves the cursor";
        }
        EXPECT_TRUE(log->presses.empty()) << c.name;
        LeaveBoard();
        QXFramework::Main::ClearWindows();
    }
}

TEST_F(KeyWaitTest, TheCursorStartsOnAnEntryAndASecondWaitFollowsACancel) {
    // The window's top row follows from the cursor: it is the cursor itself, but at most entries
    // minus visible. With 10 entries and 4 visible the limit is 6, so cursor 3 gives top 3 and
    // cursor 8 gives top 6. With 6 entries the limit is 2, and cursor 10 becomes row 5 with top 2.
    struct Case {
        int entries, visible, cursor;
        int expectedCursor, expectedTop;
    };
    // CommandKeyWait: a cursor beyond the last entry, or negative, starts on the last one.
    const std::vector<Case> waits{{10, 4, 8, 8, 6}, {10, 4, 3, 3, 3}, {10, 4, 12, 9, 6}, {10, 4, -1, 9, 6}};
    // SetSelCursor.
    const std::vector<Case> sets{{6, 4, 10, 5, 2}, {6, 4, 1, 1, 1}, {6, 4, -3, 5, 2}};
    const auto choice = [] { return Behaviour::GetSelectWindow(kListSlot)->GetChoice(); };
    // Runs the same check through the key wait and through SetSelCursor, which have to agree on
    // how a cursor outside the list is treated.
    for (const bool wait : {true, false}) {
        for (const Case& c : wait ? waits : sets) {
            UseRecord(BoardRecord().Human(4));
            auto scene = BoardScene::Steps({
                [&c](BoardScene& s) { OpenMenu(s, true, c.entries, c.visible); },
                [&c, wait](BoardScene& s) {
                    s.SelWinAlloc(kListSlot, 1, 1, 10, c.visible, 0, 0);
                    if (wait)
                        s.CommandKeyWait(kListSlot, c.cursor);
                    else
                        Game::GameBehaviour::SetSelCursor(kListSlot, c.cursor);
                },
            });
            ASSERT_NE(Enter(scene), nullptr);
            ASSERT_TRUE(
                TestSupport::FrameWatchdog().RunUntil([&] { return scene->Resume() == 2; }, 200, "the menu"));
            GameHarness::Frame();
            ASSERT_NE(choice(), nullptr);
            EXPECT_EQ(choice()->GetCursor(), c.expectedCursor) << (wait ? "wait " : "set ") << c.cursor;
            EXPECT_EQ(choice()->GetTop(), c.expectedTop) << (wait ? "wait " : "set ") << c.cursor;
            LeaveBoard();
            QXFramework::Main::ClearWindows();
        }
    }

    // A cancelled wait leaves the previous cursor in the result; a second wait on the same window
    // waits for its own answer.
    UseRecord(BoardRecord().Human(4));
    // Counts the runs of the third step. That step starts once the first wait has ended, so the
    // value 1 marks the moment the cancel was taken.
    auto waits2 = std::make_shared<int>(0);
    auto scene = BoardScene::Steps({
        [](BoardScene& s) {
            Game::SelectActingPad();
            OpenMenu(s, true, 5);
        },
        [](BoardScene& s) {
            s.SelWinAlloc(kListSlot, 1, 1, 10, 5, 0, 0);
            s.CommandKeyWait(kListSlot, 2);
        },
        [waits2](BoardScene& s) {
            ++*waits2;
            s.CommandKeyWait(kListSlot, 1);
        },
    });
    // Row 4 is neither wait's starting row, so finding it after the cancel shows that the cancel
    // did not write a cursor.
    Game::KeyWaitResult = {0, 4, 0};
    ASSERT_NE(Enter(scene), nullptr);
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return scene->Resume() == 2; }, 200, "the menu"));
    Hold({{4, kCancel}});
    GameHarness::Frame();
    // The cancel is let go after a single frame, so that it cannot answer the second wait as well.
    GameHarness::beforeFrame = nullptr;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil([&] { return *waits2 == 1; }, 30, "the cancel"));
    EXPECT_EQ(Game::GetKeyWaitResult().code, Game::KeyWaitCode::kCancelled);
    EXPECT_EQ(Game::GetKeyWaitResult().cursor, 4) << "a cancel leaves the cursor";
    // Thirty frames without input: the cancelled result of the first wait is still stored and must
    // not end the second one.
    for (int i = 0; i < 30; ++i)
        GameHarness::Frame();
    EXPECT_FALSE(scene->Finished()) << "the second wait waits for its own answer";
    Hold({{4, kDecide}});
    TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, 30, "the decide");
    EXPECT_EQ(Game::GetKeyWaitResult().code, Game::KeyWaitCode::kDecided);
    // Row 1 is where the second wait started its cursor, so the result now holds this wait's own
    // answer.
    EXPECT_EQ(Game::GetKeyWaitResult().cursor, 1);
}

// While a shared screen is open, the acting computer's com value is put aside and replaced by 0 so
// that a human can drive it, and the end writes the value back. The test goes through a normal
// pair of calls, a doubled start, an end without a start, and a game without humans.
TEST_F(KeyWaitTest, SharedInputLetsAHumanDriveAndGivesTheComputerFlagBack) {
    GameWork::IBoardInput& input = Utility::Service<GameWork::IBoardInput>::Get();
    const auto com = [](int i) { return GameWork::GetPlayerParam(i).com; };
    int player = 0;
    unsigned int saved = 0;

    // Players 0 and 1 computers, 2 a human; player 0 acts.
    UseRecord(BoardRecord().Computer(2).Computer(1).Human(4));
    // Sets the automatic input flag from player 0's com value of 2, so that the change made by the
    // shared input can be seen.
    Game::UpdateCpuInputFlag(0);
    ASSERT_EQ(Game::AutoInputFlag, 1);
    Game::BeginSharedInput();
    EXPECT_EQ(Game::InputState, 3);
    EXPECT_EQ(com(0), 0u) << "a human drives the shared screen";
    EXPECT_EQ(Game::AutoInputFlag, 0);
    // While shared input runs, the service gives the player whose value was put aside and the
    // value itself, here player 0 and 2. After the end it returns false.
    ASSERT_TRUE(input.SharedInputOverride(player, saved));
    EXPECT_EQ(player, 0);
    EXPECT_EQ(saved, 2u);
    // A second start keeps the flag the first one put aside.
    testing::internal::CaptureStderr();
    // By now com is already 0. Saving it again would lose the 2, and the end would then turn the
    // computer into a human; the second call reports itself instead.
    Game::BeginSharedInput();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already"), std::string::npos);
    EXPECT_EQ(Game::EndSharedInput(), 0);
    EXPECT_EQ(Game::InputState, 0);
    EXPECT_EQ(com(0), 2u);
    EXPECT_EQ(Game::AutoInputFlag, 1);
    EXPECT_FALSE(input.SharedInputOverride(player, saved));
    // An end without a start gives nothing back.
    testing::internal::CaptureStderr();
    // With nothing put aside there is no value to write back, so com has to stay 2 and the call
    // reports itself.
    Game::EndSharedInput();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no shared input"), std::string::npos);
    EXPECT_EQ(com(0), 2u);

    // Every player a computer: the computer keeps driving.
    UseRecord(BoardRecord().Computer(1).Computer(3));
    // No human is there to take over, so com and the automatic flag keep their values; otherwise
    // the shared screen would wait for a key that nobody presses.
    Game::BeginSharedInput();
    EXPECT_EQ(com(0), 1u);
    EXPECT_EQ(Game::AutoInputFlag, 1);
    Game::EndSharedInput();
    EXPECT_EQ(com(0), 1u);
}

} // namespace KeyWaitTestLocal
