#include "game/story/CoBossLanding.h"

#include "foundation/records/WorldRecord.h"
#include "game/message/CoMsgBoss.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/BossInMakers.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoWithCpuKeys.h"

namespace Game {

namespace {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSprites, kArrival, kLine, kShrink, kFadeOut };

} // namespace

bool CoBossLanding::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = kSprites;
            if (BoardViewAt(*game, m_column, m_row)) return true;
            continue;
        case kSprites: {
            Hide(*game, kBossObject);
            GameWork::Param& boss = GameWork::World().enemies[kBossRecord].m_param.p;
            boss.cx = unsigned(m_column);
            boss.cy = unsigned(m_row);
            boss.map = 0;
            game->FadeIn(kFadeFrames);
            m_resume = kArrival;
            return true;
        }
        case kArrival:
            m_resume = kLine;
            if (CoWithCpuKeys::Start(*game, Makers::bossAnm(0, 1))) return true;
            continue;
        case kLine:
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(m_line, m_kind));
            m_resume = kShrink;
            return true;
        case kShrink:
            if (m_frame == 0) game->CreateSpriteObjectAt(kBossObject, kBossList, 3, 0, -8, 280);
            if (m_frame < 16) {
                ++m_frame;
                AddZoom(*game, kBossObject, -0.0625f, -0.0625f);
                return true;
            }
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
