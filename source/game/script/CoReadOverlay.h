// Reads a board overlay before a scene of its own: overlay 2 (before a shop or the castle) stops the
// music over 30 frames and fades the screen out over 32 frames, and ends when the fade has; the
// other overlays keep the board as it is and end in the first step.
#pragma once

#include "framework/script/Behaviour.h"

namespace Game {

class CoReadOverlay : public QXFramework::Behaviour::Co {
public:
    static constexpr int kShopOverlay = 2;
    static constexpr int kMusicFade = 30;
    static constexpr int kScreenFade = 32;

    explicit CoReadOverlay(int map) : map(map) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int map;
};

} // namespace Game
