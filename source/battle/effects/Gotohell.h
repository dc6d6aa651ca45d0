// Banish (magic row 19): the stage vanishes and a great gate rises in the middle of the field over
// a slowly turning ring; the camera circles it while the gate opens and a light trail runs up it;
// the gate closes and sinks away, the screen turns white, the stage returns, and two apparitions
// burst up beside the target (the impact, hit code 3) and fade with the white. The battle rules
// then leave the caster 1 HP and deal the target 9999.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Gotohell : public EffectClass<Gotohell> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    // Runs on a loader thread: reads the four models.
    static void LoadResource();
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Takes down what the scene made that is still in it (the gate, the spirit and the apparition
    // that hid themselves, the rings and the trail when cut short).
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);

    std::shared_ptr<QXFramework::S3DObject> apparition;
    std::shared_ptr<QXFramework::S3DObject> gate;
    // The light trail's entry of the image-object table; -1 while none is held.
    int trail = -1;
    std::array<std::shared_ptr<QXFramework::S3DObject>, 2> rings;
    std::shared_ptr<QXFramework::S3DObject> spirit;

private:
    // The gate's place as the camera follows it (its model's, or where it stands without one).
    const float* GatePoint() const;

    std::array<FileImage, 4> m_files{};
    Point m_gatePlace{0, -300, 0, 1};
    bool m_stageHidden = false;
};

} // namespace Battle
