// The options screen through the real game loop on the null devices: a board scene (with the board's
// frame update as its draw hook, as the turn loop has it) or the title opens it, and a person at the
// keyboard pad presses the buttons of a plan, one each time the screen waits for input (a list's
// key wait, the instruction pages, the secret rules), answers its questions in turn and passes every
// key wait. A plan entry may look at the game before its button goes down.
#pragma once

#include "game/BoardModeFixture.h"
#include "game/options/ScreenWait.h"

#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "framework/window/CWindowYesNo.h"
#include "framework/window/SelectWindow.h"
#include "framework/window/VariousWindow.h"
#include "game/fileio/CoFileIO.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuWork.h"
#include "game/options/CoKeyConfig.h"
#include "game/options/CoSetting.h"
#include "game/options/KeyConfig.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsHelpLog.h"
#include "kernel/file/Settings.h"
#include "support/ScopedValue.h"
#include "support/SettingsKeeper.h"
#include "title/shell/TitleExec.h"
#include "title/shell/TitleMain.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace OptionsTest {

constexpr int kKeyboard = 4;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kCancel = 0x20,
                        kInstructions = 0x80, kRestore = 0x40, kSecret = 0x8000, kPrevPage = 0x100,
                        kNextPage = 0x200;

// One press of a plan: the button, and what to look at when the screen waits for it.
struct Press {
    Press(std::uint32_t b) : button(b) {}
    Press(std::uint32_t b, std::function<void()> c) : button(b), check(std::move(c)) {}
    std::uint32_t button;
    std::function<void()> check;
};

// Every help text the board's and the title's help service showed.
class HelpLog : public GameWork::IGoodsHelpLog {
public:
    void Shown(int mode, int entry, TextID text, const std::string&) override {
        shown.push_back({mode, entry, text});
    }
    struct Entry {
        int mode, entry;
        TextID text;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> shown;
};

class OptionsFixture : public BoardModeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestSupport::WaitForLoader());
        UseRecord(TestSupport::BoardRecord().Human(kKeyboard).Computer().Calendar(7, 0));
        GameWork::EstInstance().m_msgSpeed = GameWork::Est::SpeedFast;
        Kernel::Settings::MsgSpeed = 2;
    }
    void TearDown() override {
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        BoardModeTest::TearDown();
    }

    // What one opening did.
    struct Run {
        bool ended = false;
        std::shared_ptr<Game::CoSetting> screen;
        // Presses left when the screen ended.
        std::size_t left = 0;
        // The questions answered, as the message window's text when it was answered.
        std::vector<String::CStringBase::Tokens> questions;
    };

    // The person's press of this frame. The key configuration opened from the screen is left at once
    // with the pad's cancel.
    std::uint32_t Choose(const QXFramework::Behaviour& behaviour, Run& run, std::deque<Press>& plan,
                         std::deque<bool>& answers, int& settled) {
        if (Game::KeyConfig* config = Game::KeyConfig::GetInstancePointer(); config && config->IsActive()) {
            m_keyConfigSeen = true;
            const auto screen =
                config->GetCoroutines().Empty()
                    ? nullptr
                    : std::dynamic_pointer_cast<Game::KeyConfig::CoKeyConfig>(config->GetCoroutines().Top());
            return screen && screen->Phase() == 1 ? kCancel : 0;
        }
        if (const auto m = Message()) {
            if (m->IsQuestionShown() && m->GetQuestion()->GetChoice().active) {
                settled = 0;
                if (m->GetTextObject() && EndsWith(m->GetTextObject()->GetTokens(), kChangeController))
                    m_padSelectSeen = true;
                // "No" is a cancel; "Yes" a decide on the first row, which the cursor is walked to.
                const bool yes = answers.empty() || answers.front();
                const auto asked = [&] {
                    if (m->GetTextObject()) run.questions.push_back(m->GetTextObject()->GetTokens());
                };
                if (!yes) {
                    answers.pop_front();
                    asked();
                    return kCancel;
                }
                if (m->GetQuestion()->GetChoice().GetCursor() != 0) return kUp;
                if (!answers.empty()) answers.pop_front();
                asked();
                return kDecide;
            }
            if (m->GetTextObject() && m->GetTextObject()->NextIsKeyWait()) return kDecide;
        }
        if (!run.screen || !Waiting(behaviour, *run.screen)) {
            settled = 0;
            return 0;
        }
        // A wait that has just begun is given a frame to settle.
        if (++settled < 2 || plan.empty()) return 0;
        settled = 0;
        Press press = plan.front();
        plan.pop_front();
        if (press.check) press.check();
        return press.button;
    }

    // Plays the screen on the current mode's behaviour `owner` (started by start) until it ends.
    Run Play(const std::function<std::shared_ptr<Game::CoSetting>()>& start,
             const QXFramework::Behaviour* owner, std::deque<Press> plan, std::deque<bool> answers,
             int budget) {
        Run run;
        run.screen = start();
        int frame = 0, settled = 0;
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
            w = Gamepad::Words{};
            if (++frame % 2 != 0 || !owner) return;
            w.hold = w.trigger = w.repeat = Choose(*owner, run, plan, answers, settled);
        };
        if (!run.screen) return run;
        run.ended = TestSupport::FrameWatchdog().RunUntil(
            [&] { return run.screen->GetResumePoint() == Game::CoSetting::kFinished; }, budget,
            "the options screen to end");
        GameHarness::beforeFrame = nullptr;
        GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
        run.left = plan.size();
        return run;
    }

    // Opens the board's options screen on a board scene and plays it.
    Run OpenOnBoard(std::deque<Press> plan, std::deque<bool> answers = {}, int budget = 3000) {
        std::shared_ptr<Game::CoSetting> screen;
        auto scene = TestSupport::BoardScene::Steps({[&screen](TestSupport::BoardScene& s) {
            s.SetDrawHooks(nullptr, &Game::FieldFrameUpdate, s.shared_from_this());
            screen = Game::CoSetting::Create(Game::CoSetting::kBoard);
            s.StartCo(screen);
        }});
        m_scene = scene;
        LeaveBoard();
        if (!Enter(scene)) return {};
        return Play(
            [&] {
                TestSupport::FrameWatchdog().RunUntil([&] { return screen != nullptr; }, 100,
                                                      "the scene's first step");
                return screen;
            },
            scene.get(), std::move(plan), std::move(answers), budget);
    }

    // Opens the title's options screen with the settings button of the title's menu and plays it.
    Run OpenOnTitle(std::deque<Press> plan, std::deque<bool> answers = {}, int budget = 3000) {
        if (!TestSupport::EnterTitleMode([] {
                return dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current()) != nullptr;
            }))
            return {};
        int frame = 0;
        GameHarness::beforeFrame = [&] {
            Gamepad::Words& w = GamepadInstance().Slot(kKeyboard);
            w = Gamepad::Words{};
            const auto exec = TitleExec();
            if (++frame % 2 != 0 || !exec || Game::SettingInstance) return;
            if (exec->InPressStart())
                w.hold = w.trigger = w.repeat = kDecide;
            else if (exec->InMenu())
                w.hold = w.trigger = w.repeat = kRestore; // the settings button (0x40)
        };
        if (!TestSupport::FrameWatchdog().RunUntil([] { return Game::SettingInstance != nullptr; }, 600,
                                                   "the title's options screen"))
            return {};
        const auto exec = TitleExec();
        return Play(
            [exec]() -> std::shared_ptr<Game::CoSetting> {
                const auto& stack = exec->GetCoroutines();
                for (std::size_t i = 0; i < stack.Size(); ++i)
                    if (auto screen = std::dynamic_pointer_cast<Game::CoSetting>(stack.At(i))) return screen;
                return nullptr;
            },
            exec.get(), std::move(plan), std::move(answers), budget);
    }
    static std::shared_ptr<Title::TitleExec> TitleExec() {
        if (auto* title = dynamic_cast<Title::TitleMain*>(ModeManager::GetInstance().Current()))
            for (const auto& behaviour : title->GetMain().GetBehaviours())
                if (auto exec = std::dynamic_pointer_cast<Title::TitleExec>(behaviour)) return exec;
        return nullptr;
    }

    static constexpr TextID kChangeController = 2714;
    bool m_keyConfigSeen = false;
    bool m_padSelectSeen = false;
    std::shared_ptr<TestSupport::BoardScene> m_scene;
    TestSupport::SettingsKeeper m_settings;
    // The message speed row sets the menus' automatic steps; they are given back with the settings.
    TestSupport::ScopedValue<std::int32_t> m_cursorInterval{Game::AutoCursorInterval, 18};
    TestSupport::ScopedValue<std::int32_t> m_moneyInterval{Game::AutoMoneyInterval, 18};
    TestSupport::ScopedValue<int> m_language{::CurrentLanguage, 1};
    HelpLog m_help;
    Utility::Service<GameWork::IGoodsHelpLog>::Scope m_helpScope{m_help};
};

} // namespace OptionsTest
