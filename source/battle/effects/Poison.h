// Poison (ability 12): the camera moves slowly from the user to the target, the screen darkens and
// the target's outline turns magenta while poison drops rise around the target, each breaking into
// a burst that fades; when the camera has arrived the screen fades from magenta and the outline
// goes back. Each drop spawned takes two draws of the game's generator for its place; none is made
// (and nothing drawn) while all 32 drop records are busy. The closing coroutine gives the target
// the poison status with its message.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class SPR3DObject;
}

namespace Battle {

class Poison : public EffectClass<Poison> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    struct Drop {
        std::int32_t active = 0;
        // 0 the drop rising, 1 the burst fading.
        std::int32_t phase = 0;
        std::shared_ptr<QXFramework::SPR3DObject> sprite;
    };
    static constexpr int kDrops = 32;

    // Runs on a loader thread with the acting slot (not read): reads the drops' sprites.
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Starts the closing coroutine (status 19 for the target) and takes down every drop left.
    static void SC_Poison(const BehaviourPtr& behaviour, MGC_CNTRL* control);
    // A drop at a scattered place around the point, in the first free record (two draws).
    static void SpawnDrop(const BehaviourPtr& behaviour, const Point& point);
    // One frame of every drop: a drop whose animation has ended bursts, a burst fades and ends.
    static void StepDrops(const BehaviourPtr& behaviour);
    // Drops in use.
    int ActiveDrops() const;

    std::array<Drop, kDrops> drops{};
    std::int32_t spawnTimer = 0;
    std::int32_t soundTimer = 0;

private:
    FileImage m_sprites;
};

} // namespace Battle
