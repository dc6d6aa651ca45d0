/*
 * Plays the countdown scene between the inherited Opening and Closing, then writes the target's
 * new count. Those two are called again on each resume until they return false, so their steps
 * leave m_resume alone; the other steps store the next state before a call that may wait. The mark
 * is one sprite id shown first with sequence 5, then with sequence 6.
 */
#include "gamework/magic/CoCountdown.h"

#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"

namespace GameWork {

namespace CoCountdownLocal {

constexpr int kMark = 350;
constexpr int kCountdownSlot = 30;
constexpr int kBraceFlags = 8;
constexpr int kPauseFrames = 8;
constexpr int kReaperFrames = 60;

} // namespace CoCountdownLocal

CoCountdown::CoCountdown(int caster, int target)
    : CoStatTimerSpell(caster, target, "Read F_EF_01", "EFFECT01_00.spranm", CoCountdownLocal::kBraceFlags) {}

bool CoCountdown::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoCountdownLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            if (Opening(*game)) return true;
            QXFramework::PlaySE(161);
            Put(*game, kMark, S, 5, 0, 0, 0x1100);
            m_resume = kMarked;
            if (game->AnimeWait(kMark, false)) return true;
            continue;
        case kMarked:
            StartWait(kPauseFrames);
            m_resume = kPause;
            continue;
        case kPause:
            if (Waiting()) return true;
            QXFramework::PlaySE(16);
            m_resume = kHit;
            if (Game::PlayerObject(*game, m_target, 22, 9)) return true;
            continue;
        case kHit:
            // Replaces the falling mark under the same id, so the AnimeWait in kReaper waits for
            // sequence 6. The 60-frame count delays the second sound, not the animation.
            Put(*game, kMark, S, 6, 0, 0, 0x1101);
            StartWait(kReaperFrames);
            m_resume = kReaper;
            continue;
        case kReaper:
            if (Waiting()) return true;
            QXFramework::PlaySE(37);
            m_resume = kTaken;
            if (game->AnimeWait(kMark, false)) return true;
            continue;
        case kTaken:
            m_resume = kClose;
            if (Game::PlayerObject(*game, m_target, 1, 2)) return true;
            continue;
        case kClose:
            if (Closing(*game)) return true;
            // The count restarts in this caster's name.
            if (Param* target = Game::GetFighterParams(m_target).second)
                target->status[kCountdownSlot] = m_caster * 16;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
