/*
 * Closes three consecutive window slots counted from m_windowBase, then empties them.
 */
#include "battle/aftermath/CoBtaEnd.h"

#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

bool CoBtaEnd::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume == kStart) {
        Game::GameBehaviour::SelWinFree(m_selection);
        // Bit 0x8000 lets these two close without waiting; the third close decides whether the
        // coroutine yields before the slots are emptied.
        self->WindowDisable(m_windowBase, 3 | 0x8000);
        self->WindowDisable(m_windowBase + 1, 4 | 0x8000);
        m_resume = 1;
        if (self->WindowDisable(m_windowBase + 2, 1)) return true;
    }
    for (int slot = m_windowBase; slot < m_windowBase + 3; ++slot)
        QXFramework::Main::ClearWindow(slot);
    m_resume = kFinished;
    return false;
}

} // namespace Battle
