// The game setup in the test process: a mode that hosts Title::TitleGo in a Main of its own, as the
// title mode does, with the setup's sprite lists loaded. A test pushes one setup step (a menu or a
// flow) on the setup behaviour and runs frames until it has ended, with scripted pads.
#pragma once

#include "foundation/input/Gamepad.h"
#include "screen/Mode.h"
#include "screen/ModeManager.h"
#include "shell/GameMain.h"
#include "framework/script/Main.h"
#include "support/BoardGame.h"
#include "support/FrameWatchdog.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleResourcePath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace TitleFlowTest {

class HostMode : public Mode {
public:
    static HostMode* s_current;
    // Counts the hosts made, so that a new one is told from the one before at the same address.
    static int s_made;

    HostMode() {
        m_go = Title::TitleGo::Create();
        if (m_go->SpriteAnimeCount() == 0) m_go->LoadSpriteAnimes(SetupSprites());
        // The script of the setup behaviour is not what these tests look at: the pushed step runs
        // above it, and the behaviour stays while it runs.
        m_go->GetCoroutines().Start(std::make_shared<Stay>());
        m_main.AddBehaviour(m_go);
        GamepadInstance().SetInputMode(2);
        s_current = this;
        ++s_made;
    }
    ~HostMode() override {
        if (s_current == this) s_current = nullptr;
        for (const QXFramework::Behaviour::Ptr& behaviour : m_main.GetBehaviours()) {
            behaviour->SetDrawHooks(nullptr, nullptr, nullptr);
            behaviour->GetCoroutines().Clear();
        }
        QXFramework::Main::ClearWindows();
    }
    void Update() override {
        m_main.Exec();
        m_main.Draw();
    }

    Title::TitleGo& Go() { return *m_go; }
    const std::shared_ptr<Title::TitleGo>& GoPtr() { return m_go; }
    QXFramework::Main& GetMain() { return m_main; }

    // The sprite list of the setup behaviour, index = position.
    static QXFramework::Behaviour::PathList SetupSprites() {
        return Title::TitleSpritePaths("NEW_TITLE_01.spranm", false);
    }

private:
    // Keeps the behaviour's stack from emptying under the pushed steps.
    class Stay : public QXFramework::Behaviour::Co {
    public:
        bool operator()(QXFramework::Behaviour::Ptr) override { return true; }
    };

    QXFramework::Main m_main;
    std::shared_ptr<Title::TitleGo> m_go;
};

inline HostMode* HostMode::s_current = nullptr;
inline int HostMode::s_made = 0;

// Switches to a fresh host mode; null with a failure when it does not come.
inline HostMode* EnterHost() {
    if (!TestSupport::WaitForLoader()) return nullptr;
    const auto request = [] { ModeManager::GetInstance().Request([] { return std::make_unique<HostMode>(); }); };
    const int before = HostMode::s_made;
    request();
    const bool entered = TestSupport::FrameWatchdog().RunUntil(
        [&] {
            if (!ModeManager::GetInstance().IsSwitchPending() && HostMode::s_made == before) request();
            return HostMode::s_current && HostMode::s_made != before &&
                   ModeManager::GetInstance().Current() == HostMode::s_current &&
                   !ModeManager::GetInstance().IsSwitchPending();
        },
        400, "the setup host mode");
    return entered ? HostMode::s_current : nullptr;
}

// Scripted pads: each frame asks the script for the buttons of pad 0 and the keyboard (pressed, newly
// pressed and repeated in that frame).
class Pads {
public:
    using Script = std::function<std::uint32_t()>;
    explicit Pads(Script script) {
        GameHarness::beforeFrame = [script] {
            const std::uint32_t buttons = script();
            for (int slot = 0; slot < 5; ++slot) GamepadInstance().Slot(slot) = Gamepad::Words{};
            // Pad 0, and the keyboard that the seats without a pad of their own are given.
            for (const int slot : {0, 4}) {
                Gamepad::Words& words = GamepadInstance().Slot(slot);
                words.hold = words.trigger = words.repeat = buttons;
            }
        };
    }
    ~Pads() { GameHarness::beforeFrame = nullptr; }
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;
};

} // namespace TitleFlowTest
