// Seal Magic A and D (magic rows 10, 11) and Giga Drain (row 34).
// Seal Magic: the screen darkens, a dark vortex opens between the target and the middle of the
// field and sparks stream from the shaking target into it; when the camera has settled the screen
// flashes blue (A) or orange (D), the impact (hit code 3) comes and the vortex fades away.
// Giga Drain: the stage gives way to a dark sky; a huge black hole pulls a storm of motes into
// itself while the target shakes, then spins, is sucked in and shrinks to nothing; the screen goes
// black, the stage returns and the target drops back from high above onto its place, where the
// impact comes. The battle rules then take the target's magic, money and HP.
//
// The sparks and motes draw from CRandom (their places and speeds), as does the target's shaking;
// each spark or mote moves by its own record, so its flight does not depend on how it is drawn.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <memory>

namespace Kernel {
struct CMatrix;
}
namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

class Mahogen : public EffectClass<Mahogen> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    static constexpr int kParticles = 128;

    // A spark or mote flying to its target point (in its parent's space).
    struct Particle {
        bool active = false;
        std::shared_ptr<QXFramework::SPR3DObject> sprite;
        Point target{0, 0, 0, 1};
        Point position{0, 0, 0, 1};
        Point velocity{0, 0, 0, 1};
        float scale = 0.0f;
    };

    // Runs on a loader thread: reads the three models and the mote sprites.
    static void LoadResource();
    static void InitSealMagicA(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void InitSealMagicD(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void UpdateSealMagic(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void ScriptSealMagic(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void InitGigaDrain(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void UpdateGigaDrain(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Shows the other fighters again and takes down what the scene made that is still there (the
    // hidden sky and hole, the motes); stops the long sounds.
    static void ScriptGigaDrain(BehaviourPtr behaviour, MGC_CNTRL* control);

    // One spark from slot t's second model object to the vortex: four draws (x, z, y, its frames);
    // nothing (no draw) when all 128 particles fly.
    void SpawnSealParticle(const BehaviourPtr& behaviour, int t, int variant);
    // While emitting: one draw per idle particle, and a mote for each draw whose low three bits are 0.
    void EmitDrainParticles(const BehaviourPtr& behaviour);
    // A mote at a random place below the hole's centre (in the hole's space): three draws.
    void SpawnDrainParticle(const BehaviourPtr& behaviour, Particle& particle, Point p,
                            const std::shared_ptr<Kernel::CMatrix>& matrix, float holeHeight);
    // Shrinks every particle by step and moves it; one that has arrived goes.
    void UpdateParticles(const BehaviourPtr& behaviour, float step);
    void ClearParticles(const BehaviourPtr& behaviour);
    int ActiveParticles() const;

    std::array<Particle, kParticles> particles{};
    std::shared_ptr<QXFramework::S3DObject> backdrop;
    std::shared_ptr<QXFramework::S3DObject> hole;
    bool emitting = false;
    int countdown = 0;

private:
    static void InitSealMagic(const BehaviourPtr& behaviour, MGC_CNTRL* control, int variant);
    void Install(const BehaviourPtr& behaviour);
    // The hole's place (its model's, or where it would stand without one).
    Point HolePosition() const;
    // The target's model shakes around its home spot: two draws, z first.
    static void Shake(int t);

    std::array<FileImage, 4> m_files{};
    Point m_holePlace{0, 0, 0, 1};
    int m_target = 1;
    // Giga Drain's target has been hidden and not yet put back.
    bool m_targetAway = false;
    bool m_stageHidden = false;
};

} // namespace Battle
