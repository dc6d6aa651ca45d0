// The Grab Robot's return (GameWork::Item::gettyu2): with 0 the robot comes down onto the user's
// piece with the loot (70 frames from above the view), with 1 nothing comes back. Either way the
// field brightens, the piece stands again and the robot's set that the launch left loaded goes.
#pragma once

#include "gamework/item/CoFieldItemScene.h"

namespace GameWork {

class CoGettyu2 : public CoFieldItemScene {
public:
    static constexpr int kRobot = 350;
    static constexpr int kDescentFrames = 70;

    // 0 the robot returns, 1 it is lost.
    explicit CoGettyu2(int lost) : m_lost(lost) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kDescent, kMoveDown, kLanded };
    // The index of the launch's robot set in the owner's list now, -1 when it is not there.
    int FindRobotSet(const QXFramework::Behaviour& self) const;
    void EraseRobotSet(QXFramework::Behaviour& self);

    int m_lost;
    int m_robotIndex = -1;
    std::weak_ptr<QX2D::SpriteAnime> m_robotSet;
    bool m_robotEmpty = false;
};

} // namespace GameWork
