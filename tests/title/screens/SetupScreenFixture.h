// The setup screens in the real game loop: a mode of the test's own runs a setup behaviour (the
// game setup's class, with the setup's sprite list) whose script only starts one screen through its
// start method and then waits. Pads are scripted on the keyboard slot, one press per frame, handed
// to the screen only while it reads the pad; the message window's key waits and yes/no questions are
// answered as they come. Messages are typed at once, and the sound effects are recorded.
#pragma once

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/sound/ISoundEffects.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/text/CStringBase.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/WindowMove.h"
#include "screen/Mode.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "support/FrameWatchdog.h"
#include "support/GameRun.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleResourcePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TitleScreensTest {

constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kSecret = 0x80, kPreviousPage = 0x100, kNextPage = 0x200;

// The setup behaviour of the tests: its script starts one screen and then idles.
class ScreenHost : public Title::TitleGo {
public:
    using Starter = std::function<void(ScreenHost&)>;
    explicit ScreenHost(Starter start) : m_start(std::move(start)) {
        if (SpriteAnimeCount() != 0) return;
        // The setup behaviour's sprite list, as the setup loads it.
        LoadSpriteAnimes(Title::TitleSpritePaths("NEW_TITLE_01.spranm", false));
    }
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == 0) {
            // As in the setup, the screens come after the screen has faded in.
            if (Window::WindowMove::IsScreenFading && Window::WindowMove::IsScreenFading()) return true;
            m_resume = 1;
            m_start(*this);
            return true;
        }
        returned = true;
        return true;
    }
    // Set once the screen has ended and the script runs again.
    bool returned = false;

private:
    Starter m_start;
};

class ScreenMode : public Mode {
public:
    explicit ScreenMode(ScreenHost::Starter start)
        : host(QXFramework::Behaviour::Create<ScreenHost>(std::move(start))) {
        host->Start();
        main.AddBehaviour(host);
    }
    void Update() override {
        main.Exec();
        main.Draw();
    }
    QXFramework::Main main;
    std::shared_ptr<ScreenHost> host;
};

class SoundLog : public ISoundEffects {
public:
    void PlaySE(std::uint32_t effect) override { played.push_back(static_cast<int>(effect)); }
    std::vector<int> played;
};

class SetupScreens : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() {
        QXFramework::Main::ClearWindows();
        TestSupport::StopGame();
    }
    void SetUp() override {
        m_speed = GameWork::Est::GetInstance().m_msgSpeed;
        GameWork::Est::GetInstance().m_msgSpeed = GameWork::Est::Speed(3);
        m_language = CurrentLanguage;
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        GameWork::Est::GetInstance().m_msgSpeed = m_speed;
        CurrentLanguage = m_language;
        Title::TitleGo::s_playMode = -1;
    }

    // Starts a mode whose setup behaviour starts a screen with start, and runs frames until it runs.
    ScreenHost* Run(ScreenHost::Starter start) {
        ModeManager& modes = ModeManager::GetInstance();
        modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
        m_presses.clear();
        m_answer = -1;
        sounds.played.clear();
        InstallPads();
        ScreenMode* made = nullptr;
        modes.Request([&made, start] {
            auto mode = std::make_unique<ScreenMode>(start);
            made = mode.get();
            return std::unique_ptr<Utility::Task<>>(mode.release());
        });
        for (int i = 0; i < 200 && !(made && modes.Current() == made); ++i)
            GameHarness::Frame();
        if (!made || modes.Current() != made) {
            ADD_FAILURE() << "the screen's mode did not start";
            return nullptr;
        }
        m_mode = made;
        return made->host.get();
    }

    ScreenHost& Host() { return *m_mode->host; }

    // Queues presses, each handed to the screen in a frame in which it reads the pad.
    void Press(std::initializer_list<std::uint32_t> presses) {
        for (std::uint32_t b : presses)
            m_presses.push_back(b);
    }
    bool PressesDone() const { return m_presses.empty(); }
    // The answer to the next yes/no question: 0 yes, 1 no.
    void Answer(int row) { m_answer = row; }

    // Runs frames until done() holds; false after limit frames. Frames in which the save thread
    // works do not count (up to half a minute of them): the thread's speed is the machine's.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        int saving = 0;
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (SaveData::GetStatus() == SaveData::StatusPending && saving < 30000) {
                ++saving;
                --i;
            }
            GameHarness::Frame();
            TestSupport::WaitForWorkers();
        }
        return done();
    }
    bool RunUntilReturned() {
        return RunUntil([this] { return Host().returned; });
    }
    // Runs until every queued press has been handed over and the screen reads the pad again.
    bool RunPresses() {
        return RunUntil([this] { return m_presses.empty() && reading(); });
    }
    // Presses that leave the screen running: each handed over, and the screen reads the pad again.
    void Do(std::initializer_list<std::uint32_t> presses) {
        Press(presses);
        ASSERT_TRUE(RunPresses());
    }
    // Presses that end the screen; runs until the setup behaviour's script runs again.
    void Finish(std::initializer_list<std::uint32_t> presses) {
        Press(presses);
        ASSERT_TRUE(RunUntilReturned());
    }

    // Whether the message window holds the text of id (what was typed last).
    static bool Showing(TextID id) {
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (!message || !message->GetTextObject()) return false;
        const String::CStringBase expected(std::string_view(GetText(id)), 0, 0, nullptr, nullptr);
        const auto& shown = message->GetTextObject()->GetTokens();
        const auto& want = expected.GetTokens();
        return shown.size() >= want.size() && std::equal(want.begin(), want.end(), shown.begin());
    }
    int Count(int effect) const {
        return int(std::count(sounds.played.begin(), sounds.played.end(), effect));
    }
    SoundLog sounds;
    // Tells whether the screen under test reads the pad now (set by the tests).
    std::function<bool()> reading = [] { return false; };

private:
    void InstallPads() {
        GameHarness::beforeFrame = [this] {
            Gamepad::Words& w = GamepadInstance().Slot(4);
            w = Gamepad::Words{};
            if (!m_mode) return;
            const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
            std::uint32_t b = 0;
            if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
                b = message->GetQuestion()->GetChoice().GetCursor() == m_answer ? kDecide : kDown;
            } else if (message && message->GetTextObject() && message->GetTextObject()->NextIsKeyWait()) {
                b = kDecide;
            } else if (!m_presses.empty() && reading()) {
                b = m_presses.front();
                m_presses.pop_front();
            }
            w.trigger = w.repeat = w.hold = b;
        };
    }

    ScreenMode* m_mode = nullptr;
    std::deque<std::uint32_t> m_presses;
    int m_answer = -1;
    GameWork::Est::Speed m_speed{};
    int m_language = 0;
    Utility::Service<ISoundEffects>::Scope m_soundScope{sounds};
};

} // namespace TitleScreensTest
