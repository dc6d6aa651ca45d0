// The screens and checks the board cursor hands a decision to, which other parts of the game build:
// the square inspection, the walk to a chosen square (Game::CoPlLeave), the jump check
// (Game::CoCheckJumpMasu) and the attack target choice (GameWork::Magic::sel_attack).
// The walk is Game::CoPlLeave and the jump check Game::CoCheckJumpMasu. The others are stand-ins
// until those parts land: each coroutine ends in its first step; the target choice selects none.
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
extern Maker<CoPtr(int spell)> selAttack;

// What the walk, the jump check and the target choice reported: whether the piece moved, the
// jump destination (-1 none) and the selected fighter (-1 none). Each maker's coroutine sets its word.
extern bool LeaveMoved;
extern std::int32_t JumpDestination;
extern std::int32_t SelectedTarget;

} // namespace Game::CursorSteps
