/*
 * Sets the logo, title and reset factories, lets the demo and board game install theirs, and binds
 * the title's game loop.
 */
#include "title/InstallModes.h"

#include "foundation/core/Service.h"
#include "screen/ModeManager.h"
#include "game/mode/InstallBoardGame.h"
#include "game/mode/Logo.h"
#include "graphics/movie/CDemo.h"
#include "title/shell/CReset.h"
#include "title/shell/TitleGameLoop.h"
#include "title/shell/TitleMain.h"

void InstallGameModes() {
    // Static, so that the address given to Bind stays valid after the return.
    static Title::TitleGameLoop loop;
    ModeFactories::logo = &Logo::CLogo::Create;
    Demo::CDemo::InstallModeFactory();
    Game::InstallBoardGame();
    ModeFactories::title = &Title::TitleMain::Create;
    ModeFactories::reset = &Reset::CReset::Create;
    // The start-up loader also reads the title's files.
    Utility::Service<IGameLoop>::Bind(&loop);
}
