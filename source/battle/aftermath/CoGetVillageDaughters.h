// The girls who travel with a beaten player move over to the winner, each with her own words.
// A devil winner or a partner slot gets none, and a monster on either side has none to give or take.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoGetVillageDaughters : public QXFramework::Behaviour::Co {
public:
    CoGetVillageDaughters(int winner, int loser) : m_winner(winner), m_loser(loser) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_winner;
    int m_loser;
    // The girls who move, bit 0 Zozaduz ... bit 3 Vaviv.
    int m_girls = 0;
    // The next girl to speak.
    int m_girlIndex = 0;
};

} // namespace Battle
