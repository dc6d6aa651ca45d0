// Inferno (ability row 9): the user breathes fire. The screen darkens, the camera swings in on the
// user's mouth while smoke rises from it and a flame sprite grows there, then six flames sweep
// across the target with smoke rising from them until they fade. The closing coroutine (CoSCBreath)
// burns away one of the target's battle magics with its message, and releases the instance.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"
#include "kernel/graphics/CMatrix.h"

#include <array>
#include <memory>
#include <vector>

namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

class Breath : public EffectClass<Breath> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    // Loader thread: reads the flame model and the two sprite files (the slot is not needed here:
    // the boss's animation remap is made by Init, on the game thread).
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Starts the closing coroutine only: the coroutine releases the instance.
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void SC_Breath(BehaviourPtr behaviour, MGC_CNTRL* control);

    // A smoke puff at the point every 4 (scaled) + 1 frames, three draws of the game's generator
    // for its velocity.
    static void PuffMouth(const BehaviourPtr& behaviour, const Point& point, float scale);
    // The six flames sweeping across the target point.
    static void StartFlames(const BehaviourPtr& behaviour, const Point& target);
    // A puff of smoke from each flame still shown.
    static void PuffFlames(const BehaviourPtr& behaviour);
    // Takes the flames out of the scene (those still there).
    static void RemoveFlames(const BehaviourPtr& behaviour);

    // Whether the user's battle animations 12 onwards were given the boss's group-2 motions.
    static bool RemapsBossAnimations(int slot);

    std::array<std::shared_ptr<QXFramework::S3DObject>, 6> flames{};
    std::shared_ptr<QXFramework::SPR3DObject> mouthSprite;
    Kernel::CMatrix mouthFrame = Kernel::CMatrix::Identity();
    std::array<float, 2> mouthOffset{-70.0f, 60.0f};
    int puffTimer = 0;
    int burnTimer = 0;
    // The mouth flame's scale while it grows.
    float growth = 1.0f;
    // The breath joint's position (J) and the flame point (p); the camera follows the joint.
    Point joint{0, 0, 0, 1};
    Point flamePoint{0, 0, 0, 1};
    // Smoke puffs made so far (the tests count them).
    int puffs = 0;

private:
    friend class Utility::SingletonR<Breath>;
    Breath() = default;

    // The breath joint's world transform, the joint and the flame point of the user.
    void ComputeMouth(int slot);

    FileImage modelFile;
    std::vector<FileImage> spriteFiles;
};

} // namespace Battle
