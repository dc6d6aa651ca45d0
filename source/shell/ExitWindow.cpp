#include "shell/ExitWindow.h"

#include "shell/GameMain.h"
#include "foundation/text/GameText.h"
#include "foundation/input/Gamepad.h"
#include "screen/ModeManager.h"
#include "foundation/records/WorldRecord.h"
#include "framework/window/CWindowMessage.h"
#include "kernel/app/Application.h"
#include "net/SyncGamepad.h"

namespace ExitWindowLocal {

std::shared_ptr<Window::CWindowMessage> s_window;
int s_savedInputMode = 0;

// Closes the window and gives back what the question took: the pad synchronisation, the slots it
// listened to and the input mode it found.
void Dismiss() {
    s_window.reset();
    net::SyncGamepadInstance().systemSuspend = false;
    Gamepad& pad = GamepadInstance();
    pad.ClearListen();
    pad.SetInputMode(s_savedInputMode);
}

} // namespace ExitWindowLocal

const std::shared_ptr<Window::CWindowMessage>& ExitWindow::Current() {
    return ExitWindowLocal::s_window;
}

void ExitWindow::Open() {
    // Online, the question is this machine's own: pad synchronisation waits until it has closed.
    net::SyncGamepadInstance().systemSuspend = true;
    Gamepad& pad = GamepadInstance();
    ExitWindowLocal::s_savedInputMode = pad.GetInputMode();
    pad.SetInputMode(4);
    pad.ClearListen();
    const ModeManager* modes = ModeManager::GetInstancePointer();
    if (modes && modes->IsGameMain()) {
        for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
            const int slot = GameWork::GetPlayerParam(i).pad_slot;
            if (slot >= 0 && slot <= 4) pad.SetListen(slot, true);
        }
    } else {
        for (int s = 0; s < 4; ++s)
            pad.SetListen(s, true);
    }
    pad.SetListen(4, true);
    ExitWindowLocal::s_window = std::make_shared<Window::CWindowMessage>(4, 0, std::array<int, 2>{184, 240},
                                                        std::array<int, 2>{912, 192});
    ExitWindowLocal::s_window->SetText(GetText(4266), {}, 0, 0, false);
    ExitWindowLocal::s_window->OpenYesNo(1);
}

bool ExitWindow::Update() {
    if (!ExitWindowLocal::s_window) return false;
    ExitWindowLocal::s_window->Update();
    ExitWindowLocal::s_window->Draw(0, 0);
    // No online asker starts a decision here: the question takes input at once.
    Window::QuestionReady = false;
    // The frame loop must not clear the pad records that the question reads.
    if (ExitWindowLocal::s_window->GetQuestion() && ExitWindowLocal::s_window->GetQuestion()->GetChoice().active)
        net::SyncGamepadInstance().inputHold = false;
    switch (ExitWindowLocal::s_window->GetState()) {
    case Window::CWindowMessage::Yes:
        Kernel::QuitFlag = true;
        break;
    case Window::CWindowMessage::No:
        ExitWindowLocal::s_window->Close();
        break;
    case Window::CWindowMessage::Closed:
        ExitWindowLocal::Dismiss();
        break;
    default:
        break;
    }
    return true;
}

void ExitWindow::Release() {
    // Kept after a yes until the game shuts down; its blocks go back before the pools are released.
    // Nothing of the question outlives it. The shutdown releases it before the modes, which restore
    // their own input mode in turn.
    if (ExitWindowLocal::s_window) ExitWindowLocal::Dismiss();
}
