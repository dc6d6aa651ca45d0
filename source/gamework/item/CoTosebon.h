// The Block Bone's picture (the dispatch has already set the rock status and placed the player's
// rock record): a rock grows over the piece with sparkles around it, the screen flashes white and
// the piece takes its rock look. The sparkles' places are CRandom draws, y before x, 32 in all.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoTosebon : public CoItemScene, public Game::ClearsFlag20 {
public:
    // Sparkles: one every fourth of 62 frames, on the first of 10 free objects (or the 11th).
    static constexpr int kSparkleFrames = 62;
    static constexpr int kFirstSparkle = 351;
    static constexpr int kSparkles = 10;

    bool operator()(Ptr self) override;
};

} // namespace GameWork
