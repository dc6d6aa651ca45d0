// The angel direction: the spot and the pillars, the angels coming down on either side of the
// fallen fighter, lifting his soul and carrying it up while particles rise from the spot, and the
// white flash in which the pillars widen. It only shows; no record changes. Its objects live in
// the direction slots (DeadDirectionObjects) and are released when it ends, however it ends.
#pragma once

#include "framework/script/Behaviour.h"

#include <memory>

namespace Battle {

class CoDeadHumanAngel : public QXFramework::Behaviour::Co {
public:
    explicit CoDeadHumanAngel(int slot) : m_slot(slot) {}
    ~CoDeadHumanAngel() override;
    CoDeadHumanAngel(const CoDeadHumanAngel&) = delete;
    CoDeadHumanAngel& operator=(const CoDeadHumanAngel&) = delete;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Resume : int { kBegin = kStart, kStage, kCameraMove, kDescend, kLift, kRise, kFlash };

    // The objects and the emitter callback go; the slots are empty afterwards.
    void Release();

    int m_slot;
    std::weak_ptr<QXFramework::Behaviour> m_behaviour;
};

} // namespace Battle
