/*
 * Plays the seal's presentation as numbered steps, each storing the next step before it yields so
 * that a resume never repeats a sound or sprite. Where a pose or animation leaves nothing to wait
 * for, control falls through to the next step in the same frame.
 */
#include "gamework/magic/CoTukaunan.h"

#include "framework/script/SoundPlayer.h"
#include "gamework/item/EffectSetLoad.h"

namespace GameWork {

namespace CoTukaunanLocal {

constexpr int kSeal = 350;
constexpr int kGreatSeal = 351;
constexpr int kShrinkFrames = 32;
// Each pass the great seal loses 640/4096 of its scale and turns 45 degrees.
constexpr int kShrink = -640;
constexpr int kTurn = 0x2D000;
// 32 passes take 32 * 640/4096 = 5.0 off this scale, so the great seal ends at 1.0, after 32 * 45
// degrees, or four full turns.
constexpr float kGreatScale = 6.0f;
constexpr int kShake = 16;

} // namespace CoTukaunanLocal

CoTukaunan::CoTukaunan(int caster, int target)
    : CoStatusSpell(caster, target, "Read F_EF_08", {EffectSetLoad::Localized("EFFECT08_00.spranm")}) {}

bool CoTukaunan::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
    using namespace CoTukaunanLocal;
    switch (m_step) {
    case 0:
        Put(game, kSeal, 0, 0, 0, 0x1501);
        QXFramework::PlaySE(47);
        m_step = 1;
        return Wait(10);
    case 1:
        QXFramework::PlaySE(47);
        m_step = 2;
        if (WaitFor(game, kSeal)) return true;
        [[fallthrough]];
    case 2:
        Put(game, kSeal, 1, 0, 0, 0x1011);
        m_step = 3;
        return Wait(10);
    case 3:
        Put(game, kGreatSeal, 2, 0, 0, 0x110);
        Scale(game, kGreatSeal, kGreatScale, kGreatScale);
        m_count = 0;
        m_step = 4;
        return Wait(1);
    case 4:
        game.MoveObject(kGreatSeal, 0, 0, kShrink, kShrink, kTurn);
        // Sounds on passes 0, 8, 16 and 24, four times in all.
        if (m_count % 8 == 0) QXFramework::PlaySE(5);
        if (++m_count < kShrinkFrames) return Wait(1);
        Shake(kShake);
        m_step = 5;
        if (Pose(game, kHitPose, 1)) return true;
        [[fallthrough]];
    case 5:
        m_step = 6;
        if (Pose(game, 1, 2)) return true;
        [[fallthrough]];
    case 6:
        m_step = 7;
        return Wait(64);
    case 7:
        // The great seal goes before the small sprite is put again with its last animation, which
        // is waited for before the presentation ends.
        Hide(game, kGreatSeal);
        QXFramework::PlaySE(51);
        Put(game, kSeal, 3, 0, 0, 0x1101);
        m_step = 8;
        if (WaitFor(game, kSeal)) return true;
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork
