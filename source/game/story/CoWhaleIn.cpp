#include "game/story/CoWhaleIn.h"

#include "framework/script/SoundPlayer.h"
#include "game/message/CoMsgBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoWithCpuKeys.h"

namespace Game {

namespace {

using namespace AreaSceneSteps;

enum Step : int {
    kStart = 0,
    kSprites,
    kFirstFlash,
    kFirstPause,
    kLoad,
    kSecondPause,
    kThirdFlash,
    kSurface,
    kRise,
    kSettle,
    kLine,
    kLeave,
    kFadeOut,
};

constexpr int kWhale = 355;
constexpr int kFlashSound = 50;

bool FlashOnce(GameBehaviour& game) {
    return game.Flash(128, 128, 128, 0, 4, 4);
}

} // namespace

bool CoWhaleIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = kSprites;
            if (BoardViewAt(*game, 54, 35)) return true;
            continue;
        case kSprites:
            Hide(*game, kBossObject);
            Hide(*game, kCompanionA);
            Hide(*game, kCompanionB);
            game->FadeIn(kFadeFrames);
            m_resume = kFirstFlash;
            return true;
        case kFirstFlash:
            m_whale = game->SpriteAnimeCount();
            m_frame = 0;
            m_resume = kFirstPause;
            if (FlashOnce(*game)) return true;
            continue;
        case kFirstPause:
            if (m_frame == 0) QXFramework::PlaySE(kFlashSound);
            if (m_frame < 30) {
                ++m_frame;
                return true;
            }
            m_resume = kLoad;
            continue;
        case kLoad:
            game->LoadSpriteAnimes(QXFramework::Behaviour::PathList{std::kstring(kWhalePath)});
            m_frame = 0;
            m_resume = kSecondPause;
            if (FlashOnce(*game)) return true;
            continue;
        case kSecondPause:
            if (m_frame == 0) QXFramework::PlaySE(kFlashSound);
            if (m_frame < 8) {
                ++m_frame;
                return true;
            }
            m_resume = kThirdFlash;
            if (FlashOnce(*game)) return true;
            continue;
        case kThirdFlash:
            if (m_frame == 8) {
                QXFramework::PlaySE(kFlashSound);
                game->CreateSpriteObjectAt(kWhale, int(m_whale), 6, 0, -4, 4381);
            }
            if (m_frame < 8 + 40) {
                ++m_frame;
                return true;
            }
            game->CreateSpriteObjectAt(kCompanionA, kBossList, 12, 0, 8, 286);
            QXFramework::PlaySE(154);
            SetZoom(*game, kCompanionA, 0.0f, 0.0f);
            m_frame = 0;
            m_resume = kRise;
            continue;
        case kRise:
            if (m_frame < 16) {
                ++m_frame;
                AddZoom(*game, kCompanionA, 0.03125f, 0.078125f);
                Move(*game, kCompanionA, 0, -1);
                return true;
            }
            m_frame = 0;
            m_resume = kSettle;
            continue;
        case kSettle:
            if (m_frame < 16) {
                ++m_frame;
                AddZoom(*game, kCompanionA, 0.03125f, -0.015625f);
                return true;
            }
            game->CreateSpriteObjectAt(kWhale, int(m_whale), 7, 0, -8, 4365);
            game->CreateSpriteObjectAt(kCompanionB, kBossList, 13, 0, -8, 286);
            QXFramework::PlayBGM(29, 0);
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(259, 1));
            m_resume = kLine;
            return true;
        case kLine:
            game->CreateSpriteObjectAt(kBossObject, kBossList, 3, 0, -8, 280);
            SetZoom(*game, kBossObject, 3.0f, 3.0f);
            QXFramework::PlaySE(82);
            m_frame = 0;
            m_resume = kLeave;
            continue;
        case kLeave:
            if (m_frame < 48) {
                ++m_frame;
                AddZoom(*game, kBossObject, -0.0625f, -0.0625f);
                return true;
            }
            game->EraseSpriteAnime(m_whale);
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
