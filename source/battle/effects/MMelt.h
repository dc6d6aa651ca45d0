// Mega Meteor (magic row 31, also the union magic of the meteor spells). The stage and the target
// vanish; a great asteroid hangs before a backdrop while the camera pulls back, a shell forms
// around it and small meteors streak in from all sides and burst against it; the asteroid reddens,
// drifts off, then plunges from afar onto a tilted surface trailing smoke; a burst and a white-out
// follow, and the stage comes back with a crater under the target whose eight fires shrink away
// while they smoke. The blow (hit code 3) lands when the white-out is over.
//
// The small meteors' directions (two draws each) and the fires' smoke (one draw a fire and frame
// once its counter has run) draw from CRandom; nothing else does.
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

class MMelt : public EffectClass<MMelt> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    // A fire around the crater. Its size lives here too, so that a fire without its sprite still
    // shrinks away in its time.
    struct CraterSprite {
        bool active = false;
        int smokeCounter = 0;
        float scale = 0.0f;
        std::shared_ptr<QXFramework::SPR3DObject> sprite;
    };
    struct Meteor {
        bool active = false;
        Point target{0, 0, 0, 1};
        std::shared_ptr<QXFramework::S3DObject> meteor;
        int smokeCountdown = 0;
    };

    static void LoadResource();
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);

    // Starts the first idle small meteor (two draws); nothing while all four fly.
    void SpawnMeteor(const BehaviourPtr& behaviour);
    // Smoke and arrival of the small meteors; an arrived one bursts against the shell.
    void UpdateMeteors(const BehaviourPtr& behaviour);
    // The asteroid's smoke trail.
    void EmitTrail(const BehaviourPtr& behaviour);
    // The crater at the target position q and its eight fires.
    void StartCrater(const BehaviourPtr& behaviour, const Point& q);
    // Shrinks the fires; true while any was burning at the start of the pass.
    bool UpdateCraterSprites(const BehaviourPtr& behaviour);

    std::array<CraterSprite, 8> craterSprites{};
    std::array<Meteor, 4> meteors{};
    std::shared_ptr<QXFramework::S3DObject> impact;
    std::shared_ptr<QXFramework::S3DObject> asteroid;
    std::shared_ptr<QXFramework::S3DObject> shell;
    std::shared_ptr<QXFramework::S3DObject> backdrop;
    std::shared_ptr<QXFramework::S3DObject> surface;
    int spawnCountdown = 0;
    int trailCountdown = 0;
    // The asteroid's draw priority while it is lowered; 0: nothing saved.
    int savedPriority = 0;

private:
    // Where the asteroid is (the origin while it has no object).
    Point AsteroidPosition() const;

    std::vector<FileImage> m_files;
    bool m_read = false;
    int m_target = 0;
    // The stage and the target have come back (state 6).
    bool m_shown = false;
    // The small meteors' bursts, which hide themselves when their motion ends.
    std::vector<std::shared_ptr<QXFramework::S3DObject>> m_bursts;
};

} // namespace Battle
