/*
 * Gives each maker its default: a lambda without captures that passes its arguments on and hands
 * the bool back unchanged, so whether the status check waits is decided by the scene's own code.
 */
#include "game/checks/StatusCheckSteps.h"

#include "event/ufo/CoUfo.h"
#include "game/checks/CoHelpBiri.h"
#include "game/script/GameBehaviour.h"
#include "gamework/devil/Devil.h"
#include "gamework/magic/Magic.h"

namespace Game::StatusSteps {

Maker<bool(GameBehaviour&, int, int)> devilReturn{[](GameBehaviour& behaviour, int player, int quiet) {
    return GameWork::Devil::GetInstance().DevilReturn(behaviour, player, quiet);
}};
Maker<bool(GameBehaviour&, int, int, int)> grudgeLink{
    [](GameBehaviour& behaviour, int user, int target, int kind) {
        return GameWork::Magic::GetInstance().Uramigorosi(behaviour, user, target, kind);
    }};
Maker<bool(GameBehaviour&, int)> ufo{
    [](GameBehaviour& behaviour, int mode) { return Event::Ufo(behaviour, mode); }};
// The coroutine is made and started right here, and the answer is the one StartCo gives.
Maker<bool(GameBehaviour&, GameWork::Param*, GameWork::PlayerParam*)> helpBiri{
    [](GameBehaviour& behaviour, GameWork::Param* fighter, GameWork::PlayerParam* player) {
        return behaviour.StartCo(GameBehaviour::MakeCo<CoHelpBiri>(fighter, player));
    }};

} // namespace Game::StatusSteps
