// The freeze spells (magic rows 4-6) and the Ice Javelin's weapon special (extra row 1).
// Freeze and Freezara drop a large icicle onto the target, which lands with a flash, shards, a
// camera shake, a frost patch and a ring of mist, and plays its landing motions (Freezara a second
// one after a pause); Freezdara raises rings of frost while the camera pulls back, grows an ice
// block around the target, swings the camera low around it and shatters it. The impact is written
// once: by rows 4, 5 and the extra row as a single-target magic (3, or 2 while a weapon special's
// effect code is set), by row 6 always as 3.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <memory>
#include <vector>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Freeze : public EffectClass<Freeze> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    static void InitFreeze(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void InitFreezara(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void InitFreezdara(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void UpdateFreeze(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void UpdateFreezdara(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the class's files into its instance (the game thread builds
    // the models and sprites from them in Init).
    static void LoadResource();

    // Starts the icicle of model entry `type` over slot t, falling while it plays animation
    // `anime`; it stops at animation anime + count.
    static void DropIce(const BehaviourPtr& behaviour, int t, int type, int anime, int count);
    // One frame of the icicle; true when it is done.
    static bool StepIce(const BehaviourPtr& behaviour);
    // One frame of Freezdara's ice block; true when it is done.
    static bool StepIceBlock(const BehaviourPtr& behaviour);
    // One ring of frost rising around the point.
    static void EmitFrost(const BehaviourPtr& behaviour, const Point& position);
    // Sound effect n and a pale blue flash that fades back to the tint before it.
    static void SoundAndFlash(const BehaviourPtr& behaviour, int se);

    // The icicle (rows 4, 5) or the ice block (row 6).
    std::shared_ptr<QXFramework::S3DObject> ice;
    // State of the icicle's or the block's own step.
    int stepState = 0;
    // Rows 4, 5: the battle animation at which the icicle stops.
    int animTarget = 0;
    // Countdown of the icicle's step; frame counter, then countdown, of the block's step.
    int timer = 0;
    // Row 6: frames to the next frost ring.
    int frostCountdown = 0;

private:
    // Builds the files LoadResource read and installs them into the behaviour.
    void Install(const BehaviourPtr& behaviour);
    // The ice's position (its last known place while it has no object).
    Point IcePosition() const;
    // The animation the icicle plays (kept here too, so a scene without the model still counts its
    // motions through).
    int iceAnime = 0;
    Point fallback{0, 0, 0, 1};
    std::vector<FileImage> modelFiles;
    FileImage spriteFile;
};

} // namespace Battle
