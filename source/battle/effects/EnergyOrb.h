// The orb of the Swap and Drain spells: a model that swells out of nothing, spins about z and bobs
// around y -100, with a glowing sprite at its core, a point light on it that lights the fighters,
// and four small sprites circling it on rings tilted 0, 40, 80 and 120 degrees, each trailing a
// ribbon. The orb flies along x toward a fighter at 45 units a tick (by the sign of the fighter's
// x less its own, so it arrives whichever side the two stand on) and stops where its last step
// took it. Each spell owns one and gives its own values: its files, where the orb starts and the
// core's size.
//
// The orb's place, velocity and scale are kept here and given to its model, so that the flight
// does not depend on how (or whether) the orb is drawn.
#pragma once

#include "battle/load/FileImage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {
struct CMatrix;
}
namespace QX2D {
class SpriteAnime;
}
namespace QX3D {
class ModelData;
}
namespace QXFramework {
class Behaviour;
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

struct SfWork;

class EnergyOrb {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    static constexpr int kOrbits = 4;

    // A sprite circling the orb in its own frame, with its ribbon (-1: none held).
    struct Orbit {
        int active = 0;
        int trail = -1;
        float tilt = 0.0f, spin = 0.0f, roll = 0.0f, w = 1.0f;
        std::shared_ptr<QXFramework::SPR3DObject> sprite;
        std::shared_ptr<Kernel::CMatrix> frame;
    };

    // The files of one spell: two static models (the orb is the second) and one sprite file.
    struct Files {
        std::array<std::int32_t, 2> models;
        const char* sprites;
    };

    // The sounds of the orb's scenes: it swells, flies, stops, and the flash.
    static constexpr int kSeSwell = 168, kSeFly = 166, kSeStop = 167, kSeFlash = 50;

    EnergyOrb();

    // Loader thread: reads the spell's files.
    void Read(const Files& files);
    // Game thread: builds what Read read into the effect's lists and installs them.
    void Install(const BehaviourPtr& behaviour, std::vector<std::shared_ptr<QX3D::ModelData>>& models,
                 std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites);

    // The start of a scene: the spell's files installed, the screen darkening and the orb made at
    // (x, -100, z) with its core of the given size.
    void Begin(const BehaviourPtr& behaviour, std::vector<std::shared_ptr<QX3D::ModelData>>& models,
               std::vector<std::shared_ptr<QX2D::SpriteAnime>>& sprites, float x, float z, float coreScale);
    // The screen flashes from one colour to another over 60 frames, over the scene.
    static void Flash(const BehaviourPtr& behaviour, const std::array<int, 3>& from, const std::array<int, 3>& to);
    // The camera follows the orb from the direction, a little above, 2000 away.
    void LookAt(int direction) const;
    // The orb at p, scale 0, its core sprite of the given size, the point light rising to
    // (255, 200, 200) and the fighters lit by it.
    void CreateOrb(const BehaviourPtr& behaviour, const Point& p, float coreScale);
    // The four circling sprites with their ribbons, bluish (animation 1) or reddish (2).
    void CreateOrbits(const BehaviourPtr& behaviour, bool reddish);
    // A new core sprite with the animation (the old one taken down).
    void RenewCore(const BehaviourPtr& behaviour, int animation, float scale);
    // The start of every update: the rings turn, the orb moves (when it has no model) and bobs.
    void Prelude();
    // Grows or shrinks the orb's scale by step (divided); true once the goal is reached.
    bool ScaleOrb(float step, float goal);
    // Sends the orb along x toward x: -45 or +45 (divided) by the sign of x less the orb's x.
    void FlyToward(float x);
    // Whether the orb has come to the point (a copy of its place is tested: it stays where it is).
    bool Arrived(const float* point);
    void Stop();
    void RemoveOrbits(const BehaviourPtr& behaviour);
    // The end of the scene: the orb hidden (it stays in the scene), its core, light, sprites and
    // ribbons gone.
    void EndScene(const BehaviourPtr& behaviour);
    // The Script: takes down everything the orb still shows and the fighters' point lighting.
    void TakeDown(const BehaviourPtr& behaviour);
    static void RestoreSlotLighting();

    // The orb's place; stays valid while the orb lives.
    const float* Position() const;
    float Scale() const;

    std::array<Orbit, kOrbits> orbits;
    std::shared_ptr<QXFramework::S3DObject> orb;
    std::shared_ptr<QXFramework::SPR3DObject> core;
    SfWork* light = nullptr;
    // The bobbing phase in 1/4096 of a turn.
    int phase = 0;

private:
    void TurnOrbits();
    void PlaceOrbits(float s);

    Files m_files{};
    std::array<FileImage, 3> m_read{};
    // Follows the orb's place: the parent of the core and the light's position.
    std::shared_ptr<Kernel::CMatrix> m_anchor;
    Point m_place{0, 0, 0, 1};
    Point m_velocity{0, 0, 0, 1};
    float m_scale = 0.0f;
    bool m_lit = false;
};

} // namespace Battle
