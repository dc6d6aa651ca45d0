/*
 * Plays the scene of a wanted poster: the screen goes dark, the sheet appears enlarged and shrinks
 * to its normal size, a stamp follows, and a message gives the name and the bounty. The steps run
 * in order through m_resume, and a call that has nothing to wait for goes straight on to the next
 * step. Object 0 is the sheet and object 1 the stamp, and m_frames is reused by both pauses, so it
 * is reset before each.
 */
#include "game/board/CoWantedPoster.h"

#include "framework/object/Object2DBase.h"
#include "framework/script/SoundPlayer.h"
#include "framework/display/S2DObject.h"
#include "game/script/GameBehaviour.h"

namespace Game {

namespace CoWantedPosterLocal {

enum Step { kStart, kDark, kShrink, kPause, kStampPause, kStamped, kSaid, kDone };

constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kWantedMusic = 46;
constexpr int kStampSE = 28;
constexpr int kSheetSequence = 9;
constexpr int kStampSequence = 10;
constexpr float kFallScale = 3.0f;
constexpr float kShrinkStep = 1.0f / 16.0f;
constexpr int kPauseFrames = 20;

} // namespace CoWantedPosterLocal

// Both callbacks may be empty and are tested before they are called.
CoWantedPoster::CoWantedPoster(Look look, TextID line, std::string name, int bounty,
                               std::function<void(GameBehaviour&)> clear, std::function<void()> stamped)
    : m_look(look), m_line(line), m_name(std::move(name)), m_bounty(bounty), m_clear(std::move(clear)),
      m_stamped(std::move(stamped)) {}

bool CoWantedPoster::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoWantedPosterLocal;
    auto* scene = dynamic_cast<GameBehaviour*>(self.get());
    if (!scene) return false;
    for (;;) {
        switch (m_resume) {
        case kStart:
            QXFramework::StopBGM(kMusicFade);
            m_resume = kDark;
            if (scene->FadeOut(kScreenFade)) return true;
            continue;
        case kDark:
            // Runs while the screen is faded out and before the poster's objects exist, so it
            // cannot clear those away.
            if (m_clear) m_clear(*scene);
            scene->CreateBGObjectAt(m_look.bgObject, m_look.bgEntry, m_look.bgX, m_look.bgY, m_look.bgFlags);
            if (auto sheet = scene->CreateSpriteObjectAt(0, m_look.spriteEntry, kSheetSequence, 0, -8, 21))
                sheet->SetScale(kFallScale, kFallScale);
            scene->FadeIn(m_look.fadeInFrames);
            m_resume = kShrink;
            return true;
        case kShrink: {
            auto* sheet = dynamic_cast<QXFramework::Object2DBase*>(scene->GetObject(0).get());
            // From 3.0 down to 1.0 in steps of 1/16 takes 32 frames. The step is exact in binary,
            // so the scale ends at precisely 1.0. If the sheet is missing, the shrinking is
            // skipped.
            if (sheet && sheet->GetScaleX() > 1.0f) {
                sheet->AddScale(-kShrinkStep, -kShrinkStep);
                return true;
            }
            m_frames = 0;
            m_resume = kPause;
            return true;
        }
        case kPause:
            if (++m_frames < kPauseFrames) return true;
            scene->CreateSpriteObjectAt(1, m_look.spriteEntry, kStampSequence, 0, 24, 1284);
            m_frames = 0;
            m_resume = kStampPause;
            return true;
        case kStampPause:
            // The count is raised before the test, so a stampFrames of 0 or 1 passes on the first
            // call.
            if (++m_frames < m_look.stampFrames) return true;
            QXFramework::PlaySE(kStampSE);
            m_resume = kStamped;
            // Waits on object 1, the stamp, so m_stamped and the music come after its animation.
            if (scene->AnimeWait(1, false)) return true;
            continue;
        case kStamped:
            if (m_stamped) m_stamped();
            QXFramework::PlayBGM(kWantedMusic, 1);
            m_resume = kSaid;
            if (scene->MessageWait(m_line, 1,
                                   {QXFramework::String_Arg(m_name), QXFramework::String_Arg::FromNumber(m_bounty)}))
                return true;
            continue;
        case kSaid:
            QXFramework::StopBGM(m_look.endFade);
            m_resume = kDone;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Game
