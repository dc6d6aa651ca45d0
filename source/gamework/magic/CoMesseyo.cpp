/*
 * Plays a blade scene on one target as a resumable state machine: true gives the turn back until
 * the next resume, false ends it. Steps that wait on a single call store the next state first, so
 * a wait resumes past the call instead of repeating it. m_count drives the spin and m_frames the
 * pause. The scene leaves fighters' records alone and clears its sprites only after the board is
 * bright again.
 */
#include "gamework/magic/CoMesseyo.h"

#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace CoMesseyoLocal {

constexpr int kPurseCutter = 32;
constexpr int kBlade = 350;
constexpr int kCopies = 352;
constexpr int kSpinSteps = 32;
constexpr int kLossPose = 22;
constexpr int kWaitFrames = 64;

} // namespace CoMesseyoLocal

// The base constructor takes only the caster and the magic number, so the inherited m_target is
// filled in here.
CoMesseyo::CoMesseyo(int caster, int target) : CoDamageSpell(caster, CoMesseyoLocal::kPurseCutter) {
    m_target = target;
}

bool CoMesseyo::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoMesseyoLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kBegin:
            Effects().InstallDrawHooks(*game);
            m_resume = kOpening;
            continue;
        case kOpening:
            // The state stays kOpening while Approach returns true, so it is called again on each
            // resume until it reports that it is done; Brace below works the same way.
            if (Approach(*game, "Read F_EF_08", {"EFFECT08_00.spranm"})) return true;
            m_resume = kLoaded;
            continue;
        case kLoaded:
            if (Brace(*game, 0, false)) return true;
            Put(*game, kBlade, S, 4, 0, 0, 273);
            Scale(*game, kBlade, 6.0f, 6.0f);
            m_count = 0;
            m_resume = kSpin;
            continue;
        case kSpin: {
            // The blade shrinks to its size while it turns, leaving a copy every other step.
            if (m_count >= kSpinSteps) {
                // Reached on the 33rd pass, after steps 0 to 31; the pass that shakes the board no
                // longer moves the blade.
                Shake(16);
                m_resume = kShaken;
                if (Game::PlayerObject(*game, m_target, kLossPose, 1)) return true;
                continue;
            }
            game->MoveObject(kBlade, 0, 0, -640, -640, 184320);
            if (m_count % 2 == 1) {
                // Odd steps 1 to 31 give 16 copies under ids 353 to 383, so they never take the
                // blade's id 350. Each is frozen at the scale and rotation the blade has at that
                // step.
                Put(*game, kCopies + m_count, S, 5, 0, 0, 258);
                if (const auto* blade = dynamic_cast<const QXFramework::Object2DBase*>(Object(*game, kBlade).get()))
                    if (auto* copy = dynamic_cast<QXFramework::Object2DBase*>(Object(*game, kCopies + m_count).get())) {
                        copy->SetScale(blade->GetScaleX(), blade->GetScaleY());
                        copy->SetRotation(blade->GetRotation());
                    }
            }
            // Sounds on steps 0, 6, 12, 18, 24 and 30.
            if (m_count % 6 == 0) QXFramework::PlaySE(5);
            ++m_count;
            return true;
        }
        case kShaken:
            Game::PlayerObject(*game, m_target, kNormalPose, 2);
            m_frames = kWaitFrames;
            m_resume = kWait;
            continue;
        case kWait:
            // Yields 64 times and goes on at the next pass, leaving m_frames at -1.
            if (m_frames-- > 0) return true;
            Hide(*game, kBlade);
            QXFramework::PlaySE(51);
            // The burst reuses the blade's id, so the wait below follows the burst's animation.
            Put(*game, kBlade, S, 6, 0, 0, 4354);
            m_resume = kBurst;
            if (game->AnimeWait(kBlade, false)) return true;
            continue;
        case kBurst:
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            Game::PlayerObject(*game, m_target, kNormalPose, 0);
            Drop(*game);
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace GameWork
