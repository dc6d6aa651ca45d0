// Troll Toll (magic row 30): a looping sound starts and the camera, placed on the target, swings
// slowly around it for three seconds while pairs of animated models drop one after another at
// random spots around the target, each landing with a ring of smoke and a shake of the camera; when
// the swing is over the loop fades out, a closing sound plays, the camera closes in and the blow
// lands (hit code 3). The spell's consequence (money / 100) is the battle rules' after the scene.
//
// Each drop draws three numbers from CRandom (its x and z spread and its turn); nothing else draws.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

class Denomi : public EffectClass<Denomi> {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;

    static constexpr int kDrops = 8;
    enum Stage : std::int32_t { kFree = 0, kFalling = 1, kLanded = 2 };

    // A pair: the outer model and the inner one that rides on it. Its place is kept here too, so
    // that a pair whose models could not be made still lands with its smoke.
    struct Drop {
        std::int32_t stage = kFree;
        std::shared_ptr<QXFramework::S3DObject> outer;
        std::shared_ptr<QXFramework::S3DObject> inner;
        std::array<float, 4> position{0, 0, 0, 1};
    };

    // Runs on a loader thread: reads the two models.
    static void LoadResource();
    static void Init(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);

    // Every 4 (scaled) calls: a new pair around the slot's model in the first free record (three
    // draws); nothing when all eight are busy.
    void SpawnDrop(const Ptr& behaviour, int slot);
    // Lands the falling pairs and takes the landed ones down once their second motion has ended.
    void StepDrops(const Ptr& behaviour);

    std::array<Drop, kDrops> drops{};
    std::int32_t dropTimer = 0;

private:
    friend class Utility::SingletonR<Denomi>;
    Denomi() = default;

    void TakeDown(const Ptr& behaviour, Drop& drop);

    FileImage m_outerFile, m_innerFile;
    bool m_haveOuter = false, m_haveInner = false;
};

} // namespace Battle
