// The UFO abduction scene that follow-up -5 starts. Stand-in until its part lands: it starts nothing
// and the manager goes on at once.
#pragma once

#include "game/script/GameBehaviour.h"

namespace Event {

// Starts the scene on the behaviour's stack; true: the caller yields until it has ended.
inline bool Ufo(Game::GameBehaviour&, int) {
    return false;
}

} // namespace Event
