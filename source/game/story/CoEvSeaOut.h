// Area 8's exit: the sea gives back its captives. Every player in the sea area (maps 24 and 25) is
// lifted out in a column of water and dropped at a village of the open continents (one draw of the
// game's generator each); the battle marks are made anew and the whirlpool closes.
#pragma once

#include "game/story/ExitScene.h"

namespace Game {

class GameBehaviour;

class CoEvSeaOut : public ExitScene {
public:
    static constexpr const char* kEffectPath = "/Field/Effect/EFFECT29_00.spranm";


private:
    bool Step(GameBehaviour* game) override;

    int m_effect = 0;
    int m_player = 0;
    int m_count = 0;
};

} // namespace Game
