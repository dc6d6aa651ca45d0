// The coins slide aside to the corners of the two sides, the command plates of the first exchange
// are built, and the coins give way with a quarter turn while the plates spin in.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Battle {

class CoCoinMove : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Where a coin comes to rest: (-120, -72) for a coin on the left, (112, 72) otherwise.
    static std::array<float, 2> RestingPlace(float x);

private:
    enum Resume : int { kSliding = 1, kPlates, kTurning, kPlatesIn };
    // One frame of the slide; true once both coins are placed.
    bool Slide();

    int m_frames = 0;
    int m_arrived = 0;
    std::array<std::array<float, 2>, 2> m_targets{};
    std::array<std::array<float, 2>, 2> m_steps{};
    std::array<bool, 2> m_placed{};
    std::array<float, 2> m_spinTargets{};
};

} // namespace Battle
