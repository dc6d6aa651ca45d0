#include "title/InstallModes.h"

#include "foundation/ExitWindow.h"
#include "foundation/GameMain.h"
#include "foundation/ModeManager.h"
#include "foundation/SwkbWindow.h"
#include "game/Logo.h"

void InstallGameModes() {
    ModeFactories::logo = &Logo::CLogo::Create;
    ExitWindow::Install();
    GameHooksLoop.padLostNotice = [] { SwkbWindow::Instance().Update(); };
}
