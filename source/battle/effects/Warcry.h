// Roar (ability 24): the screen takes a green tint; once it has settled the camera jumps to the
// target, where a large roar model plays two motions (the second with a big sprite on it) and then
// fades out while the screen fades from dark green. The closing coroutine seals the target's magic
// (status 23, which nothing wards off) with its message.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

class Warcry : public EffectClass<Warcry> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    // Runs on a loader thread with the acting slot (not read): reads the roar and its sprite.
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Takes down what the scene still shows and starts the closing coroutine.
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void SC_Otakebi(const BehaviourPtr& behaviour, MGC_CNTRL* control);
    // The roar model on slot t, playing its first motion.
    static void StartRoar(const BehaviourPtr& behaviour, int slot);

    std::shared_ptr<QXFramework::S3DObject> roar;
    std::shared_ptr<QXFramework::SPR3DObject> roarSprite;

private:
    FileImage m_model;
    FileImage m_sprites;
};

} // namespace Battle
