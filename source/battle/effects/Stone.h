// Petrify (ability 15): a two-part stone model grows over the target through a chain of eleven
// animations while the camera closes in; when the chain is over the stone fades out. The scene
// camera's near plane is 600 from Init to Script and 100 again afterwards. The closing coroutine
// gives the target the petrified status with its message.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <memory>

namespace QX3D {
class Camera;
}
namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Stone : public EffectClass<Stone> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;

    static constexpr int kFirstAnime = 47, kLastAnime = 57, kOverlayFirst = 58;
    static constexpr float kSceneNear = 600.0f, kNormalNear = 100.0f;

    // Runs on a loader thread with the acting slot (not read): reads the two stone models.
    static void LoadResource(int slot);
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);
    // Puts the near plane back, takes down what the scene still shows and starts the closing
    // coroutine (status 10 for the target).
    static void SC_Sekika(const BehaviourPtr& behaviour, MGC_CNTRL* control);
    // The camera of the behaviour's scene (the battle camera when the scene has no 3D camera).
    static std::shared_ptr<QX3D::Camera> SceneCamera(const BehaviourPtr& behaviour);

    std::shared_ptr<QXFramework::S3DObject> stone;
    std::shared_ptr<QXFramework::S3DObject> overlay;
    // The animation of the chain the stone plays (counted on when the scene has no stone model).
    int anime = kFirstAnime;

private:
    FileImage m_stone;
    FileImage m_overlay;
};

} // namespace Battle
