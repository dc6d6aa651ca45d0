// The Heaven Horn's revival, started by the player status check for a dead player who holds one
// (the check takes the horn): a column of light comes down on the darkened board, the angel
// appears, the light fades, the screen flashes white, and the player comes back to life with full
// hit points and no bounty. The light's sparkles use the C library's generator only; the revival
// draws nothing from CRandom.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoEngel : public CoItemScene, public Game::ClearsFlag20 {
public:
    static constexpr int kLines = 46;
    // The steps of the column's rise (6 frames each) and of its fade (4 frames each).
    static constexpr int kRiseSteps = 23;
    static constexpr int kRiseFrames = 6;
    static constexpr int kFadeFrames = 4;

    bool operator()(Ptr self) override;
};

} // namespace GameWork
