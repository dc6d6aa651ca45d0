#include "game/standins/CursorSteps.h"

#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"

namespace Game::CursorSteps {

bool LeaveMoved = false;
std::int32_t JumpDestination = -1;
std::int32_t SelectedTarget = -1;

namespace {

CoPtr Ends() {
    return GameBehaviour::MakeCo<EndsAtFirstStep>();
}

} // namespace

Maker<CoPtr(int)> inspect{[](int) { return Ends(); }};
Maker<CoPtr(int, int)> plLeave{[](int, int) {
    LeaveMoved = false;
    return Ends();
}};
Maker<CoPtr(int)> checkJumpMasu{[](int) {
    JumpDestination = -1;
    return Ends();
}};
Maker<CoPtr(int)> selAttack{[](int) {
    SelectedTarget = -1;
    return Ends();
}};

} // namespace Game::CursorSteps
