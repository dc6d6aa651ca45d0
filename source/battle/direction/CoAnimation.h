// What a direction-script step starts when the script has to wait for more than its own codes:
// kind 1 ends the effect programs (a scripted ability's own ending then runs above it), kind 2
// starts one step of an effect, kind 3 holds the counter pose for 50 frames and then takes the
// counter doll away again.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoAnimation : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    static constexpr int kFinishEffects = 1;
    static constexpr int kEffectStep = 2;
    static constexpr int kCounterPose = 3;
    // Frames the counter pose is held.
    static constexpr int kCounterPoseFrames = 50;

    // code: the effect step kind for kind 2; for kind 3, 1 when the slot turned into its doll.
    CoAnimation(int kind, int slot, int damage, int code) : m_kind(kind), m_slot(slot), m_damage(damage), m_code(code) {}

    bool operator()(Ptr self) override;

private:
    enum Resume : int { kBegin = 0, kOnce, kPose };

    int m_wait = 0;
    int m_kind;
    int m_slot;
    int m_damage;
    int m_code;
};

} // namespace Battle
