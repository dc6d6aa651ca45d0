/*
 * Runs the shared landing as a resumable step machine: a call works on from the step in m_resume
 * until one has something to wait for and returns true, while false ends the scene. Each step
 * stores its successor before it starts its wait, because the next call enters the switch there.
 * The square, the line and its kind come from the derived class's constructor call.
 */
#include "game/story/CoBossLanding.h"

#include "foundation/records/WorldRecord.h"
#include "game/message/CoMsgBoss.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/BossInMakers.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoWithCpuKeys.h"

namespace Game {

namespace CoBossLandingLocal {

using namespace AreaSceneSteps;

// kFadeOut has no case of its own; it falls to default, which finishes the coroutine.
enum Step : int { kStart = 0, kSprites, kArrival, kLine, kShrink, kFadeOut };

} // namespace CoBossLandingLocal

bool CoBossLanding::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoBossLandingLocal::kSprites;
            if (AreaSceneSteps::BoardViewAt(*game, m_column, m_row)) return true;
            continue;
        case CoBossLandingLocal::kSprites: {
            // Hidden before the fade-in, so that the boss is not on view ahead of its arrival.
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kBossObject);
            GameWork::Param& boss = GameWork::World().enemies[kBossRecord].m_param.p;
            boss.cx = unsigned(m_column);
            boss.cy = unsigned(m_row);
            boss.map = 0;
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_resume = CoBossLandingLocal::kArrival;
            return true;
        }
        case CoBossLandingLocal::kArrival:
            m_resume = CoBossLandingLocal::kLine;
            if (CoWithCpuKeys::Start(*game, Makers::bossAnm(0, 1))) return true;
            continue;
        case CoBossLandingLocal::kLine:
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(m_line, m_kind));
            m_resume = CoBossLandingLocal::kShrink;
            return true;
        case CoBossLandingLocal::kShrink:
            // Made on the first pass only; m_frame then counts 16 passes of -0.0625, which take
            // 1.0 off both scales.
            if (m_frame == 0) game->CreateSpriteObjectAt(AreaSceneSteps::kBossObject, AreaSceneSteps::kBossList, 3, 0, -8, 280);
            if (m_frame < 16) {
                ++m_frame;
                AreaSceneSteps::AddZoom(*game, AreaSceneSteps::kBossObject, -0.0625f, -0.0625f);
                return true;
            }
            m_resume = CoBossLandingLocal::kFadeOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
