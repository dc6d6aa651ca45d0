// The title mode in the test process: the whole game on the null devices, a fresh title mode per
// test, and pad presses scripted frame by frame.
#pragma once

#include "foundation/input/Gamepad.h"
#include "screen/Fade.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleMain.h"
#include "title/shell/TitleState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>

// Runs title tests against one started game: the suite starts and stops it, and a test enters its
// own title mode. A hook before the frame moves the front of a queue of presses into the pad, so
// Press queues a button word and runs the frame that reads it, while Frames and Run let time pass
// with the buttons up. The lookups search the current title's behaviours afresh and give null when
// the wanted screen is not there.
class TitleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
    void SetUp() override {
        GameHarness::beforeFrame = [this] {
            const std::uint32_t buttons = m_presses.empty() ? 0u : m_presses.front();
            if (!m_presses.empty()) m_presses.pop_front();
            Gamepad::Words& words = GamepadInstance().Slot(4);
            // One word fills hold, trigger and repeat, so a queued press looks newly pressed for a
            // single frame; an empty queue writes 0 and releases the buttons.
            words.hold = words.trigger = words.repeat = buttons;
        };
    }
    void TearDown() override {
        // The hook captured this fixture, so it must be gone before the fixture is destroyed.
        GameHarness::beforeFrame = nullptr;
        // A request left set would open the next test's title on the setup instead of the prompt.
        Title::ResumeSetup = 0;
    }

    static Title::TitleMain* CurrentTitle() {
        return dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current());
    }
    // A new title mode, settled (its fade in done).
    Title::TitleMain* EnterTitle() {
        if (!TestSupport::EnterTitleMode([] { return CurrentTitle() != nullptr; }, 200)) return nullptr;
        Run([] { return Fade::GetInstance().IsFinished(); }, 100, "the title's fade in");
        return CurrentTitle();
    }
    // The title's menu screen while one runs.
    static std::shared_ptr<Title::TitleExec> Menu() {
        if (Title::TitleMain* title = CurrentTitle())
            for (const auto& behaviour : title->GetMain().GetBehaviours())
                if (auto exec = std::dynamic_pointer_cast<Title::TitleExec>(behaviour)) return exec;
        return nullptr;
    }
    static std::shared_ptr<Title::TitleGo> SetupScreen() {
        if (Title::TitleMain* title = CurrentTitle())
            for (const auto& behaviour : title->GetMain().GetBehaviours())
                if (auto go = std::dynamic_pointer_cast<Title::TitleGo>(behaviour)) return go;
        return nullptr;
    }
    bool AtPrompt() { return Run([] { return Menu() && Menu()->InPressStart(); }, 200, "the press-start prompt"); }
    bool AtMenu() {
        if (!AtPrompt()) return false;
        // Sent only once the prompt is up, because the press lasts one frame and is not repeated.
        Press(Title::TitleExec::kDecide);
        return Run([] { return Menu() && Menu()->InMenu(); }, 10, "the menu");
    }
    // A press of buttons in the next frame, then the frame.
    void Press(std::uint32_t buttons) {
        m_presses.push_back(buttons);
        GameHarness::Frame();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            GameHarness::Frame();
    }
    static bool Run(const std::function<bool()>& done, int budget, const std::string& what) {
        return TestSupport::FrameWatchdog().RunUntil(done, budget, what);
    }

private:
    std::deque<std::uint32_t> m_presses;
};
