// After the pick the two coins slow their spin and come to rest with their faces to the camera;
// after a short pause the face sprites go.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>

namespace Battle {

class CoSlowCoin : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kSlowing = 1, kPause };
    int m_frames = 0;
    std::array<float, 2> m_targets{};
};

} // namespace Battle
