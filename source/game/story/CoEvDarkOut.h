// Area 7's exit: the darkness lifts. The board brightens from black at square (115, 42), where the
// acting fighter is placed, the darkness's sprites widen away while bright motes fly out to the
// screen's edges, and once every mote has arrived the message tells of the fried egg; `dark` is 0
// afterwards and the next map read loads afresh.
#pragma once

#include "game/story/ExitScene.h"

namespace Game {

class GameBehaviour;

class CoEvDarkOut : public ExitScene {
public:
    static constexpr const char* kEffectPath = "/Field/Effect/EFFECT43_00.spranm";
    // The darkness widens from 1.0 to 5.0 in steps of 1/32: a counted number of passes, so that the
    // widening ends whether or not its sprites exist.
    static constexpr int kPasses = 129;


private:
    bool Step(GameBehaviour* game) override;

    int m_effect = 0;
    int m_pass = 0;
    int m_scale = 0;
};

} // namespace Game
