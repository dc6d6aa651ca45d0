// Reads a board overlay: overlay 2 stops the music and fades to black.
// Stand-in until the issue of the board map services: keeps the map. It ends in its first step.
#pragma once

#include "game/standins/EndsAtFirstStep.h"

namespace Game {

class CoReadOverlay : public EndsAtFirstStep {
public:
    explicit CoReadOverlay(int map) : map(map) {}

    int map;
};

} // namespace Game
