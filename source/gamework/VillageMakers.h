// The makers of the village scenes that the square dispatch starts: the visit of a village
// (GameWork::VillageBehaviour::CoVillage with GameWork::Village::Create), and the devil's actions
// on a village square and on becoming the devil; a test replaces one with a Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>

namespace GameWork::Makers {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// The visit of village v (0-53) by the current player.
extern Game::Maker<CoPtr(int village)> villageVisit;
// The devil's recovery at a village of its side.
extern Game::Maker<CoPtr()> devilRecover;
// The devil takes village v.
extern Game::Maker<CoPtr(int village)> devilGetVillage;
// Player becomes the devil (flag 1: from a landing event).
extern Game::Maker<CoPtr(int player, int flag)> devilSetParameter;

} // namespace GameWork::Makers
