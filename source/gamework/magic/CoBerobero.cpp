/*
 * Plays the drinking scene of a status spell and records whether the spell was blocked. Present is
 * called again after each wait and goes on at m_step, which is always advanced before a wait that
 * ends a step. When a wait is not needed the case falls through to the next one, so the order of
 * the cases is the order of the scene. The block check comes last, and Ended passes its result on.
 */
#include "gamework/magic/CoBerobero.h"
#include "framework/object/Position.h"

#include "framework/script/SoundPlayer.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace CoBeroberoLocal {

constexpr int kBottle = 350;
constexpr int kDrink = 351;
constexpr int kX = 40;
constexpr int kY = -16;
constexpr int kGulps = 4;
constexpr int kDriftPasses = 70;

} // namespace CoBeroberoLocal

CoBerobero::CoBerobero(int caster, int target)
    : CoStatusSpell(caster, target, "Read F_EF_36", {"EFFECT36_00.spranm"}) {}

// The flag is written in both cases, so a 1 left by an earlier cast does not carry over.
void CoBerobero::Ended() {
    Effects().drunkBlocked = Blocked() ? 1 : 0;
}

bool CoBerobero::Present(Game::GameBehaviour& game, const QXFramework::Behaviour::Ptr& self) {
    using namespace CoBeroberoLocal;
    switch (m_step) {
    case 0:
        QXFramework::PlaySE(38);
        Put(game, kBottle, 4, kX, kY, 0x1502);
        m_step = 1;
        if (WaitFor(game, kBottle)) return true;
        [[fallthrough]];
    case 1:
        Put(game, kBottle, 5, kX, kY, 0x1102);
        Put(game, kDrink, 0, kX, kY, 0x1112);
        m_step = 2;
        if (WaitFor(game, kBottle)) return true;
        [[fallthrough]];
    case 2:
        Put(game, kDrink, 1, kX, kY, 0x1502);
        m_count = 0;
        m_step = 3;
        return Wait(40);
    case 3:
        // Four sounds are played with a wait of 20 after each, 80 in all; the step is left on the
        // fifth entry.
        if (m_count < kGulps) {
            QXFramework::PlaySE(44);
            ++m_count;
            return Wait(20);
        }
        m_step = 4;
        if (WaitFor(game, kDrink)) return true;
        [[fallthrough]];
    case 4:
        QXFramework::PlaySE(45);
        Put(game, kDrink, 2, kX, kY, 0x1502);
        Put(game, kBottle, 3, kX, kY, 0x1101);
        m_count = 0;
        m_step = 5;
        return Wait(2);
    case 5:
        // The bottle moves left by 1 on each of 70 entries, with a wait of 2 between moves. The
        // count goes on even if the bottle object is not found, so the scene cannot stall here.
        if (auto* bottle = At(game, kBottle)) bottle->MoveX(-1);
        if (++m_count < kDriftPasses) return Wait(2);
        Put(game, kDrink, 6, 0, 0, 0x1111);
        m_step = 6;
        if (Pose(game, kHitPose, 1)) return true;
        [[fallthrough]];
    // The two poses have a step each because either may ask for a wait; in a single step, coming
    // back would start the first pose again.
    case 6:
        m_step = 7;
        if (Pose(game, kDrunkPose, 2)) return true;
        [[fallthrough]];
    case 7:
        m_step = 8;
        return Wait(30);
    case 8:
        Put(game, kDrink, 7, 0, 0, 0x1101);
        m_step = 9;
        if (WaitFor(game, kDrink)) return true;
        [[fallthrough]];
    case 9:
        // Step 10 has no case of its own, so the call after the check lands in default and ends
        // the scene.
        m_step = 10;
        if (NonapCheck(self)) return true;
        [[fallthrough]];
    default:
        return false;
    }
}

} // namespace GameWork
