/*
 * Closes the take menu's windows as a chain of steps. A step either waits or loops on to the next
 * one, so steps that need no wait are run through in a single call. The registry slots are emptied
 * only after all three windows have had their close step, and the message window goes last.
 */
#include "battle/aftermath/CoTakeCmdWdClr.h"

#include "battle/aftermath/BedTakeWork.h"
#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace CoTakeCmdWdClrLocal {

enum Step : int { kClose = 0, kSide1, kMenu, kRelease, kDone };

constexpr QXFramework::WinType kSide0Window = 5;
constexpr QXFramework::WinType kSide1Window = 6;
constexpr QXFramework::WinType kMenuWindow = 7;

} // namespace CoTakeCmdWdClrLocal

bool CoTakeCmdWdClr::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case CoTakeCmdWdClrLocal::kClose:
            Game::GameBehaviour::SelWinFree(TakeWork().menuWindow);
            m_resume = CoTakeCmdWdClrLocal::kSide1;
            if (self->WindowDisable(CoTakeCmdWdClrLocal::kSide0Window, 0x8003)) return true;
            continue;
        case CoTakeCmdWdClrLocal::kSide1:
            // The next step is stored before the call: after a waiting return the coroutine must
            // not disable the same window a second time.
            m_resume = CoTakeCmdWdClrLocal::kMenu;
            if (self->WindowDisable(CoTakeCmdWdClrLocal::kSide1Window, 0x8004)) return true;
            continue;
        case CoTakeCmdWdClrLocal::kMenu:
            m_resume = CoTakeCmdWdClrLocal::kRelease;
            if (self->WindowDisable(CoTakeCmdWdClrLocal::kMenuWindow, 1)) return true;
            continue;
        case CoTakeCmdWdClrLocal::kRelease:
            // Reached once the wait for the menu window is over, so no slot is emptied while its
            // window is still closing.
            QXFramework::Main::ClearWindow(CoTakeCmdWdClrLocal::kSide0Window);
            QXFramework::Main::ClearWindow(CoTakeCmdWdClrLocal::kSide1Window);
            QXFramework::Main::ClearWindow(CoTakeCmdWdClrLocal::kMenuWindow);
            m_resume = CoTakeCmdWdClrLocal::kDone;
            if (self->MessageWindowClose(false)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
