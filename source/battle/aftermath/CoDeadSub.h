// What a defeat costs the loser and gives the winner: a player winner's experience and levels, then
// a monster's money and drop, a monster's robbery of the player, or between two players the girls,
// the bounty, the defeat menu and the loser's grudge (+15); the hit man's contract ends with him or
// with his target's defeat.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoDeadSub : public QXFramework::Behaviour::Co {
public:
    CoDeadSub(int winner, int loser) : m_winner(winner), m_loser(loser) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The experience the winner gains from beating the loser (0 none).
    static int ExperienceGain(int winner, int loser);

private:
    int m_winner;
    int m_loser;
    int m_expGain = 0;
};

} // namespace Battle
