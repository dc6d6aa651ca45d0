// What a surrender costs the loser and gives the winner. A player winner takes a monster's
// surrender drop or money; against a player it takes the girls and chooses in the surrender menu,
// and the loser's grudge grows by 5. A monster winner takes a loss from the surrendering player
// (the thief of row 175 takes all the items, magic and money).
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoSurrenderSub : public QXFramework::Behaviour::Co {
public:
    CoSurrenderSub(int winner, int loser) : m_winner(winner), m_loser(loser) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_winner;
    int m_loser;
};

} // namespace Battle
