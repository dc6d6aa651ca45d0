// Area 3's entrance: the boss lands at square (81, 83).
#pragma once

#include "game/story/BossSquareTable.h"
#include "game/story/CoBossLanding.h"

namespace Game {

class CoPyramidIn : public CoBossLanding {
public:
    CoPyramidIn() : CoBossLanding(PyramidLandingSquare.column, PyramidLandingSquare.row, 283, 3) {}
};

} // namespace Game
