// The devil's events behind one replaceable maker each: events 1-9 of the devil's menu (Debilitate,
// Rough Up, Keep Moving, Worker Strike, Regression, Army Attack, Come Here, Market Crash, Great
// Army Attack) and the scenes that reopen the box squares and the shops and banks when the devil's
// closing of them runs out, each made for the current player (the devil). A test replaces one with
// a Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <array>
#include <memory>

namespace GameWork::DevilSteps {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

// Event k (1-9) of the devil's menu; entry 0 is unused (Land Warp is the devil's own and ends at
// once here).
extern std::array<Game::Maker<CoPtr()>, 10> events;
extern Game::Maker<CoPtr()> eventBox;
extern Game::Maker<CoPtr()> eventShop;

} // namespace GameWork::DevilSteps
