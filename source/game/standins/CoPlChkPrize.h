// The prize check after a defeat: the bounty paid to the winner.
// Stand-in until the death issue: keeps the winner, the defeated, the pay, the message flags (0) and the
// sound effect (49). It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoPlChkPrize : public EndsAtFirstStep {
public:
    CoPlChkPrize(int winner, int defeated, int pay) : winner(winner), defeated(defeated), pay(pay) {}

    int winner;
    int defeated;
    int pay;
    int messageFlags = 0;
    int soundEffect = 49;
};

} // namespace Game
