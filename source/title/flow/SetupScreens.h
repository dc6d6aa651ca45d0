// The screens of a new game that the local flow starts and whose results it reads: the level
// selection, the player count, and the saved-player to final-check screens. Each is reached through
// a replaceable maker, so that tests put scripted screens in their place.
#pragma once

#include "game/script/Maker.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title::SetupScreens {

using Co = QXFramework::Behaviour::Co;
using Flow = TitleGo::TotalCoroutine;

// The player-count screen's outcome: status -1 cancelled, 0 decided, with the composition.
struct Composition {
    int status = -1;
    int index = 0;
    int humans = 0;
    int players = 0;
    int localHumans = 0;
    int guests = 0;
};

// Starts the level selection on the setup behaviour; afterwards its result: -1 cancelled, else the
// level 0-2.
extern Game::Maker<void(TitleGo&)> startLevel;
extern Game::Maker<int()> levelResult;
// Starts the player count; afterwards its outcome.
extern Game::Maker<void(TitleGo&)> startCount;
extern Game::Maker<Composition()> countResult;

// The screens after the player count, each made for the flow; the flow pushes them itself.
extern Game::Maker<std::shared_ptr<Co>(Flow&)> makeSplSel;
// The saved-player result: -1 back, 0 done, 1 the totals could not be written.
extern Game::Maker<int()> splSelResult;
extern Game::Maker<std::shared_ptr<Co>(Flow&)> makeSplTrn;
// The order result: -1 back.
extern Game::Maker<int()> splTrnResult;
extern Game::Maker<std::shared_ptr<Co>(Flow&)> makeInpSel;
extern Game::Maker<std::shared_ptr<Co>(Flow&)> makeChrSel;
extern Game::Maker<std::shared_ptr<Co>(Flow&)> makeComSel;
extern Game::Maker<std::shared_ptr<Co>(Flow&)> makeSttChk;

} // namespace Title::SetupScreens
