// The scenario direction in Japanese: after the opening the scenario title, an animated model
// (entry 14 of the battle's model list), plays once in front of the stage while the fireworks
// rise; input is taken once its animation has ended, and the winner's press ends the direction.
#pragma once

#include "battle/aftermath/CoScenarioMainBase.h"

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class CoScenarioMain : public CoScenarioMainBase, public QXFramework::Behaviour::Co {
public:
    explicit CoScenarioMain(int winner) : CoScenarioMainBase(winner) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The title model (null before the opening, or when the model list has no title model).
    const std::shared_ptr<QXFramework::S3DObject>& Title() const { return m_title; }

private:
    enum Resume : int { kOpen = kStart, kAnimation, kPress };

    void ShowTitle(const QXFramework::Behaviour::Ptr& self);
    bool TitleEnded(const QXFramework::Behaviour::Ptr& self) const;

    std::shared_ptr<QXFramework::S3DObject> m_title;
};

} // namespace Battle
