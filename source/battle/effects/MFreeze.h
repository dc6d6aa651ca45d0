// Mega Freeze (magic row 32, also the union magic of the freeze spells). A slowly turning backdrop
// takes the stage's place; the camera drifts to the caster amid rings of mist and pale blue
// flashes; an Ice Dragon rises beside the caster and breathes frost toward the target through its
// motions; a block forms around the target under a flaring light, the dragon rears and the block
// bursts into tumbling shards (the blow: hit code 3) while the screen flashes blue; the screen then
// darkens to black and opens again on the stage.
//
// CRandom draws: one a flash, three a breath puff (x, y, z) and two a blast puff (y, z). How many
// breath puffs come depends on how long the dragon's first motion lasts.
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
}

namespace Battle {

class ExplosionObject;

class MFreeze : public EffectClass<MFreeze> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    static void LoadResource();
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);

    // The dragon beside slot s, rising.
    void SummonDragon(const BehaviourPtr& behaviour, int s);
    // The mouth's world transform from the dragon's current pose (object 6 of its model).
    void UpdateMouth();
    // One breath puff every few frames (three draws).
    void Breathe(const BehaviourPtr& behaviour, const Kernel::CMatrix& m);
    // One blast puff (two draws).
    void Blast(const BehaviourPtr& behaviour, const Kernel::CMatrix& m);
    // One ring of mist around p every few frames.
    void EmitMist(const BehaviourPtr& behaviour, const Point& p);
    // A pale blue flash every few frames (one draw).
    void Flicker(const BehaviourPtr& behaviour);
    // The block around slot t.
    void FormBlock(const BehaviourPtr& behaviour, int t);
    // A flare over the block.
    void Flare(const BehaviourPtr& behaviour);
    // The block bursts into six bursts of shards, drawn in the scene.
    void Shatter(const BehaviourPtr& behaviour);

    std::shared_ptr<QXFramework::S3DObject> flare;
    std::shared_ptr<QXFramework::S3DObject> block;
    std::shared_ptr<QXFramework::S3DObject> dragon;
    std::array<std::shared_ptr<QXFramework::S3DObject>, 3> backdrop{};
    Kernel::CMatrix mouth = Kernel::CMatrix::Identity();
    int mistCountdown = 0;
    int mistStep = 30;
    int breathCountdown = 0;
    int flashCountdown = 0;
    // The drawers of the shards.
    std::vector<std::shared_ptr<ExplosionObject>> shards;

private:
    Point MouthPoint() const { return {mouth.m[3][0], mouth.m[3][1], mouth.m[3][2], 1.0f}; }

    std::vector<FileImage> m_files;
    bool m_read = false;
    // The stage has come back (state 24).
    bool m_stageBack = false;
};

} // namespace Battle
