// The meteor spells (magic rows 1-3: Meteor, Meteora, Meteodara) and the Inferno Sword's weapon
// special (extra row 0). With the stage hidden, burning meteors fly in from high up behind the
// target while the camera watches, the stage comes back and the camera rides down with them; each
// meteor shatters where it lands, leaves a crater and a burst of sparks, and writes its hit code:
// the last one the magic's blow (3, or 2 for the weapon special), the earlier ones of Meteora 0.
// Small flames spring up around a crater and smoke until they have shrunk away; Meteodara's meteor
// makes a large explosion with a ring of smoke instead.
//
// The flame grid and the flames draw from CRandom (their counts, places, sizes and smoke), so the
// scene uses the game's generator in a fixed way; every other jitter uses the C library's rand.
#pragma once

#include "battle/effects/EffectClass.h"
#include "battle/load/FileImage.h"
#include "battle/magic/MGC_CNTRL.h"

#include <array>
#include <memory>
#include <vector>

namespace QXFramework {
class S3DObject;
class SPR3DObject;
} // namespace QXFramework

namespace Battle {

struct SfWork;

class Melt : public EffectClass<Melt> {
public:
    using Ptr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    static constexpr int kFires = 64;
    static constexpr int kMeteors = 3;

    // A flame around a crater. Its size lives here and is copied to the sprite, so that the flame
    // shrinks and ends the same when its sprite could not be made.
    struct Fire {
        bool active = false;
        int smokeCounter = 0;
        std::shared_ptr<QXFramework::SPR3DObject> sprite;
        float scale = 0.0f;
        Point position{0, 0, 0, 1};
    };
    // A meteor in flight. The object moves itself by its velocity each frame; without an object
    // (its model file missing) the record moves the same way, so the scene still lands and ends.
    struct Meteor {
        std::shared_ptr<QXFramework::S3DObject> meteor;
        int hitCode = 0;
        Point destination{0, 0, 0, 1};
        SfWork* light = nullptr;
        // 1: Meteodara's explosion instead of the flames.
        int big = 0;
        int smokeCounter = 0;
        bool active = false;
        Point position{0, 0, 0, 1};
        Point velocity{0, 0, 0, 1};
        float scale = 1.0f;
    };

    std::array<Fire, kFires> fires{};
    std::array<Meteor, kMeteors> meteors{};
    // Meteodara's explosion.
    std::shared_ptr<QXFramework::S3DObject> blast;

    // Entry functions of the rows.
    static void InitMeteor(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitMeteora(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void InitMeteodara(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Update(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    static void Script(std::shared_ptr<QXFramework::Behaviour> behaviour, MGC_CNTRL* control);
    // Runs on a loader thread: reads the class's files into its instance (the game thread builds
    // the models and sprites from them in Init).
    static void LoadResource();

    // The steps of the scene.
    // Builds and installs the loaded files, empties the records, hides the stage, plays the sound.
    void SetUp(const Ptr& behaviour);
    // Starts meteor record k toward target slot t; returns its object (null without a model).
    std::shared_ptr<QXFramework::S3DObject> LaunchMeteor(const Ptr& behaviour, int k, int target, int hitCode,
                                                         float scale, const Point& offset, int big);
    // The smoke trail and the landing of every meteor in flight.
    void StepMeteors(const Ptr& behaviour);
    void BigExplosion(const Ptr& behaviour, Meteor& meteor);
    // One flame at q (jittered); nothing when all 64 flames burn.
    void SpawnFire(const Ptr& behaviour, Point q);
    // Shrinks the flames; true when any flame was burning.
    bool StepFires(const Ptr& behaviour);
    // What the Script takes down: the fighters' point lighting and the flames still burning.
    void Cleanup(const Ptr& behaviour);

    // The position of meteor record k as the scene sees it (its object's, or the record's own).
    const float* MeteorPosition(const Meteor& meteor) const;

    // The files read by LoadResource, in load order: the two animated models, the crater and the
    // flames' sprite file.
    static constexpr int kFiles = 4;

private:
    static void Start(const Ptr& behaviour, MGC_CNTRL* control, int row);
    void Land(const Ptr& behaviour, Meteor& meteor);
    // Lets go of the camera's follow points when they lie in this instance or its meteors.
    void ReleaseCamera();

    std::array<FileImage, kFiles> m_files{};
    bool m_read = false;
    bool m_built = false;
    // The blast got no effect slot: the Script takes it down.
    bool m_blastUnheld = false;
    int m_row = 0;
    int m_target = 0;
    // The meteors the camera may still look at: kept alive until the Script.
    std::vector<std::shared_ptr<QXFramework::S3DObject>> m_watched;
};

// A spark sprite (sprite entry 1, animation 0) at the position, jittered by the C library's rand.
void SpawnBurstSprite(const std::shared_ptr<QXFramework::Behaviour>& behaviour, const std::array<float, 4>& position,
                      float scale);

} // namespace Battle
