// The Nitroglycerin explosion: a player who carried it has been struck by a physical blow and its
// check passed (the caller has taken the item away). Message 516 announces it, the camera draws
// back, the screen flashes white and the battle runs at speed 0x103 while the three explosion
// figures (NIT_00-02) play and fade (Battle::NitroFrameHook steps them each
// frame), then the speed setting is back at the battle's 0x102 and the holder takes 9999 damage
// dealt by the other slot's fighter. The damage rule's result becomes the direction's restore
// code, so that a revival item carried by the holder leads to the restoration (or its absence to
// the defeat) as for any blow. Pushed by the Nitroglycerin check; the caller yields until it ends.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

// The three explosion objects and their states (0 playing, 1 fading, 2 done), shared by the
// explosion and its per-frame hook. A scene without the explosion's models has no objects: its
// explosions have finished their animation at once and are hidden as soon as their fade starts.
struct NitroExplosion {
    bool present = false;
    int state = 0;
    std::shared_ptr<QXFramework::S3DObject> object;
    // The battle animation the object plays.
    int anime = 0;
};
std::array<NitroExplosion, 3>& NitroExplosions();

// One frame of the explosions: a playing one that has finished starts its fade (state 1), a fading
// one that is hidden is done (state 2).
void NitroFrameHook(std::shared_ptr<QXFramework::Behaviour> behaviour);

class CoBattleNitro : public QXFramework::Behaviour::Co {
public:
    CoBattleNitro(int holderSlot, int otherSlot) : m_holder(holderSlot), m_other(otherSlot) {}

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The speed setting while the explosion plays.
    static constexpr int kExplosionSpeed = 0x103;

private:
    enum Resume : int { kBegin = 0, kAnnounced, kWhite, kSecond, kThird, kExploding, kDone };

    bool WaitFrames(int frames, int next);
    // Explosion i of model entry `entry` at the place given, playing animation `anime` once.
    static void Start(const QXFramework::Behaviour::Ptr& self, int i, int entry, const float* at, int anime);
    void Unhook(const QXFramework::Behaviour::Ptr& self);

    int m_holder;
    int m_other;
    int m_frames = 0;
    bool m_hooked = false;
};

} // namespace Battle
