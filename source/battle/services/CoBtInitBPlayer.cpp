#include "battle/services/CoBtInitBPlayer.h"

#include "battle/rules/state/BattleState.h"

namespace Battle {

CoBtInitBPlayer::CoBtInitBPlayer(int slot, bool fadeIn, bool waitLoad)
    : m_slot(slot), m_fadeIn(fadeIn), m_waitLoad(waitLoad), m_battleSlot(GetSlot(slot)) {}

bool CoBtInitBPlayer::operator()(QXFramework::Behaviour::Ptr) {
    m_battleSlot->present = 1;
    m_resume = kFinished;
    return false;
}

} // namespace Battle
