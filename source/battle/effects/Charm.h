// Charm (ability 22): the screen takes a red tint, a heart grows out of nothing at the user's
// chest, flies to the target's chest and shrinks away there while the screen fades from pink. The
// heart leaves the scene with the Script; the closing coroutine then gives the target the charm
// status with its message.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Charm : public EffectClass<Charm> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    // Runs on a loader thread with the acting slot (not read): reads the heart's file.
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Takes the heart down and starts the closing coroutine (status 11 for the target).
    static void SC_Miryou(const BehaviourPtr& behaviour, MGC_CNTRL* control);
    // The heart's place and its size (its model's when it has one).
    std::array<float, 4> HeartPosition() const;
    float HeartScale() const;

    std::array<float, 4> goal{0, 0, 0, 1};
    std::shared_ptr<QXFramework::S3DObject> heart;

private:
    // Grows (or with a negative step shrinks) the heart on all three axes.
    void Grow(float step);

    FileImage m_file;
    // The heart's place and size while the scene has no heart model.
    std::array<float, 4> m_place{0, 0, 0, 1};
    std::array<float, 4> m_velocity{0, 0, 0, 1};
    float m_scale = 0.0f;
};

} // namespace Battle
