// The screens and checks the board cursor hands a decision to: the Examine window of a square
// (Game::CoInspect), the walk to a chosen square (Game::CoPlLeave) and the jump check
// (Game::CoCheckJumpMasu). (The attack target choice is GameWork::Magic::sel_attack.)
// A test replaces a maker with a Maker::Scope and sets the result word its coroutine reports.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <cstdint>
#include <memory>

namespace Game::CursorSteps {

using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

extern Maker<CoPtr(int squareKind)> inspect;
extern Maker<CoPtr(int direction, int steps)> plLeave;
extern Maker<CoPtr(int kind)> checkJumpMasu;

// What the walk and the jump check reported: whether the piece moved and the jump destination (-1
// none). Each maker's coroutine sets its word.
extern bool LeaveMoved;
extern std::int32_t JumpDestination;

} // namespace Game::CursorSteps
