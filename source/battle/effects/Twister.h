// The whirlwind (attack magic 25). The caster gives off puffs of smoke while the screen darkens; a
// whirlwind rises beside it, the camera watching from close by, travels across to the target and
// catches it; the target spins up out of sight, the whirlwind fades, and the battle scene lets the
// target drop back onto its place. Once it has landed the impact is written (hit code 3). The lost
// treasure is the battle rules'.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Twister : public EffectClass<Twister> {
public:
    using Point = std::array<float, 4>;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the whirlwind; Init builds it on the game thread.
    static void LoadResource();

    void InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    void UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    // One puff of smoke from two thirds up the fighter of the slot, drifting toward the middle.
    static void CasterSmoke(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot);

    std::shared_ptr<QXFramework::S3DObject> tornado;
    // Frames to the caster's next puff.
    std::int32_t smokeCountdown = 0;

private:
    friend class Utility::SingletonR<Twister>;
    Twister() = default;

    // The smoke of states 0 and 1: a puff at once, then every third frame.
    void SmokeStep(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int caster);
    // Where the whirlwind is: its model's place, or its own while it has no model (the scene then
    // moves the place itself).
    float* Place();

    Point m_place{0, 0, 0, 1};
    Point m_velocity{0, 0, 0, 1};
    FileImage m_file;
};

} // namespace Battle
