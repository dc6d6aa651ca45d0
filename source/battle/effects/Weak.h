// Weaken (abilities 13 and 14): the screen darkens, a tall curse model fades in over the target,
// plays and fades out (hit code 7 as it starts to fade), then the screen fades out of magenta. The
// closing coroutine gives the target status 18 (row 13) or 13 (row 14) with its message.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Weak : public EffectClass<Weak> {
public:
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Starts the closing coroutine: the row's status to the target.
    static void SC_Suijyaku(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread with the acting slot (not read): reads the model for Init to build.
    static void LoadResource(int slot);

    // The status a row gives the target.
    static int StatusOfRow(int ability);
    // The length of the curse model's fades: 30 frames under the speed rule, not stretched.
    static int FadeFrames();

    std::shared_ptr<QXFramework::S3DObject> curse;
    std::int32_t frame = 0;
    FileImage curseFile;

private:
    friend class Utility::SingletonR<Weak>;
    Weak() = default;
};

} // namespace Battle
