/*
 * Runs the direction of one action as a child coroutine and resets the action's direction state
 * before and after it.
 */
#include "battle/standins/CoBaMain.h"

#include "battle/flow/DirectionState.h"
#include "battle/standins/CoDirection.h"

namespace Battle {

bool CoBaMain::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        Direction.ResetAction();
        // Set before the call so that the next pass goes straight to the closing reset.
        m_resume = 1;
        if (State().sides[m_action.actingSide & 1].command != 4) {
            auto direction = std::allocate_shared<CoDirection>(QX::Allocator<CoDirection>(), &m_action, m_damage);
            if (self->GetCoroutines().Call(direction, self)) return true;
        }
    }
    Direction.ResetAction();
    m_resume = kFinished;
    return false;
}

} // namespace Battle
