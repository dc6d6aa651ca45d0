// The Mattock: a magic mattock spins down onto the acting player's piece and flies off; then the
// board shows each breakable Block Rock in turn, on whatever map it lies, and the mattock smashes
// it (its record is cleared); Rugged Rocks, whose lifetime carries a bit of 0xff00, stay. The
// board comes back on the player's own map.
#pragma once

#include "game/script/GameBehaviour.h"
#include "gamework/item/CoItemScene.h"

namespace GameWork {

class CoMatokku : public CoItemScene, public Game::ClearsFlag20 {
public:
    static constexpr int kBlockRocks = 4;
    static constexpr unsigned kUnbreakable = 0xff00;
    static constexpr int kSpinFrames = 64;
    static constexpr int kRiseFrames = 70;
    static constexpr int kFallFrames = 35;

    // Whether Block Rock record p is one the mattock breaks.
    static bool Breakable(int p);

    bool operator()(Ptr self) override;

private:
    bool ShowMap(Game::GameBehaviour& game, int map, int column, int row);

    int m_rock = 0;
    int m_speed = 0;
};

} // namespace GameWork
