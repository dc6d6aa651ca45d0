// A stage with an animated sprite on its background, repeated at fixed anchor points of the
// panorama; it loops for as long as the stage is shown.
#pragma once

#include "battle/stage/BattleMap.h"

#include <vector>

namespace QX2D {
class SpriteAnimePlayer;
}

namespace Battle {

class BattleMap_BGANIME : public BattleMap {
public:
    struct Anchor {
        int x = 0;
        int y = 0;
    };

    BattleMap_BGANIME(int stage, const StageFiles& files);

    // The background, then the sprite at every anchor that reaches into the screen (an anchor
    // just left of the screen is drawn again one panorama width to the right).
    StageScrollPosition DrawBackground(const QX3D::Camera& camera) override;

    // The anchors of a stage in background pixels (none for a stage without the sprite).
    static std::vector<Anchor> AnchorsOf(int stage);

    const std::shared_ptr<QX2D::SpriteAnimePlayer>& Player() const { return m_player; }
    const std::vector<Anchor>& Anchors() const { return m_anchors; }
    // The screen positions the last background draw put the sprite at.
    const std::vector<Anchor>& LastPlaced() const { return m_placed; }
    // Half the width of the first sprite of the sequence's first frame, truncated.
    int HalfSpriteWidth() const;

private:
    std::shared_ptr<QX2D::SpriteAnimePlayer> m_player;
    std::vector<Anchor> m_anchors;
    std::vector<Anchor> m_placed;
};

} // namespace Battle
