// The demon world's exit, after the Great Demon Lord's defeat while TURN `event` is below 10: the
// quake, then the acting fighter is carried to map 30 at (20, 5), where a wall of light brightens
// from its middle while motes drift (C library draws, decoration only); Hell's Door throws everyone
// out (Game::CoHellAnm, cause 1), `event` becomes 11 and the final boss is set up.
#pragma once

#include "game/story/ExitScene.h"
#include "gamework/item/EffectSetLoad.h"

namespace Game {

class GameBehaviour;

class CoEvMakaiOut : public ExitScene {
public:
    static constexpr int kHellMap = 30;
    static constexpr int kArrivalColumn = 20;
    static constexpr int kArrivalRow = 5;
    // The wall's line record whose full brightness ends it (the 130th out from the middle).
    static constexpr int kLastLitLine = 20;


    // One pass of the wall from pass t: from pass 180 on, the records 149 - k and 150 + k for k below
    // min(t - 180, 150) raise the red of both their ends by 3 while both stay below 256.
    static void BrightenWall(int pass);
    // Whether the wall is complete: record 20 lit to 255 at both ends.
    static bool WallLit();

private:
    bool Step(GameBehaviour* game) override;

    int m_effect = -1;
    int m_pass = 0;
    GameWork::EffectSetLoad m_load{GameWork::EffectSetLoad::Missing::kKeepPlace};
};

} // namespace Game
