/*
 * Shows a curse sprite over the target, then takes the target through its hit pose back to pose 1.
 * Present is called again after each wait, so m_step names the next step before the wait starts;
 * where no wait is needed, control falls into that step at once.
 */
#include "gamework/magic/CoDorie.h"

#include "framework/script/SoundPlayer.h"

namespace GameWork {

CoDorie::CoDorie(int caster, int target) : CoStatusSpell(caster, target, "Read F_EF_22", {"EFFECT22_00.spranm"}) {}

bool CoDorie::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
    constexpr int kCurse = 350;
    switch (m_step) {
    case 0:
        QXFramework::PlaySE(48);
        m_step = 1;
        return Wait(10);
    case 1:
        QXFramework::PlaySE(41);
        Put(game, kCurse, 13, 0, 0, 0x1101);
        m_step = 2;
        return Wait(78);
    case 2:
        QXFramework::PlaySE(9);
        m_step = 3;
        if (WaitFor(game, kCurse)) return true;
        [[fallthrough]];
    case 3:
        m_step = 4;
        if (Pose(game, kHitPose, 1)) return true;
        [[fallthrough]];
    case 4:
        m_step = 5;
        if (Pose(game, 1, 2)) return true;
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork
