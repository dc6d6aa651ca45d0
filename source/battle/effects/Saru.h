// Slip Away (ability row 8): the user flees. The camera turns to the user, six puffs appear high up
// beyond it, one a frame, and sink while drifting to the middle of the stage; the scene ends when
// the first puff reaches the floor. The closing coroutine (CoSCSaru) puts the camera back and gives
// the user status 17 (gone); monster 175 also empties its opponent's pockets and purse.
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

class Saru : public EffectClass<Saru> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    static constexpr int kPuffs = 6;

    // Loader thread: reads the puff model (the slot is not needed).
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Takes the puffs still in the air away, starts the closing coroutine and releases the instance.
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Puff n (0-5) beyond slot's fighter: four draws of the game's generator (y, x, z, x speed).
    static void SpawnPuff(const BehaviourPtr& behaviour, int slot, int n);

    std::array<std::shared_ptr<QXFramework::S3DObject>, kPuffs> puffs{};
    // Where each puff is, kept here too so that a scene without the puff model still sinks them.
    std::array<std::array<float, 4>, kPuffs> places{};
    std::array<float, kPuffs> speedX{};
    std::array<bool, kPuffs> inScene{};

private:
    friend class Utility::SingletonR<Saru>;
    Saru() = default;

    FileImage modelFile;
};

} // namespace Battle
