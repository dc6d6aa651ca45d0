// Berserk (magic row 23): the screen darkens, an aura rises at the caster's feet while its outline
// glows amber and the camera circles in; the aura fades, the outline returns, the screen brightens
// and the camera takes in both fighters. The scene writes no impact and powers up nothing: it readies
// the caster's weapon attack (stance, animations, attack-effect id), stores its attack script as the
// action's weapon attack of its side (ActionAttackMotion) and puts the battle speed back to 0x102.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Barsark : public EffectClass<Barsark> {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;

    // Runs on a loader thread: reads the aura's model.
    static void LoadResource();
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);

    void InitScene(const Ptr& behaviour, MGC_CNTRL* control);
    void UpdateScene(const Ptr& behaviour, MGC_CNTRL* control);

    // The aura at the caster's feet.
    std::shared_ptr<QXFramework::S3DObject> aura;
    // The caster's attack script.
    const std::int64_t* attackList = nullptr;

private:
    friend class Utility::SingletonR<Barsark>;
    Barsark() = default;

    FileImage m_auraFile;
};

} // namespace Battle
