// Fear (ability 25): the screen turns dark red and the stage darkens while a horror with a ring of
// eight sprites and a red point light floats from the user to the target, its sound repeating; at
// the target it plays its second motion while the target stretches upwards, then shrinks back. The
// closing coroutine gives the target the fear status with its message.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

struct SfWork;

class Horror : public EffectClass<Horror> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    // Runs on a loader thread with the acting slot (not read): reads the horror and its sprites.
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Takes down what the scene still shows (all of it when the scene is cut short), puts the
    // fighters' lighting back and starts the closing coroutine (status 9 for the target).
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // The frame matrix := the horror's first joint in the scene.
    static void TrackHead(const BehaviourPtr& behaviour);
    // The sound frames: the scheduler's frame count, read under its lock (not scaled by speed).
    static std::uint64_t FrameCount();

    std::array<std::shared_ptr<QXFramework::SPR3DObject>, 8> ring;
    std::shared_ptr<Kernel::CMatrix> frameMatrix;
    std::shared_ptr<QXFramework::S3DObject> horror;
    std::array<float, 4> goal{0, 0, 0, 1};
    SfWork* light = nullptr;
    std::shared_ptr<QXFramework::SPR3DObject> centre;
    std::uint64_t soundMark = 0;

private:
    // Hides the sprites and takes them out of the scene, and the light off the fighters.
    void TakeDownSprites(const BehaviourPtr& behaviour);

    FileImage m_model;
    FileImage m_sprites;
    // The horror's place while the scene has no horror model.
    std::array<float, 4> m_place{0, 0, 0, 1};
    std::array<float, 4> m_velocity{0, 0, 0, 1};
    // Set while the tint, the light and the sprites stand.
    bool m_lit = false;
};

} // namespace Battle
