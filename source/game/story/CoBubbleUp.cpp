#include "game/story/CoBubbleUp.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/CoMsgBoss.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/FighterStandIns.h"
#include "game/story/BossInMakers.h"
#include "game/story/BossSquareTable.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoWithCpuKeys.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace {

using namespace AreaSceneSteps;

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

} // namespace

bool CoBubbleUp::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    const int current = GameWork::World().currentPlayer;
    for (;;) {
        switch (m_resume) {
        case kStart:
            game->HideFieldObjects(0);
            m_resume = kOverlay;
            if (game->ReadOverlay(0)) return true;
            continue;
        case kOverlay:
            if (const GameWork::Param* fighter = GetFighterParams(current).second)
                game->SetMapPosition(int(fighter->cx), int(fighter->cy));
            GameBehaviour::UpdateBattleMarks(current);
            m_resume = kPose;
            if (InitSprite(*game)) return true;
            continue;
        case kPose:
            m_resume = kShow;
            if (FighterStandIns::Get().PlayerObject(*game, current, 0, 0)) return true;
            continue;
        case kShow: {
            game->CreateSpriteObjectAt(kBossObject, kBossList, 3, 0, -48, 274);
            std::shared_ptr<MainLoop> loop;
            if (QXFramework::Main* main = game->GetMain()) loop = FindMainLoop(*main);
            game->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), loop ? QXFramework::Behaviour::Ptr(loop) : self);
            game->FadeIn(kFadeFrames);
            m_resume = kLine;
            return true;
        }
        case kLine: {
            static constexpr TextID kLines[] = {275, 276, 277};
            const int level = m_level < 0 ? 0 : (m_level > 2 ? 2 : m_level);
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(kLines[level], 3));
            m_frame = 0;
            m_resume = kSquash;
            return true;
        }
        case kSquash:
            if (m_frame < 32) {
                ++m_frame;
                AddZoom(*game, kBossObject, 0.03125f, -0.015625f);
                return true;
            }
            QXFramework::PlaySE(47);
            m_frame = 0;
            m_resume = kPause;
            continue;
        case kPause:
            if (m_frame < 10) {
                ++m_frame;
                return true;
            }
            m_frame = 0;
            m_resume = kJump;
            continue;
        case kJump:
            if (m_frame < 16) {
                ++m_frame;
                AddZoom(*game, kBossObject, -0.125f, 0.0625f);
                Move(*game, kBossObject, 0, -6);
                return true;
            }
            Hide(*game, kBossObject);
            m_resume = m_level == 2 ? kTopFloor : kFadeOut;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        case kTopFloor: {
            GameWork::Param& boss = GameWork::World().enemies[kBossRecord].m_param.p;
            boss.cx = kTopColumn;
            boss.cy = kTopRow;
            boss.map = kTopMap;
            game->ReadMap(kTopMap);
            game->SetMapPosition(kTopColumn, kTopRow);
            GameBehaviour::UpdateBattleMarks(-1);
            m_resume = kTopSprites;
            if (InitSprite(*game)) return true;
            continue;
        }
        case kTopSprites:
            Hide(*game, kBossObject);
            game->FadeIn(kFadeFrames);
            m_resume = kTopArrival;
            return true;
        case kTopArrival:
            QXFramework::PlayBGM(29, 0);
            m_resume = kTopLine;
            if (CoWithCpuKeys::Start(*game, Makers::bossAnm(0, 1))) return true;
            continue;
        case kTopLine:
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(278, 1));
            m_resume = kTopEnd;
            return true;
        case kTopEnd:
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
