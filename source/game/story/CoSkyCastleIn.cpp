/*
 * Runs a timed descent as a resumable step machine: true means wait for the next call, false means
 * finished. The sprites are hidden before the fade-in and created one call later, after which
 * kDescend drives both from m_step while m_frame paces it. Music and picture fade out once the
 * last step is done.
 */
#include "game/story/CoSkyCastleIn.h"

#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"

namespace Game {

namespace CoSkyCastleInLocal {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSprites, kCastle, kDescend, kFadeOut };

constexpr int kCastleObject = 115;
constexpr int kShadow = 116;

} // namespace CoSkyCastleInLocal

bool CoSkyCastleIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoSkyCastleInLocal::kSprites;
            if (AreaSceneSteps::BoardViewAt(*game, 10, 63)) return true;
            continue;
        case CoSkyCastleInLocal::kSprites:
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kBossObject);
            AreaSceneSteps::Hide(*game, CoSkyCastleInLocal::kCastleObject);
            AreaSceneSteps::Hide(*game, CoSkyCastleInLocal::kShadow);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_resume = CoSkyCastleInLocal::kCastle;
            return true;
        case CoSkyCastleInLocal::kCastle:
            QXFramework::PlayBGM(10, 0);
            game->CreateSpriteObjectAt(CoSkyCastleInLocal::kCastleObject, AreaSceneSteps::kGateList, 2, 0, -136, 278);
            game->CreateSpriteObjectAt(CoSkyCastleInLocal::kShadow, AreaSceneSteps::kGateList, 7, 0, 0, 286);
            AreaSceneSteps::SetZoom(*game, CoSkyCastleInLocal::kShadow, 0.0f, 0.0f);
            m_step = 0;
            m_frame = 0;
            m_resume = CoSkyCastleInLocal::kDescend;
            continue;
        case CoSkyCastleInLocal::kDescend:
            // Each step waits 2 frames, then the castle comes down a pixel and the shadow grows
            // to step/128 (the last shown is 127/128).
            if (m_step < kSteps) {
                // Two waiting calls for each of the 128 steps make 256 frames in all. The continue
                // below starts the next step's wait in the same call, so the movement itself costs
                // no extra frame.
                if (m_frame < 2) {
                    ++m_frame;
                    return true;
                }
                AreaSceneSteps::Move(*game, CoSkyCastleInLocal::kCastleObject, 0, 1);
                // Computed from the step rather than added up: step 0 gives 0 and step 64 gives
                // 0.5. The castle, created at -136, ends at -8 after 128 moves of one pixel.
                const float zoom = float(m_step) * 0.0078125f;
                AreaSceneSteps::SetZoom(*game, CoSkyCastleInLocal::kShadow, zoom, zoom);
                m_frame = 0;
                ++m_step;
                continue;
            }
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            // This step has no case of its own: after the fade-out the switch reaches default,
            // which finishes the scene.
            m_resume = CoSkyCastleInLocal::kFadeOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
