#include "game/story/CoDarkIn.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/CoMsgBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/CoBossIn.h"
#include "game/story/AreaSceneSteps.h"
#include "game/story/CoWithCpuKeys.h"
#include "graphics/board/FieldMap.h"

namespace Game {

namespace {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSprites, kLine, kDarkness, kClose, kFadeOut };

constexpr int kInner = 42;
constexpr int kOuter = 43;
constexpr int kLeft = 44;
constexpr int kRight = 45;
constexpr int kStartZoom = 5 * 4096;
constexpr int kZoomStep = 128;
constexpr int kEndlessDark = 100;
constexpr int kBgm = 29;
constexpr int kAfterBgm = 12;

} // namespace

bool CoDarkIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = kSprites;
            if (BoardViewAt(*game, 66, 60)) return true;
            continue;
        case kSprites:
            Hide(*game, kBossObject);
            game->FadeIn(kFadeFrames);
            m_resume = kLine;
            return true;
        case kLine:
            QXFramework::PlayBGM(kBgm, 0);
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(265, 1));
            m_resume = kDarkness;
            return true;
        case kDarkness:
            GameWork::World().turn.dark = kEndlessDark;
            if (QXFramework::Main* main = game->GetMain())
                if (auto map = std::dynamic_pointer_cast<QX2D::FieldMap>(main->GetFieldMap())) map->DisableCloud();
            game->CreateSpriteObjectAt(kInner, kDarkList, 0, 0, 0, 273);
            game->CreateSpriteObjectAt(kOuter, kDarkList, 1, 0, 0, 17);
            game->CreateSpriteObjectAt(kLeft, kDarkList, 2, -353, 0, 17);
            game->CreateSpriteObjectAt(kRight, kDarkList, 2, 353, 0, 17);
            SetZoom(*game, kLeft, 2.0f, 1.0f);
            SetZoom(*game, kRight, 2.0f, 1.0f);
            m_zoom = kStartZoom;
            m_step = 0;
            m_resume = kClose;
            continue;
        case kClose:
            // A counted number of passes: the zoom shown last is exactly 1.0, and the darkness
            // closes the same whether or not its objects exist.
            if (m_step < kPasses) {
                const float zoom = float(m_zoom) / 4096.0f;
                SetZoom(*game, kInner, zoom, zoom);
                SetZoom(*game, kOuter, zoom, zoom);
                const int shift = (m_step & 1) ? 2 : 1;
                Move(*game, kLeft, shift, 0);
                Move(*game, kRight, -shift, 0);
                m_zoom -= kZoomStep;
                ++m_step;
                return true;
            }
            QXFramework::StopBGM(kBgmFadeFrames);
            m_resume = kFadeOut;
            if (game->FadeOut(kFadeFrames)) return true;
            continue;
        case kFadeOut:
            BossInBgmNo = kAfterBgm;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
