// The stage under the sea: besides the model, a bubble rises from a random spot of the floor every
// 60 frames (the first on the first drawn frame). The bubbles are objects of the Main's 3D list and
// end by themselves.
#pragma once

#include "battle/stage/BattleMap.h"

namespace QX2D {
class SpriteAnime;
}

namespace Battle {

class BattleMap_SUBMARINE : public BattleMap {
public:
    class Bubble;

    static constexpr int kBubbleInterval = 60;
    static constexpr std::int32_t kBubblePriority = 65536;

    BattleMap_SUBMARINE(int stage, const StageFiles& files);

    void DrawModel(const QX3D::Camera& camera) override;

    const std::shared_ptr<QX2D::SpriteAnime>& BubbleAnime() const { return m_bubbles; }
    int Countdown() const { return m_countdown; }

private:
    std::shared_ptr<QX2D::SpriteAnime> m_bubbles;
    std::int32_t m_countdown = 1;
};

} // namespace Battle
