// Play Dumb (ability 5): the opponents leave the view, a model plays once on the user while the
// camera moves slowly onto it, then the screen fades out of a pale red (hit code 4). The closing
// coroutine gives the user status 16 with its message: attack magic aimed at it fizzles for a while.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Toboke : public EffectClass<Toboke> {
public:
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Starts the closing coroutine: status 16 to the user.
    static void SC_Toboke(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread with the acting slot (not read): reads the model for Init to build.
    static void LoadResource(int slot);

    std::shared_ptr<QXFramework::S3DObject> dumb;
    FileImage dumbFile;

private:
    friend class Utility::SingletonR<Toboke>;
    Toboke() = default;
};

} // namespace Battle
