// The earthquake (attack magic 27). The light comes up from half while the camera starts close to
// the target and slowly pulls far back; every sixth frame a boulder drops somewhere around the
// target and lands with dust, a ring of smoke, a shake of the camera and (at most every 90 ticks)
// a rumble. When the pull-back is over the impact is written (hit code 3) and the camera closes in;
// boulders still falling land and go. The lost equipment is the battle rules'.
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

class Quake : public EffectClass<Quake> {
public:
    using Point = std::array<float, 4>;

    // One boulder in play with its dust.
    struct Rock {
        // 0 free, 1 falling, 2 settling.
        std::int32_t state = 0;
        std::shared_ptr<QXFramework::S3DObject> rock;
        std::shared_ptr<QXFramework::S3DObject> dust;
        // Where it lands (kept for a boulder without a model).
        Point place{0, 0, 0, 1};
    };

    static constexpr int kRocks = 6;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the boulder and the dust; Init builds them on the game thread.
    static void LoadResource();

    void InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    // Counts the frames and drops the next boulder around the target slot.
    void SpawnRock(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int target);
    // Lands and removes the boulders; the last step of every Update.
    void UpdateRocks(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

    std::array<Rock, kRocks> rocks{};
    // Frames since the last boulder.
    std::int32_t spawnCounter = 0;
    // The scheduler frame at which the rumble last started; 0 never.
    std::uint64_t lastRumbleTick = 0;

private:
    friend class Utility::SingletonR<Quake>;
    Quake() = default;

    void TakeDown(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Rock& record);

    // "EM04_00" and "EM04_01", read by LoadResource.
    std::array<FileImage, 2> m_files{};
};

} // namespace Battle
