// The Grab Robot's launch (GameWork::Item::gettyu): on the darkened field the robot appears, flies
// in from one side of the view to the middle growing to full size in 32 frames (from the left for
// the Grab Robot, from the right for the Grab Robot G), poses and shoots off upwards. The field
// stays dark and the robot's set stays loaded for the return (CoGettyu2), which ends both. No
// record changes and nothing is drawn from CRandom.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

#include <memory>

namespace QX2D {
class SpriteAnime;
}

namespace GameWork {

class CoGettyu : public CoFieldItemScene {
public:
    static constexpr int kRobot = 350;
    static constexpr int kFlightFrames = 32;
    static constexpr int kRiseFrames = 48;

    // 0 the Grab Robot, 1 the Grab Robot G.
    explicit CoGettyu(int which);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The robot's set as the launch leaves it to the return: its index in the owner's list and the
    // set itself (empty when its file could not be read). Taken once.
    struct RobotSet {
        int index = -1;
        std::weak_ptr<QX2D::SpriteAnime> set;
        bool empty = false;
    };
    static RobotSet TakeRobotSet();

private:
    enum Resume : int { kBegin = 0, kLoaded, kShown, kPosed, kFlight, kArrived, kRise, kGone };

    int m_which;
    int m_dx;
};

} // namespace GameWork
