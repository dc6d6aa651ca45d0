// The plasma spells (magic rows 7-9) and Mjollnir's weapon special: a storm cloud over the target
// flickers with flashes while the camera looks up from close by, then the camera pulls back and one
// to four lightning bolts strike the target, each writing its hit code when its strike animation
// has ended, lighting the target's outline, throwing sparks and flashing the screen.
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

class Plasma : public EffectClass<Plasma> {
public:
    // One lightning bolt: made hidden, shown once its delay has run out, strikes when its
    // animation has ended, then fades and is removed.
    struct Bolt {
        bool active = false;
        // Frames left before the bolt shows.
        std::int32_t delay = 0;
        // 0 waiting, 1 descending, 2 struck and fading.
        std::int32_t state = 0;
        std::int32_t sound = 0;
        std::int32_t hitCode = 0;
        std::shared_ptr<QXFramework::S3DObject> target;
        std::shared_ptr<QXFramework::S3DObject> bolt;
    };

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdatePlasma(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdatePlasmara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void UpdatePlasmadara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the class's files into its instance (the game thread builds
    // the models from them in Init).
    static void LoadResource();

    // Prepares bolt record `record` of the given kind (0-3) at position, hidden and frozen.
    void CreateBolt(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Bolt& record,
                    const std::array<float, 4>& position, int hitCode,
                    std::shared_ptr<QXFramework::S3DObject> target, int delay, int kind, int sound);
    // One frame of every active bolt.
    void StepBolts(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
    // The flashes in the cloud while the camera looks up at the target.
    void FlashCloud(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const MGC_CNTRL& control);
    // A thunder sound and a white flash of the screen that fades back.
    static void SoundAndFlash(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int sound);

    std::array<Bolt, 4> bolts{};
    // Frames spent in state 0.
    std::int32_t frameCounter = 0;
    // Frames to the next flash in the cloud.
    std::int32_t flashCountdown = 0;

private:
    friend class Utility::SingletonR<Plasma>;
    Plasma() = default;

    // The six files in load order (the bolts 31-35, then model 269), read by LoadResource.
    std::array<FileImage, 6> m_files{};
};

} // namespace Battle
