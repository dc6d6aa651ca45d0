/*
 * Plays a burst and then a hit pose, with m_step keeping the stage. Each stage stores the next
 * number before it can wait, so a repeated call continues without replaying the burst or the pose.
 */
#include "gamework/magic/CoUriri.h"

#include "framework/script/SoundPlayer.h"

namespace GameWork {

CoUriri::CoUriri(int caster, int target) : CoStatusSpell(caster, target, "Read F_EF_08", {"EFFECT08_00.spranm"}) {}

bool CoUriri::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr&) {
    constexpr int kBurst = 350;
    switch (m_step) {
    case 0:
        QXFramework::PlaySE(9);
        Put(game, kBurst, 7, 0, 0, 0x1101);
        m_step = 1;
        if (WaitFor(game, kBurst)) return true;
        [[fallthrough]];
    case 1:
        m_step = 2;
        if (Pose(game, kHitPose, 5)) return true;
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork
