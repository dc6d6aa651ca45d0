// The Field Warp's scene (GameWork::Item::dassyutu): the user's character, drawn through a
// rippling strip (PlayerObj), wobbles harder and harder for 192 ripple steps while sparkles rise
// around it, then vanishes in a flash and bursts into twenty sparks that fly off the view. The piece
// stays hidden; the dispatcher then moves the user out of the area. The effect file holds four
// character types (types 0-3 "EFFECT38_00.spranm", 4-7 "EFFECT39_00.spranm", and so on). CRandom:
// one draw per ripple step for a sparkle and three more for each sparkle placed, then five per
// burst spark.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

#include <memory>
#include <string>

namespace GameWork {

class Item;
class Param;

class CoDassyutu : public CoFieldItemScene {
public:
    class PlayerObj;

    static constexpr int kFirstSparkle = 350;
    static constexpr int kSparkles = 5;
    static constexpr int kVanish = 360;
    static constexpr int kFirstSpark = 350;
    static constexpr int kSparks = 20;
    static constexpr int kBurst = 370;
    // The ripple's control runs from 2048 down by 8 while above 512: 192 steps.
    static constexpr int kFirstControl = 2048;
    static constexpr int kControlStep = 8;
    static constexpr int kLastControl = 512;
    static constexpr int kStillFrames = 80;

    explicit CoDassyutu(Item& item);
    ~CoDassyutu() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The effect file of a character type.
    static std::string EffectFile(int type);
    // The strip while it shows, else null.
    const std::shared_ptr<PlayerObj>& Strip() const { return m_strip; }

private:
    enum Resume : int {
        kBegin = 0,
        kLoaded,
        kPosed,
        kPause,
        kStill,
        kRipple,
        kRippled,
        kVanished,
        kFlashed,
        kBursting,
        kBurstDone,
        kBrightened,
    };
    void RemoveStrip();

    Item& m_item;
    Param* m_param = nullptr;
    int m_control = 0;
    std::shared_ptr<PlayerObj> m_strip;
    std::weak_ptr<QXFramework::Behaviour> m_self;
};

} // namespace GameWork
