// Area 3's entrance: the boss lands at square (81, 83).
#pragma once

#include "game/story/CoBossLanding.h"

namespace Game {

class CoPyramidIn : public CoBossLanding {
public:
    CoPyramidIn() : CoBossLanding(81, 83, 283, 3) {}
};

} // namespace Game
