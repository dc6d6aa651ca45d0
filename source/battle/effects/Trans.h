// Transform (ability row 30): the caster turns itself into a copy of its target. A flat copy of the
// target's model rises out of the caster and fills out under a white flash; then the caster's
// record takes the target's type and values, its slot is rebuilt with the target's model, and the
// closing message (CoSCHenshin) names both. The scene itself is a coroutine (CoSSHenshin) that
// Update starts once.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Trans : public EffectClass<Trans> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    // Loader thread: reads the intro model (the slot is not needed).
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Starts the scene coroutine on its first call; nothing else.
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // The flat copy of the target's model on the anchor, above the caster.
    static void CreateCopy(const BehaviourPtr& behaviour, int caster, int target,
                           const std::shared_ptr<Kernel::CMatrix>& anchor);
    // Rewrites the caster's record as its target's and rebuilds its slot (its loader starts).
    static void Transform(const BehaviourPtr& behaviour, int caster, int target);

    bool started = false;
    std::shared_ptr<QXFramework::S3DObject> intro;
    std::shared_ptr<QXFramework::S3DObject> copy;
    std::shared_ptr<Kernel::CMatrix> anchor;
    // The copy's y and z scale, kept here too so that a scene without the copy still grows it.
    float copyScaleY = 0.0f;
    float copyScaleZ = 0.1f;

private:
    friend class Utility::SingletonR<Trans>;
    Trans() = default;

    FileImage modelFile;
};

} // namespace Battle
