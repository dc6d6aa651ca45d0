/*
 * Supplies the default makers for the inspect, walk and jump-check coroutines, and holds the two
 * result words they report through.
 */
#include "game/cursor/CursorSteps.h"

#include "game/checks/CoCheckJumpMasu.h"
#include "game/inspect/CoInspect.h"
#include "game/pieces/CoPlLeave.h"
#include "game/script/GameBehaviour.h"

namespace Game::CursorSteps {

bool LeaveMoved = false;
std::int32_t JumpDestination = -1;

Maker<CoPtr(int)> inspect{[](int kind) -> CoPtr { return GameBehaviour::MakeCo<CoInspect>(kind, 0); }};
Maker<CoPtr(int, int)> plLeave{[](int direction, int steps) -> CoPtr {
    // Cleared as each walk is made, so an earlier walk's result cannot count for this one.
    LeaveMoved = false;
    return GameBehaviour::MakeCo<CoPlLeave>(direction, steps);
}};
Maker<CoPtr(int)> checkJumpMasu{
    [](int mode) -> CoPtr { return GameBehaviour::MakeCo<CoCheckJumpMasu>(mode); }};

} // namespace Game::CursorSteps
