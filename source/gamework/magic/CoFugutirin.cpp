/*
 * Plays the clock effect in timed steps: m_step holds the place between calls, a true return asks
 * to be called again, and false ends the scene.
 */
#include "gamework/magic/CoFugutirin.h"

#include "framework/script/SoundPlayer.h"

namespace GameWork {

CoFugutirin::CoFugutirin(int caster, int target)
    : CoStatusSpell(caster, target, "Read F_EF_07", {"EFFECT07_00.spranm"}) {}

bool CoFugutirin::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
    constexpr int kClock = 350;
    switch (m_step) {
    case 0:
        QXFramework::PlaySE(12);
        Put(game, kClock, 2, 0, -24, 0x1101);
        m_step = 1;
        return Wait(5);
    case 1:
        QXFramework::PlaySE(26);
        m_step = 2;
        return Wait(92);
    case 2:
        QXFramework::PlaySE(38);
        m_step = 3;
        // The next step is stored first, so whether WaitFor has to wait or not, the pose comes
        // next and is started once.
        if (WaitFor(game, kClock)) return true;
        [[fallthrough]];
    case 3:
        m_step = 4;
        if (Pose(game, kHitPose, 0)) return true;
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork
