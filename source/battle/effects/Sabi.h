// The acid rain (attack magic 22). Two dark clouds glide in from both sides and stop above the
// target while lightning flashes at random moments; then the camera turns to the target, the
// screen takes an orange-red tint and streaks of rain pour down, each ending in a small splash that
// fades in five frames, more of them every frame. When the downpour is at its heaviest the impact
// is written (hit code 3) and the tint clears. The loss of the target's equipment is the battle
// rules'.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/BtMagic.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class PolyObject;
class S3DObject;
} // namespace QXFramework

namespace Battle {

class Sabi : public EffectClass<Sabi> {
public:
    using Point = std::array<float, 4>;

    // One streak of rain and, once it has reached the floor, its splash.
    struct Drop {
        bool active = false;
        // 0 falling, 1 splashing.
        std::int16_t phase = 0;
        Point velocity{0, 0, 0, 1};
        Point position{0, 0, 0, 1};
        std::shared_ptr<QXFramework::PolyObject> streak;
        std::array<Point, 4> splashCorners{};
        std::shared_ptr<QXFramework::PolyObject> splash;
        // The colour of the splash's first vertex (0xAABBGGRR), as written into its vertex buffer.
        std::uint32_t splashColour = 0;
    };

    static constexpr int kDrops = 32;
    // The rain is at its heaviest once the rate (20.12) reaches 32 streaks a frame.
    static constexpr std::int32_t kFullRate = 0x20000;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the three models; Init builds them on the game thread.
    static void LoadResource();

    void InitScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    void UpdateScene(const std::shared_ptr<QXFramework::Behaviour>& behaviour, MGC_CNTRL* control);
    // Starts up to n new streaks at the centre's height, spread over x and z.
    void SpawnDrops(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& centre, int n);
    // Moves the streaks on, turns those at the floor into splashes and fades the splashes.
    void UpdateDrops(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

    std::array<Drop, kDrops> drops{};
    // The two clouds' effect slots (null: the cloud got none, or could not be made).
    std::array<BtMagic::EffectSlot*, 2> clouds{};
    // The clouds themselves, to tell their slots from slots the player has freed and reused.
    std::array<std::shared_ptr<QXFramework::S3DObject>, 2> cloudObjects{};
    // New streaks a frame in 20.12.
    std::int32_t dropRate = 0;
    // Frames to the next lightning flash.
    std::int32_t flashCountdown = 0;

private:
    friend class Utility::SingletonR<Sabi>;
    Sabi() = default;

    // Whether cloud k has stopped over the target (or has nothing left to wait for).
    bool CloudArrived(std::size_t k) const;
    void TakeDownDrop(const std::shared_ptr<QXFramework::Behaviour>& behaviour, Drop& drop);

    // "M13_00", "M13_01" (animated), "M13_02", read by LoadResource.
    std::array<FileImage, 3> m_files{};
};

} // namespace Battle
