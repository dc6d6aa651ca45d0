/*
 * Runs the jump check for the current player in a single call, on the loaded map's cells found
 * through the behaviour's main, or through null without a behaviour.
 */
#include "game/checks/CoCheckJumpMasu.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/JumpCheck.h"
#include "game/cursor/CursorSteps.h"

namespace Game {

bool CoCheckJumpMasu::operator()(QXFramework::Behaviour::Ptr self) {
    CursorSteps::JumpDestination =
        JumpCheckOn(LoadedBoardCells(self ? self->GetMain() : nullptr), m_mode, LoadedMapId,
                    GameWork::World().currentPlayer, DamageValue);
    m_resume = kFinished;
    return false;
}

} // namespace Game
