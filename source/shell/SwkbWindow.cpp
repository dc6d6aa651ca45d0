/*
 * Shows one notice after another for players whose lost-pad bits ask for it, driven by Update once
 * a frame. While a notice is up, the key-down handler is empty and localWindow keeps the message
 * key on this machine; both are put back once no further notice waits.
 */
#include "shell/SwkbWindow.h"

#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/window/CWindowMessage.h"
#include "kernel/app/Application.h"
#include "net/SyncGamepad.h"
#include "shell/GameMain.h"

SwkbWindow::~SwkbWindow() = default;

SwkbWindow& SwkbWindow::Instance() {
    static SwkbWindow instance;
    return instance;
}

bool SwkbWindow::OpenNext() {
    const Gamepad& pad = GamepadInstance();
    const bool allPads = pad.GetInputMode() == 2 || pad.GetInputMode() == 3 ||
                         Utility::Service<GameWork::IBoardInput>::Get().SharedInputState() == 3;
    int player = -1;
    // Bit 8 + i marks a notice still to show, and bit i must be set too unless all pads are read
    // together. Flags 0x505 give player 0 first, then player 2.
    for (int i = 0; i < 4 && player < 0; ++i)
        if (((PadLostFlags & (1u << i)) || allPads) && (PadLostFlags & (1u << (8 + i)))) player = i;
    if (player < 0) return false;
    net::SyncGamepadInstance().localWindow = true;
    m_window = std::make_shared<Window::CWindowMessage>(4, std::array<int, 2>{280, 264},
                                                        std::array<float, 2>{720, 144});
    m_window->Open(0);
    const std::string name =
        player < GameWork::GetPlayerCount() ? GameWork::GetPlayerParam(player).p.name : std::string();
    m_window->SetText(GetText(4265), {String::CStringBase::Arg(name)}, 0, 0, false);
    // Clearing the waiting bit keeps the same notice from opening again: 0x505 becomes 0x405 after
    // player 0.
    PadLostFlags &= ~(1u << (8 + player));
    return true;
}

void SwkbWindow::Release() {
    if (!m_window) return;
    m_window.reset();
    net::SyncGamepadInstance().localWindow = false;
}

void SwkbWindow::Update() {
    if (!m_window) {
        if (!OpenNext()) return;
        Kernel::SetKeyDownHandler({});
    }
    m_window->Update();
    m_window->Draw(0, 0);
    const int state = m_window->GetState();
    if (state == Window::CWindowMessage::Shown) {
        m_window->Close();
    } else if (state == Window::CWindowMessage::Closed) {
        m_window.reset();
        // The next notice is tried before anything is restored, so Esc and F1 stay off between two
        // notices.
        if (!OpenNext()) {
            InstallKeyHandler();
            net::SyncGamepadInstance().localWindow = false;
        }
    }
}
