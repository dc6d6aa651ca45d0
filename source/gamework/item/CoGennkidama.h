// The Elixir's scene (GameWork::Item::gennkidama): a glow grows over the user, twenty sparks fly
// from it to the edges of the view (effect mode 7 moves them), twinkles fall on the user for 80
// frames, and the glow shrinks away. Of the five sets it loads it shows the fourth. The dispatcher
// has healed the user before; the scene changes no record. Its CRandom draws: six per spark, and
// every fourth twinkle frame three per placed twinkle and one more when that twinkle's spark still
// exists, so their number follows only which sprites are free.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

namespace GameWork {

class Item;

class CoGennkidama : public CoFieldItemScene {
public:
    static constexpr int kGlow = 350;
    static constexpr int kRing = 351;
    static constexpr int kBurst = 352;
    static constexpr int kFirstSpark = 360;
    static constexpr int kSparks = 20;
    static constexpr int kFirstTwinkle = 390;
    static constexpr int kTwinkles = 10;
    static constexpr int kGrowFrames = 32;
    static constexpr int kTwinkleFrames = 80;

    explicit CoGennkidama(Item& item) : m_item(item) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kLoaded, kGrow, kSparksOut, kBurstDone, kTwinkle, kShrink, kClosing };

    Item& m_item;
};

} // namespace GameWork
