// Area 7's entrance: the boss laughs, the darkness that never counts down falls (TURN `dark` 100,
// the clouds off) and its layers close in over 129 frames.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoDarkIn : public QXFramework::Behaviour::Co {
public:
    // The closing darkness's passes: its zoom goes from 5.0 down to 1.0 in steps of 1/32.
    static constexpr int kPasses = 129;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    int m_step = 0;
    // The darkness's zoom in 1/4096 steps.
    int m_zoom = 0;
};

} // namespace Game
