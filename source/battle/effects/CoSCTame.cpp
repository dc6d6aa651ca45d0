#include "battle/effects/CoSCTame.h"

#include "battle/rules/status/BST.h"
#include "battle/state/CoBsSetStatus.h"
#include "game/script/GameBehaviour.h"

namespace Battle {

CoSCTame::CoSCTame(const MGC_CNTRL* control) {
    // The record is read now: the player may reuse it before the coroutine first runs.
    if (control) {
        m_side = control->side;
        m_row = control->index;
    }
}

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
    const int status = StatusOfRow(m_row);
    auto* owner = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (status < 0 || !owner) {
        m_resume = kFinished;
        return false;
    }
    m_resume = 1;
    BsSetStatus(*owner, m_side, BST(status), true);
    return true;
}

} // namespace Battle
