/*
 * Holds the cursor's result words and the default makers, each of which builds a new coroutine for
 * the caller to run.
 */
#include "game/standins/CursorSteps.h"

#include "game/checks/CoCheckJumpMasu.h"
#include "game/pieces/CoPlLeave.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace Game::CursorSteps {

bool LeaveMoved = false;
std::int32_t JumpDestination = -1;

namespace CursorStepsLocal {

CoPtr Ends() {
    return GameBehaviour::MakeCo<EndsAtFirstStep>("Game::CursorSteps::inspect");
}

} // namespace CursorStepsLocal

Maker<CoPtr(int)> inspect{[](int) { return CursorStepsLocal::Ends(); }};
Maker<CoPtr(int, int)> plLeave{[](int direction, int steps) -> CoPtr {
    // Cleared when the walk is made, before it runs, so an earlier walk's true cannot be read as
    // this one's result.
    LeaveMoved = false;
    return GameBehaviour::MakeCo<CoPlLeave>(direction, steps);
}};
Maker<CoPtr(int)> checkJumpMasu{
    [](int mode) -> CoPtr { return GameBehaviour::MakeCo<CoCheckJumpMasu>(mode); }};

} // namespace Game::CursorSteps
