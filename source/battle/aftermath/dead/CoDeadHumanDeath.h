// The death direction: the screen darkens, the stage disappears, circles open under the fallen
// fighter, two death figures come down, take his soul and carry it away, and the screen fades to
// black and back with the stage restored. It only shows; no record changes. Its objects live in
// the direction slots (DeadDirectionObjects) and are released when it ends, however it ends; a
// direction dropped half-way also gives the stage back.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

class CoDeadHumanDeath : public QXFramework::Behaviour::Co {
public:
    explicit CoDeadHumanDeath(int slot) : m_slot(slot) {}
    ~CoDeadHumanDeath() override;
    CoDeadHumanDeath(const CoDeadHumanDeath&) = delete;
    CoDeadHumanDeath& operator=(const CoDeadHumanDeath&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = kStart, kCircles, kCameraMove, kDescend, kLift, kRise, kFaded, kEnd };

    // The stage drawn again (when this hid it).
    void ShowStage();

    int m_slot;
    bool m_stageHidden = false;
    std::weak_ptr<QXFramework::Behaviour> m_behaviour;
};

} // namespace Battle
