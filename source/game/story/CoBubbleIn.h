// Area 9's first entrance: the boss lands at square (10, 103).
#pragma once

#include "game/story/CoBossLanding.h"

namespace Game {

class CoBubbleIn : public CoBossLanding {
public:
    CoBubbleIn() : CoBossLanding(10, 103, 270, 0) {}
};

} // namespace Game
