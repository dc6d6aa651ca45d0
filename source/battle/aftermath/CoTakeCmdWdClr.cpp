#include "battle/aftermath/CoTakeCmdWdClr.h"

#include "battle/aftermath/BedTakeWork.h"
#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

namespace {

enum Step : int { kClose = 0, kSide1, kMenu, kRelease, kDone };

constexpr QXFramework::WinType kSide0Window = 5;
constexpr QXFramework::WinType kSide1Window = 6;
constexpr QXFramework::WinType kMenuWindow = 7;

} // namespace

bool CoTakeCmdWdClr::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kClose:
            Game::GameBehaviour::SelWinFree(TakeWork().menuWindow);
            m_resume = kSide1;
            if (self->WindowDisable(kSide0Window, 0x8003)) return true;
            continue;
        case kSide1:
            m_resume = kMenu;
            if (self->WindowDisable(kSide1Window, 0x8004)) return true;
            continue;
        case kMenu:
            m_resume = kRelease;
            if (self->WindowDisable(kMenuWindow, 1)) return true;
            continue;
        case kRelease:
            QXFramework::Main::ClearWindow(kSide0Window);
            QXFramework::Main::ClearWindow(kSide1Window);
            QXFramework::Main::ClearWindow(kMenuWindow);
            m_resume = kDone;
            if (self->MessageWindowClose(false)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
