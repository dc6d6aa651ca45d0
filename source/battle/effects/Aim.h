// Equipment Strike and Neck Strike (ability rows 20 and 21): the user takes aim at its opponent.
// The view becomes the user's own: its model leaves the view, the screen turns green, a scope
// fades in while a ticking speeds up, the view zooms in and back, slides to the middle of the
// stage, a lock-on plays and holds, the screen fades from pale green and the scope fades out. The
// closing coroutine (CoSCNerai) marks the user's next blow against this opponent.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Battle {

class Aim : public EffectClass<Aim> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    // Screen sprites of the scene: the scope overlay and the lock-on.
    static constexpr int kScopeSprite = 192;
    static constexpr int kLockOnSprite = 193;

    // Loader thread: reads the scope and lock-on sprite file (the slot is not needed).
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Starts the closing coroutine, which keeps what it needs itself.
    static void SC_Nerai(BehaviourPtr behaviour, MGC_CNTRL* control);
    // The camera's eye at slot's head, looking at base + offset ((0, 0, 0, 1) when none).
    static void FollowCamera(const float* base, const float* offset, int slot);

    // One frame of the ticking: each tick shortens the next interval by a frame.
    void TickSound();

    // Offset of the look-at point from the target (w 1).
    std::array<float, 4> cameraOffset{0, 0, 0, 1};
    int wait = 0;
    int tickPeriod = 0;
    int tickCount = 0;
    // Grey level of the scope overlay (its three colour bytes).
    int level = 0;
    // Ticks sounded so far (the tests count them).
    int ticks = 0;

private:
    friend class Utility::SingletonR<Aim>;
    Aim() = default;

    void SetScopeColour(const BehaviourPtr& behaviour) const;

    FileImage spriteFile;
};

} // namespace Battle
