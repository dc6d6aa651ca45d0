// Area 9's first entrance: the boss lands at square (10, 103).
#pragma once

#include "game/story/BossSquareTable.h"
#include "game/story/CoBossLanding.h"

namespace Game {

class CoBubbleIn : public CoBossLanding {
public:
    CoBubbleIn() : CoBossLanding(BubbleLandingSquare.column, BubbleLandingSquare.row, 270, 0) {}
};

} // namespace Game
