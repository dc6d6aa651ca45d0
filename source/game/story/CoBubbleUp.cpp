/*
 * Plays the boss's escape from the current player's floor and, for m_level 2, its appearance on
 * the top floor too. The first steps set the map, marks and sprites around the current fighter;
 * then the boss speaks, is squashed flat and jumps away. Each step stores its successor in
 * m_resume before it starts a wait, returns true to wait, and loops straight on when the start
 * reports nothing to wait for. Squash, pause and jump share m_frame, so it has to be back at 0
 * before each of them.
 */
#include "game/story/CoBubbleUp.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/CoMsgBoss.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/pieces/FighterPoses.h"
#include "game/story/BossInMakers.h"
#include "game/story/BossSquareTable.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoWithCpuKeys.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace CoBubbleUpLocal {

using namespace AreaSceneSteps;

// kFadeOut has no case and falls to default, which finishes the coroutine; the short route and the
// top-floor route both end there.
enum Step : int {
    kStart = 0,
    kOverlay,
    kPose,
    kShow,
    kLine,
    kSquash,
    kPause,
    kJump,
    kTopFloor,
    kTopSprites,
    kTopArrival,
    kTopLine,
    kTopEnd,
    kFadeOut,
};

constexpr BossSquare kTop = BubbleFloorSquareTable[2];
constexpr int kTopMap = kTop.map;
constexpr int kTopColumn = kTop.column;
constexpr int kTopRow = kTop.row;

} // namespace CoBubbleUpLocal

bool CoBubbleUp::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    // Read anew on every call, since a local does not outlive a wait.
    const int current = GameWork::World().currentPlayer;
    for (;;) {
        switch (m_resume) {
        case kStart:
            game->HideFieldObjects(0);
            m_resume = CoBubbleUpLocal::kOverlay;
            if (game->ReadOverlay(0)) return true;
            continue;
        case CoBubbleUpLocal::kOverlay:
            // Without a fighter record the map position stays where it was.
            if (const GameWork::Param* fighter = GetFighterParams(current).second)
                game->SetMapPosition(int(fighter->cx), int(fighter->cy));
            GameBehaviour::UpdateBattleMarks(current);
            m_resume = CoBubbleUpLocal::kPose;
            if (InitSprite(*game)) return true;
            continue;
        case CoBubbleUpLocal::kPose:
            m_resume = CoBubbleUpLocal::kShow;
            if (FighterPoses::Get().PlayerObject(*game, current, 0, 0)) return true;
            continue;
        case CoBubbleUpLocal::kShow: {
            game->CreateSpriteObjectAt(AreaSceneSteps::kBossObject, AreaSceneSteps::kBossList, 3, 0, -48, 274);
            std::shared_ptr<MainLoop> loop;
            if (QXFramework::Main* main = game->GetMain()) loop = FindMainLoop(*main);
            game->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), loop ? QXFramework::Behaviour::Ptr(loop) : self);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_resume = CoBubbleUpLocal::kLine;
            return true;
        }
        case CoBubbleUpLocal::kLine: {
            static constexpr TextID kLines[] = {275, 276, 277};
            const int level = m_level < 0 ? 0 : (m_level > 2 ? 2 : m_level);
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(kLines[level], 3));
            m_frame = 0;
            m_resume = CoBubbleUpLocal::kSquash;
            return true;
        }
        case CoBubbleUpLocal::kSquash:
            if (m_frame < 32) {
                ++m_frame;
                // 32 passes add 1.0 to the horizontal scale and take 0.5 off the vertical one,
                // leaving the boss wide and flat before the jump.
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kBossObject, 0.03125f, -0.015625f);
                return true;
            }
            QXFramework::PlaySE(47);
            m_frame = 0;
            m_resume = CoBubbleUpLocal::kPause;
            continue;
        case CoBubbleUpLocal::kPause:
            if (m_frame < 10) {
                ++m_frame;
                return true;
            }
            m_frame = 0;
            m_resume = CoBubbleUpLocal::kJump;
            continue;
        case CoBubbleUpLocal::kJump:
            if (m_frame < 16) {
                ++m_frame;
                // 16 passes take 2.0 off the horizontal scale, add 1.0 to the vertical one and
                // shift y by -96. A boss that began at 1 by 1 is 2 by 0.5 after the squash and 0
                // by 1.5 here, so it thins away to nothing.
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kBossObject, -0.125f, 0.0625f);
                AreaSceneSteps::Move(*game, AreaSceneSteps::kBossObject, 0, -6);
                return true;
            }
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kBossObject);
            // Only an m_level of exactly 2 goes on to the top floor; other values end the scene
            // after this fade.
            m_resume = m_level == 2 ? CoBubbleUpLocal::kTopFloor : CoBubbleUpLocal::kFadeOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        case CoBubbleUpLocal::kTopFloor: {
            // The boss record itself moves to the top floor, and no later step of this scene moves
            // it back.
            GameWork::Param& boss = GameWork::World().enemies[kBossRecord].m_param.p;
            boss.cx = CoBubbleUpLocal::kTopColumn;
            boss.cy = CoBubbleUpLocal::kTopRow;
            boss.map = CoBubbleUpLocal::kTopMap;
            game->ReadMap(CoBubbleUpLocal::kTopMap);
            game->SetMapPosition(CoBubbleUpLocal::kTopColumn, CoBubbleUpLocal::kTopRow);
            GameBehaviour::UpdateBattleMarks(-1);
            m_resume = CoBubbleUpLocal::kTopSprites;
            if (InitSprite(*game)) return true;
            continue;
        }
        case CoBubbleUpLocal::kTopSprites:
            // Hidden again once the sprites are set up and before the fade-in, so that the floor
            // comes into view without the boss until its arrival.
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kBossObject);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_resume = CoBubbleUpLocal::kTopArrival;
            return true;
        case CoBubbleUpLocal::kTopArrival:
            QXFramework::PlayBGM(29, 0);
            m_resume = CoBubbleUpLocal::kTopLine;
            if (CoWithCpuKeys::Start(*game, Makers::bossAnm(0, 1))) return true;
            continue;
        case CoBubbleUpLocal::kTopLine:
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(278, 1));
            m_resume = CoBubbleUpLocal::kTopEnd;
            return true;
        case CoBubbleUpLocal::kTopEnd:
            // Stands before FadeOut because a fade that has to be waited for leaves the step at
            // once; this way music and picture fade together.
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            m_resume = CoBubbleUpLocal::kFadeOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
