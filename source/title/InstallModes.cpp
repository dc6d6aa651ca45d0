#include "title/InstallModes.h"

#include "foundation/screen/ModeManager.h"
#include "game/mode/InstallBoardGame.h"
#include "game/mode/Logo.h"
#include "graphics/movie/CDemo.h"

void InstallGameModes() {
    ModeFactories::logo = &Logo::CLogo::Create;
    Demo::CDemo::InstallModeFactory();
    Game::InstallBoardGame();
    // Until the title screen exists, the opening movie hands back to the logo.
    if (!ModeFactories::title) ModeFactories::title = &Logo::CLogo::Create;
}
