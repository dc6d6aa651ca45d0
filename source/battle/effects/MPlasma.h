// Mega Plasma (magic row 33, also the union magic of the plasma spells). The screen darkens and
// four turning clouds gather high over the target while white flashes flicker and the camera
// swings down; then, while the camera circles the target, pairs of strikes hit the ground at random
// spots around it: each flashes the screen, rises as a column and bursts six ways with a glare and
// sparks; four last strikes hit the corners of a square around the target together, and when they
// have died away the blow lands (hit code 3) and the tint clears.
//
// CRandom draws: one a flicker, five a pair of strikes (the countdown, then x and z of each).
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

class MPlasma : public EffectClass<MPlasma> {
public:
    using BehaviourPtr = std::shared_ptr<QXFramework::Behaviour>;
    using Point = std::array<float, 4>;

    struct Strike {
        bool active = false;
        // 0 the bolt and the ring, 1 the column and the impact, 2 the impact fading.
        short stage = 0;
        Point point{0, 0, 0, 1};
        std::shared_ptr<QXFramework::S3DObject> impact;
        std::array<std::shared_ptr<QXFramework::S3DObject>, 6> ring{};
    };

    static void LoadResource();
    static void Init(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Update(BehaviourPtr behaviour, MGC_CNTRL* control);
    static void Script(BehaviourPtr behaviour, MGC_CNTRL* control);

    // Starts a strike at p in the first idle record; nothing while all 24 are busy.
    void SpawnStrike(const BehaviourPtr& behaviour, const Point& p);
    // Steps every active strike.
    void UpdateStrikes(const BehaviourPtr& behaviour);
    bool AnyStrikeActive() const;

    std::array<Strike, 24> strikes{};
    int flickerCountdown = 0;
    int strikeCountdown = 0;

private:
    void Flicker(const BehaviourPtr& behaviour);
    void StrikePair(const BehaviourPtr& behaviour, int t);
    void StrikeFlash(const BehaviourPtr& behaviour);
    // Keeps an object the player's slot may let go of without taking it out of the scene.
    void Track(const std::shared_ptr<QXFramework::S3DObject>& object);

    std::vector<FileImage> m_files;
    bool m_read = false;
    // Bolts, bursts and ring pieces: taken out of the scene once hidden, and by the Script.
    std::vector<std::shared_ptr<QXFramework::S3DObject>> m_made;
};

} // namespace Battle
