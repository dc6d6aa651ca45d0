/*
 * Runs the destination search in one step and never waits; on a behaviour that is no GameBehaviour
 * it clears DestCount, so the caller finds no destination instead of an older result.
 */
#include "game/map/CoGoPlace.h"

#include "game/rules/DestinationSearch.h"
#include "game/script/GameBehaviour.h"

namespace Game {

bool CoGoPlace::operator()(QXFramework::Behaviour::Ptr self) {
    if (auto* board = dynamic_cast<GameBehaviour*>(self.get()))
        board->GoPlace(m_direction, m_steps, m_mode);
    else
        DestCount = 0;
    m_resume = kFinished;
    return false;
}

} // namespace Game
