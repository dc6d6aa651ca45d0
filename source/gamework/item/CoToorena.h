// The Block Rock: a rock falls onto the acting player's square, the board shakes and the dust
// settles. It takes the first free of the four Block Rock records (its lifetime a CRandom draw)
// and leaves Item::itemUsed 1; on a square that already holds one, or with all four in use, it
// says so and leaves itemUsed 0 (the item stays in the pocket).
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoToorena : public CoItemScene, public Game::ClearsFlag20 {
public:
    // Records 0-3 of the rock table are the Block Rocks.
    static constexpr int kBlockRocks = 4;
    static constexpr int kFallFrames = 20;
    static constexpr int kFallStep = 8;

    // The Block Rock record to take for fighter: -1 one lies on its square already, -2 none is free.
    static int ChooseSlot(int fighter);

    bool operator()(Ptr self) override;

private:
    int m_slot = -1;
};

} // namespace GameWork
