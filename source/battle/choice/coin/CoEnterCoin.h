// The coins fall onto the stage, their faces drawn from one value; then the coin tutorial, the
// Insight Specs check and the Reveal hint. Leaves the see-through flag in Battle::Coins().
#pragma once

#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Battle {

class CoEnterCoin : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The depth at which the coins land: where the battle camera's view spans a third of the
    // screen height from top to bottom.
    static float LandingDistance();

private:
    enum Resume : int { kFalling = 1, kInsight, kHint, kHintTyped, kDone };
    // One frame of the fall; true once the coins have landed.
    bool Fall();
    // Leaves the see-through flag and ends.
    bool Done();

    int m_frames = 0;
    float m_landing = 0.0f;
    bool m_seeThrough = false;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
