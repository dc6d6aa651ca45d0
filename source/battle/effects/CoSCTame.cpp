/*
 * Gives one slot one status through BsSetStatus. Slot and status come either directly from the
 * caller or from a control record, whose ability row is translated by StatusOfRow; both ways lead
 * to the same two runs.
 */
#include "battle/effects/CoSCTame.h"

#include "battle/rules/status/BST.h"
#include "battle/state/CoBsSetStatus.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

CoSCTame::CoSCTame(int slot, int status) : m_slot(slot), m_status(status) {}

CoSCTame::CoSCTame(const MGC_CNTRL* control) {
    // The record is read now: the player may reuse it before the coroutine first runs.
    if (control) {
        m_slot = control->side;
        m_status = StatusOfRow(control->index);
    }
}

void CoSCTame::Start(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int status) {
    if (!behaviour) return;
    behaviour->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoSCTame>(slot, status));
}

// Row 6, for example, gives BST_HARD, while an unlisted row such as 16 gives -1, which the first
// run treats as nothing to do.
int CoSCTame::StatusOfRow(int ability) {
    switch (ability) {
    case 1:
        return BST_ACCUM;
    case 3:
        return BST_CONCENT;
    case 6:
        return BST_HARD;
    case 10:
        return BST_STOOD;
    case 11:
        return BST_FOOTWORK;
    default:
        return -1;
    }
}

bool CoSCTame::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    auto* owner = dynamic_cast<Game::GameBehaviour*>(self.get());
    // This test must stay ahead of the cast to BST below, since -1 is no status.
    if (m_status < 0 || !owner) {
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    BsSetStatus(*owner, m_slot, BST(m_status), true);
    return true;
}

} // namespace Battle
