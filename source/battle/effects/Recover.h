// The absorbing and draining defence magics (defence rows 4-9). The screen takes the row's colour
// and the light dims; a glowing orb circles the defender while it rises above its head, growing,
// spinning and shedding sparks; at the top the defender plays its next animation; the orb spirals
// in and bursts into sparks of the row's colour (the impact, hit code 4) that fall to the floor
// while the screen fades back. The rows differ only by colour and burst size. The effect changes
// no fighter record: the battle rules cut the damage and give the gains around the scene.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Kernel {
struct CMatrix;
}
namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

struct SfWork;

class Recover : public EffectClass<Recover> {
public:
    using Point = std::array<float, 4>;

    // A spark: the head sprite and four trail sprites that follow it.
    struct Particle {
        bool active = false;
        std::shared_ptr<QXFramework::SPR3DObject> head;
        std::array<std::shared_ptr<QXFramework::SPR3DObject>, 4> trail;
    };

    static constexpr int kParticles = 64;
    static constexpr int kFirstRow = 4;
    static constexpr int kRows = 6;

    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the orb model and the spark sprites into the instance; Init
    // builds and installs them on the game thread.
    static void LoadResource();

    // The orb beside the defender of slot in colour 0 blue, 1 green, 2 red, with its light.
    static void CreateOrb(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int slot, int colour);
    // One spark at position with velocity; dropped when all 64 are in use.
    static void SpawnParticle(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& position,
                              const Point& velocity, int colour);
    // count sparks with random velocities (three draws of the game's generator each).
    static void SpawnBurst(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const Point& position,
                           int count, int colour);
    // Steps every spark: trails follow the head, the head falls, a spark on the floor goes.
    static void UpdateParticles(const std::shared_ptr<QXFramework::Behaviour>& behaviour);

    // The colour index and burst size of a defence row (rows outside 4-9 take row 4's).
    int ColourIndexOf(int row) const;
    int BurstSizeOf(int row) const;
    int ActiveParticles() const;

    std::array<Particle, kParticles> particles{};
    std::shared_ptr<QXFramework::S3DObject> orb;
    // The orb's parent transform: a turn about the vertical axis, translated to the defender.
    std::shared_ptr<Kernel::CMatrix> orbFrame;
    SfWork* orbLight = nullptr;
    std::array<float, 3> orbAngles{};
    // The orb's place in its frame and its scale; kept here so that the scene runs the same
    // whether or not the orb's model could be made.
    Point orbLocal{0, 0, 100, 1};
    float orbScale = 1.0f;
    std::int32_t emitCountdown = 0;
    std::array<std::int32_t, kRows> colourIndex{1, 1, 0, 0, 0, 2};
    std::array<std::int32_t, kRows> burstSize{10, 15, 10, 15, 20, 20};
    std::array<std::array<std::int32_t, 3>, 3> colourTable{
        {{128, 128, 255}, {128, 255, 128}, {255, 128, 128}}};
    // What LoadResource read, built by Init.
    FileImage orbFile;
    FileImage sparkFile;

private:
    friend class Utility::SingletonR<Recover>;
    Recover();

    Point OrbWorldPosition() const;
    void PlaceOrb();
    void TakeDown(const std::shared_ptr<QXFramework::Behaviour>& behaviour);
};

} // namespace Battle
