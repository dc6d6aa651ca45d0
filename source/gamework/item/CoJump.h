// The warp items' hop (GameWork::Item::jump): on the darkened field the user's piece squashes,
// springs up out of the view leaving a trail of fading after-images (effect mode 8 draws the piece
// only through them), the board scrolls to the destination, and the piece drops onto its square
// and settles. The hop writes the destination into the user's cx and cy when the board scrolls
// there; nothing else of the records changes. No CRandom draw.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

#include <cstdint>

namespace GameWork {

class Item;
class Param;
class PlayerParam;

class CoJump : public CoFieldItemScene {
public:
    static constexpr int kAfterImages = 39;
    static constexpr int kFallImages = 21;
    static constexpr int kAfterImageFrames = 12;

    CoJump(Item& item, std::int16_t x, std::int16_t y);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kDarkened, kSquash, kPause, kStretch, kRise, kAloft, kScrolled, kAbove, kFall, kLanding, kLandPause, kRecover, kRebuilt };
    // After-image k at picture 0's place, tinted and timed.
    void LeaveAfterImage(int k);

    Item& m_item;
    std::int16_t m_x;
    std::int16_t m_y;
    int m_speed = 0;
    Param* m_param = nullptr;
    PlayerParam* m_player = nullptr;
};

} // namespace GameWork
