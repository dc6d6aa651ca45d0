/*
 * Plays a scripted entrance as a coroutine: flashes and pauses lead to a sprite being loaded and
 * shown, one companion rises, a boss line runs, and then the boss object appears, shrinks away and
 * the screen fades out. The call operator is a state machine on m_resume that goes on at once with
 * continue, or yields with true until the next pass or until a started coroutine has ended. Since
 * a resumed pass starts again at the switch, the next step is set before yielding to something
 * that was started. One counter, m_frame, times the steps, and m_whale links the load, the sprites
 * and the final erase.
 */
#include "game/story/CoWhaleIn.h"

#include "framework/script/SoundPlayer.h"
#include "game/message/CoMsgBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoWithCpuKeys.h"

namespace Game {

namespace CoWhaleInLocal {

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

} // namespace CoWhaleInLocal

bool CoWhaleIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    // The scene needs the board behaviour's sprite and fade calls; on another behaviour it
    // finishes at once without showing anything.
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoWhaleInLocal::kSprites;
            if (AreaSceneSteps::BoardViewAt(*game, 54, 35)) return true;
            continue;
        case CoWhaleInLocal::kSprites:
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kBossObject);
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kCompanionA);
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kCompanionB);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_resume = CoWhaleInLocal::kFirstFlash;
            return true;
        case CoWhaleInLocal::kFirstFlash:
            // The count before loading is the index the appended entry will get: with 5 entries in
            // the list, the new one is entry 5. Nothing may add or remove entries between here and
            // kLoad, or m_whale would point at the wrong one.
            m_whale = game->SpriteAnimeCount();
            m_frame = 0;
            m_resume = CoWhaleInLocal::kFirstPause;
            if (CoWhaleInLocal::FlashOnce(*game)) return true;
            continue;
        case CoWhaleInLocal::kFirstPause:
            // The sound plays on the first pass only, because m_frame is raised in that same pass;
            // the step then yields 30 times.
            if (m_frame == 0) QXFramework::PlaySE(CoWhaleInLocal::kFlashSound);
            if (m_frame < 30) {
                ++m_frame;
                return true;
            }
            m_resume = CoWhaleInLocal::kLoad;
            continue;
        case CoWhaleInLocal::kLoad:
            game->LoadSpriteAnimes(QXFramework::Behaviour::PathList{std::kstring(kWhalePath)});
            m_frame = 0;
            m_resume = CoWhaleInLocal::kSecondPause;
            if (CoWhaleInLocal::FlashOnce(*game)) return true;
            continue;
        case CoWhaleInLocal::kSecondPause:
            if (m_frame == 0) QXFramework::PlaySE(CoWhaleInLocal::kFlashSound);
            if (m_frame < 8) {
                ++m_frame;
                return true;
            }
            m_resume = CoWhaleInLocal::kThirdFlash;
            if (CoWhaleInLocal::FlashOnce(*game)) return true;
            continue;
        // m_frame is carried over from the second pause, where it stopped at 8, so the block below
        // runs exactly once, on entry. The step then yields 40 times, until m_frame is 48.
        // Resetting the counter before this step would delay the sound and the sprite by 8 frames.
        case CoWhaleInLocal::kThirdFlash:
            if (m_frame == 8) {
                QXFramework::PlaySE(CoWhaleInLocal::kFlashSound);
                game->CreateSpriteObjectAt(CoWhaleInLocal::kWhale, int(m_whale), 6, 0, -4, 4381);
            }
            if (m_frame < 8 + 40) {
                ++m_frame;
                return true;
            }
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionA, AreaSceneSteps::kBossList, 12, 0, 8, 286);
            QXFramework::PlaySE(154);
            // Starts at zero size, so the object cannot be seen until the rise begins to stretch
            // it.
            AreaSceneSteps::SetZoom(*game, AreaSceneSteps::kCompanionA, 0.0f, 0.0f);
            m_frame = 0;
            m_resume = CoWhaleInLocal::kRise;
            continue;
        case CoWhaleInLocal::kRise:
            if (m_frame < 16) {
                ++m_frame;
                // Sixteen passes bring the zoom from 0 to 0.5 across and 1.25 down, while the
                // moves take the vertical offset from 8 to -8, the offset the other two are
                // created with.
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kCompanionA, 0.03125f, 0.078125f);
                AreaSceneSteps::Move(*game, AreaSceneSteps::kCompanionA, 0, -1);
                return true;
            }
            m_frame = 0;
            m_resume = CoWhaleInLocal::kSettle;
            continue;
        case CoWhaleInLocal::kSettle:
            if (m_frame < 16) {
                ++m_frame;
                // Ends the stretch at normal size: across 0.5 + 16 * 0.03125 = 1, down 1.25 - 16 *
                // 0.015625 = 1. The step values here and in kRise depend on each other and on both
                // frame counts.
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kCompanionA, 0.03125f, -0.015625f);
                return true;
            }
            game->CreateSpriteObjectAt(CoWhaleInLocal::kWhale, int(m_whale), 7, 0, -8, 4365);
            game->CreateSpriteObjectAt(AreaSceneSteps::kCompanionB, AreaSceneSteps::kBossList, 13, 0, -8, 286);
            QXFramework::PlayBGM(29, 0);
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(259, 1));
            m_resume = CoWhaleInLocal::kLine;
            return true;
        case CoWhaleInLocal::kLine:
            game->CreateSpriteObjectAt(AreaSceneSteps::kBossObject, AreaSceneSteps::kBossList, 3, 0, -8, 280);
            AreaSceneSteps::SetZoom(*game, AreaSceneSteps::kBossObject, 3.0f, 3.0f);
            QXFramework::PlaySE(82);
            m_frame = 0;
            m_resume = CoWhaleInLocal::kLeave;
            continue;
        case CoWhaleInLocal::kLeave:
            if (m_frame < 48) {
                ++m_frame;
                // 48 steps of 0.0625 take off exactly the starting zoom of 3, so the object has
                // shrunk to nothing when the loop ends.
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kBossObject, -0.0625f, -0.0625f);
                return true;
            }
            game->EraseSpriteAnime(m_whale);
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            // kFadeOut has no case of its own: the default branch finishes the scene once the fade
            // has ended.
            m_resume = CoWhaleInLocal::kFadeOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
