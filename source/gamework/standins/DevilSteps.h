// The devil's events behind one replaceable maker each: events 1-9 of the devil's menu and the
// scenes that reopen the box squares and the shops and banks when the devil's closing of them runs
// out. Debilitate, Rough Up, Keep Moving, Worker Strike, Come Here and the two reopening scenes are
// the coroutines of gamework/devil/, made for the current player; the events that later parts of
// the game bring end at once, draw nothing and leave the devil's summonsResult alone. A test
// replaces one with a Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <array>
#include <memory>

namespace GameWork::DevilSteps {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// Event k (1-9) of the devil's menu; entry 0 is unused (Land Warp is the devil's own).
// Events 5, 6, 8 and 9 make their real sequences (gamework/devil/DevilWorldEventMakers.h).
extern std::array<Game::Maker<CoPtr()>, 10> events;
extern Game::Maker<CoPtr()> eventBox;
extern Game::Maker<CoPtr()> eventShop;

} // namespace GameWork::DevilSteps
