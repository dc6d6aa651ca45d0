/*
 * Ends a battle in its first step, leaving BossDefeatFlag at 0 for the caller.
 */
#include "battle/standins/CoFakeBattle.h"

namespace Battle {

bool CoFakeBattle::operator()(QXFramework::Behaviour::Ptr) {
    BeatMonsters(m_count, m_fighters);
    m_resume = kFinished;
    return false;
}

void CoFakeBattle::BeatMonsters(int, const FighterList&) { BossDefeatFlag = 0; }

} // namespace Battle
