// The base of the village scene: a board behaviour with its own coroutine stack that joins the
// board mode's Main for one visit. CoVillage is the host coroutine the square dispatch runs.
#pragma once

#include "game/script/GameBehaviour.h"

namespace GameWork {

class VillageBehaviour : public Game::GameBehaviour {
public:
    class CoVillage;

    ~VillageBehaviour() override = default;

protected:
    VillageBehaviour() = default;
};

} // namespace GameWork
