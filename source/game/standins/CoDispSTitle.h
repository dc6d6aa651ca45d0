// The area's title card.
// Stand-in until the title-card part lands: it ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoDispSTitle : public EndsAtFirstStep {};

} // namespace Game
