#include "game/story/CoSkyCastleIn.h"

#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"

namespace Game {

namespace {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSprites, kCastle, kDescend, kFadeOut };

constexpr int kCastleObject = 115;
constexpr int kShadow = 116;

} // namespace

bool CoSkyCastleIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = kSprites;
            if (BoardViewAt(*game, 10, 63)) return true;
            continue;
        case kSprites:
            Hide(*game, kBossObject);
            Hide(*game, kCastleObject);
            Hide(*game, kShadow);
            game->FadeIn(kFadeFrames);
            m_resume = kCastle;
            return true;
        case kCastle:
            QXFramework::PlayBGM(10, 0);
            game->CreateSpriteObjectAt(kCastleObject, kGateList, 2, 0, -136, 278);
            game->CreateSpriteObjectAt(kShadow, kGateList, 7, 0, 0, 286);
            SetZoom(*game, kShadow, 0.0f, 0.0f);
            m_step = 0;
            m_frame = 0;
            m_resume = kDescend;
            continue;
        case kDescend:
            // Each step waits 2 frames, then the castle comes down a pixel and the shadow grows
            // to step/128 (the last shown is 127/128).
            if (m_step < kSteps) {
                if (m_frame < 2) {
                    ++m_frame;
                    return true;
                }
                Move(*game, kCastleObject, 0, 1);
                const float zoom = float(m_step) * 0.0078125f;
                SetZoom(*game, kShadow, zoom, zoom);
                m_frame = 0;
                ++m_step;
                continue;
            }
            QXFramework::StopBGM(kBgmFadeFrames);
            m_resume = kFadeOut;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
