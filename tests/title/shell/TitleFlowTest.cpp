// The title screen through the real game loop: the press-start prompt, the menu, the idle time-out
// to the opening movie and back, and what the menu's buttons lead to.
#include "title/shell/TitleFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "graphics/movie/CDemo.h"
#include "kernel/app/Application.h"
#include "shell/ExitWindow.h"
#include "title/shell/TitleLoop.h"

#include <memory>

namespace TitleFlowTestLocal {

using Title::TitleExec;

// Drives the title with scripted presses and checks which mode or screen follows and what the idle
// counter does on the way. Tests reach a known state through EnterTitle and AtMenu, then hold on
// to the menu screen to tell the same instance from a rebuilt one. Where the menu leads to another
// screen, a Maker scope puts a small substitute in its place, which counts its calls or ends after
// a set time. InDemo recognises the opening movie by the type of the current mode and serves as
// the wait condition after a time-out.
bool InDemo() {
    return dynamic_cast<Demo::CDemo*>(ModeManager::GetInstance().Current()) != nullptr;
}

// A records screen that ends in its first step: the menu comes back at once.
class EndsAtOnce : public Title::TitleBehaviour {
public:
    bool operator()(QXFramework::Behaviour::Ptr) override {
        m_resume = kFinished;
        return false;
    }
};

// An options screen that stays open for a number of frames.
class TimedOptions : public QXFramework::Behaviour::Co {
public:
    explicit TimedOptions(int frames) : m_frames(frames) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        // The count is tested before it drops: a value of 50 keeps the screen open for 50 calls,
        // and the 51st finishes it.
        if (m_frames-- > 0) return true;
        m_resume = kFinished;
        return false;
    }

private:
    int m_frames;
};

using TitleFlow = TitleTest;

TEST_F(TitleFlow, LeftAloneOnThePromptOrTheMenuTheTitlePlaysTheMovieAndComesBack) {
    for (const bool onMenu : {false, true}) {
        SCOPED_TRACE(onMenu ? "menu" : "prompt");
        ASSERT_NE(EnterTitle(), nullptr);
        ASSERT_TRUE(onMenu ? AtMenu() : AtPrompt());
        // Keeping this pointer lets the later comparison show that the same screen is still
        // running, not a rebuilt one.
        const auto exec = Menu();
        // Reaching the prompt or the menu has already used some idle frames, so they are taken
        // off: with a limit of 1200 and a count of 7, 1192 frames bring it to 1199.
        Frames(TitleExec::kIdleFrames - 1 - exec->IdleCount());
        EXPECT_EQ(Menu(), exec) << "still waiting one frame before the time-out";
        EXPECT_TRUE(onMenu ? exec->InMenu() : exec->InPressStart());
        EXPECT_EQ(exec->IdleCount(), TitleExec::kIdleFrames - 1);
        ASSERT_TRUE(Run(InDemo, 32 + 16 + 10, "the opening movie after the time-out"));
        EXPECT_EQ(Title::TitleMenuResult, 0);
        // The movie's end (skipped after its first updates) brings the title back.
        Frames(40);
        // Pressing stops as soon as the movie is no longer the current mode, since one more decide
        // could carry the fresh title past the prompt that is checked below.
        for (int i = 0; i < 120 && InDemo(); ++i)
            Press(TitleExec::kDecide);
        ASSERT_TRUE(Run([] { return CurrentTitle() != nullptr; }, 40, "the title after the movie"));
        EXPECT_TRUE(AtPrompt()) << "a fresh title starts at the prompt";
    }
}

TEST_F(TitleFlow, ReturningFromTheOptionsKeepsTheIdleCount) {
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)>::Scope options(
        TitleExec::makeSetting, [](int mode) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            EXPECT_EQ(mode, 1) << "the title's options";
            return std::make_shared<TimedOptions>(50);
        });
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    Frames(1100 - exec->IdleCount());
    ASSERT_EQ(exec->IdleCount(), 1100);
    Press(TitleExec::kSettings);
    ASSERT_TRUE(Run([&] { return exec->InMenu(); }, 60, "the options to close"));
    // The fifty frames under the options add nothing to the count, and the settings press does not
    // clear it; the range leaves room for one counted frame around the options.
    EXPECT_GE(exec->IdleCount(), 1100);
    EXPECT_LE(exec->IdleCount(), 1101);
    // The remaining hundred frames, not a new 1200.
    Frames(98);
    // From 1100 or 1101 the count now stands at 1198 or 1199, still below the limit, so the menu
    // has to be there.
    EXPECT_TRUE(exec->InMenu());
    // The leading 2 covers the frames still missing from 1198 to 1200; the rest is the same
    // allowance as in the first time-out test.
    ASSERT_TRUE(Run(InDemo, 2 + 32 + 16 + 10, "the movie a hundred frames after the options"));
}

// The buttons are read in their order: the options come before the licences in the same frame.
TEST_F(TitleFlow, TheOptionsWinOverTheLicencesPressedInTheSameFrame) {
    bool options = false;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int)>::Scope made(
        TitleExec::makeSetting, [&](int) -> std::shared_ptr<QXFramework::Behaviour::Co> {
            options = true;
            return std::make_shared<TimedOptions>(20);
        });
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    // Both bits travel in one word, so the menu sees the two buttons in the same frame.
    Press(TitleExec::kSettings | TitleExec::kLicences);
    // Checked straight after the press, without waiting, so the options must be made in the very
    // frame that reads the buttons.
    EXPECT_TRUE(options);
    EXPECT_EQ(QXFramework::Main::GetWindow(13), nullptr) << "no licence window";
    ASSERT_TRUE(Run([&] { return exec->InMenu(); }, 60, "the options to close"));
}

TEST_F(TitleFlow, TheCursorWrapsAndMovesItsMarker) {
    int records = 0;
    Game::Maker<Title::TitleLoop::ScreenPtr()>::Scope recordsScreen(
        Title::TitleLoop::makeRecords, [&records]() -> Title::TitleLoop::ScreenPtr {
            ++records;
            return QXFramework::Behaviour::Create<EndsAtOnce>();
        });
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    struct Step {
        std::uint32_t button;
        int cursor;
    };
    // The steps start at cursor 0 and cross the edge both ways: up from 0 gives 2, down from 2
    // gives 0. They end on entry 1, which the decide press below relies on.
    for (const Step step : {Step{TitleExec::kUp, 2}, Step{TitleExec::kDown, 0}, Step{TitleExec::kDown, 1},
                            Step{TitleExec::kDown, 2}, Step{TitleExec::kDown, 0}, Step{TitleExec::kUp, 2},
                            Step{TitleExec::kUp, 1}}) {
        Press(step.button);
        EXPECT_EQ(exec->Cursor(), step.cursor);
        const auto marker = std::dynamic_pointer_cast<QXFramework::S2DObject>(exec->GetObject(4));
        ASSERT_NE(marker, nullptr);
        // The rows are 20 apart, starting at 56: cursor 1 puts the marker at 76 and cursor 2 at
        // 96.
        EXPECT_EQ(marker->GetY(), 56 + 20 * step.cursor);
        EXPECT_EQ(exec->IdleCount(), 1) << "a cursor move restarts the idle time";
    }
    // Decide and cancel in one frame: decide wins (entry 1, the play records, which come back at
    // once to the menu without the prompt).
    Press(TitleExec::kDecide | TitleExec::kCancel);
    // The old menu would satisfy InMenu by itself, so the wait also asks for a different instance.
    // Holding exec keeps its address from being reused by the new one.
    ASSERT_TRUE(Run([&] { return Menu() && Menu() != exec && Menu()->InMenu(); }, 120,
                    "the menu again after the play records"));
    EXPECT_EQ(records, 1);
}

TEST_F(TitleFlow, CancelBringsThePromptBackWithANewTimeOut) {
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    // Lets the idle count grow well above 0, so that the 0 after the cancel shows a real restart.
    Frames(500);
    Press(TitleExec::kCancel);
    EXPECT_TRUE(exec->InPressStart());
    EXPECT_EQ(exec->IdleCount(), 0);
    for (int id : {1, 2, 3, 4, 5, 11})
        EXPECT_NE(exec->GetObject(id), nullptr) << "prompt object " << id;
    EXPECT_EQ(std::dynamic_pointer_cast<QXFramework::S2DObject>(exec->GetObject(1))->GetSequence(), 2)
        << "the plate, not the menu";
    EXPECT_EQ(exec->GetObject(21)->GetVisible(), 0) << "the button guide is hidden";
    // A full time-out less one frame, counted from the cancel; had the 500 menu frames been kept,
    // the prompt would have run out long before.
    Frames(TitleExec::kIdleFrames - 1);
    EXPECT_TRUE(exec->InPressStart());
    // This press falls in the frame that would complete the time-out, so the decide has to win
    // over it.
    Press(TitleExec::kDecide);
    EXPECT_TRUE(exec->InMenu());
}

TEST_F(TitleFlow, QuitAsksFirstAndNoKeepsTheMenu) {
    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(AtMenu());
    const auto exec = Menu();
    // One step up from entry 0 wraps to entry 2, the one that asks to quit.
    Press(TitleExec::kUp);
    ASSERT_EQ(exec->Cursor(), 2);
    Press(TitleExec::kDecide);
    ASSERT_TRUE(Run([] { return ExitWindow::Current() != nullptr; }, 5, "the exit question"));
    EXPECT_NE(ExitRequest.load(), 0);
    // The question's default row is "no".
    Frames(30);
    Press(TitleExec::kDecide);
    ASSERT_TRUE(Run([] { return ExitRequest.load() == 0; }, 60, "the question to close"));
    // The request falling to 0 shows that the question has closed; the quit flag shows that the
    // program was not told to end.
    EXPECT_FALSE(Kernel::QuitFlag);
    Frames(2);
    // The same instance has to be there, which is also why the cursor is still on entry 2.
    EXPECT_EQ(Menu(), exec);
    EXPECT_TRUE(exec->InMenu());
    EXPECT_EQ(exec->Cursor(), 2);
}

TEST_F(TitleFlow, AResumedSetupSkipsThePromptAndTheMenu) {
    int menus = 0;
    // The substitute counts and checks the call but still creates the real menu, so Menu() can
    // find it later.
    Game::Maker<Title::TitleLoop::ScreenPtr(std::uint8_t)>::Scope menu(
        Title::TitleLoop::makeMenu, [&menus](std::uint8_t skip) -> Title::TitleLoop::ScreenPtr {
            ++menus;
            EXPECT_EQ(skip, 1) << "the menu after the setup skips the prompt";
            return Title::TitleExec::Create(skip);
        });
    // The play style is not asked; the new-or-continue menu is, and it is cancelled, and so is
    // the play style that is then asked.
    int styles = 0, kinds = 0, style = 9, kind = 9;
    Game::Maker<void(Title::TitleGo&)>::Scope styleMenu(Title::TitleGo::intSel.start, [&](Title::TitleGo&) {
        ++styles;
        style = -1;
    });
    // The setup gets a reference to the local word and so reads what the start hook wrote: 9
    // before the question is asked, -1 for a cancel afterwards.
    Game::Maker<int&()>::Scope styleWord(Title::TitleGo::intSel.result, [&]() -> int& { return style; });
    Game::Maker<void(Title::TitleGo&)>::Scope kindMenu(Title::TitleGo::stdSel.start, [&](Title::TitleGo&) {
        ++kinds;
        EXPECT_EQ(Title::ResumeSetup, 0) << "the local branch's reset clears the resume request";
        kind = -1;
    });
    Game::Maker<int&()>::Scope kindWord(Title::TitleGo::stdSel.result, [&]() -> int& { return kind; });
    // Set before the mode change, so that the new title already finds the request when it picks
    // its first screen.
    Title::ResumeSetup = 1;
    GameWork::World().autosave = 3;
    ChangeModeToTitle();
    ASSERT_TRUE(Run([] { return SetupScreen() != nullptr; }, 60, "the setup"));
    // The setup is running and the menu maker has not been called, so the menu was really skipped
    // and not just closed quickly.
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(Title::TitleMenuResult, 1);
    ASSERT_TRUE(Run([] { return Menu() && Menu()->InMenu(); }, 200, "the menu after the setup"));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(kinds, 1);
    EXPECT_EQ(styles, 1) << "asked only after the resumed attempt";
    // Both questions were cancelled, so the setup must not leave a game to start.
    EXPECT_EQ(Title::TitleGo::s_startGame, 0);
}

} // namespace TitleFlowTestLocal
