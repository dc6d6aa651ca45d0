/*
 * Plays the entrance as a resumable step machine: `m_resume` names the step to run next, returning
 * true gives up the frame, and `continue` enters the next step within the same call. The board
 * view and a fade-in come first, then the boss's line with its music, then four darkness objects
 * are created and drawn inwards by a counted loop. Music and picture fade out at the end. Locals
 * are lost at each return, so the loop's progress lives in `m_step` and `m_zoom`.
 */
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

namespace CoDarkInLocal {

using namespace AreaSceneSteps;

enum Step : int { kStart = 0, kSprites, kLine, kDarkness, kClose, kFadeOut };

constexpr int kInner = 42;
constexpr int kOuter = 43;
constexpr int kLeft = 44;
constexpr int kRight = 45;
// Fixed point with 4096 for 1.0: the start is 20480, and 128 steps of 128 take off 16384, so the
// 129th pass shows 4096. Changing either number means changing `kPasses` with it.
constexpr int kStartZoom = 5 * 4096;
constexpr int kZoomStep = 128;
constexpr int kEndlessDark = 100;
constexpr int kBgm = 29;
constexpr int kAfterBgm = 12;

} // namespace CoDarkInLocal

bool CoDarkIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case kStart:
            // The next step is stored before the call. When BoardViewAt returns true this call
            // ends, and the following one has to go on from the sprites instead of setting up the
            // view again.
            m_resume = CoDarkInLocal::kSprites;
            if (AreaSceneSteps::BoardViewAt(*game, 66, 60)) return true;
            continue;
        case CoDarkInLocal::kSprites:
            AreaSceneSteps::Hide(*game, AreaSceneSteps::kBossObject);
            game->FadeIn(AreaSceneSteps::kFadeFrames);
            m_resume = CoDarkInLocal::kLine;
            return true;
        case CoDarkInLocal::kLine:
            QXFramework::PlayBGM(CoDarkInLocal::kBgm, 0);
            CoWithCpuKeys::Start(*game, MakeCoMsgBoss(265, 1));
            m_resume = CoDarkInLocal::kDarkness;
            return true;
        case CoDarkInLocal::kDarkness:
            GameWork::World().turn.dark = CoDarkInLocal::kEndlessDark;
            if (QXFramework::Main* main = game->GetMain())
                if (auto map = std::dynamic_pointer_cast<QX2D::FieldMap>(main->GetFieldMap())) map->DisableCloud();
            game->CreateSpriteObjectAt(CoDarkInLocal::kInner, AreaSceneSteps::kDarkList, 0, 0, 0, 273);
            game->CreateSpriteObjectAt(CoDarkInLocal::kOuter, AreaSceneSteps::kDarkList, 1, 0, 0, 17);
            game->CreateSpriteObjectAt(CoDarkInLocal::kLeft, AreaSceneSteps::kDarkList, 2, -353, 0, 17);
            game->CreateSpriteObjectAt(CoDarkInLocal::kRight, AreaSceneSteps::kDarkList, 2, 353, 0, 17);
            AreaSceneSteps::SetZoom(*game, CoDarkInLocal::kLeft, 2.0f, 1.0f);
            AreaSceneSteps::SetZoom(*game, CoDarkInLocal::kRight, 2.0f, 1.0f);
            m_zoom = CoDarkInLocal::kStartZoom;
            m_step = 0;
            m_resume = CoDarkInLocal::kClose;
            // No frame is given up between creating the layers and the first closing pass, so the
            // inner and outer ones are not shown at their unscaled size first.
            continue;
        case CoDarkInLocal::kClose:
            // A counted number of passes: the zoom shown last is exactly 1.0, and the darkness
            // closes the same whether or not its objects exist.
            if (m_step < kPasses) {
                const float zoom = float(m_zoom) / 4096.0f;
                AreaSceneSteps::SetZoom(*game, CoDarkInLocal::kInner, zoom, zoom);
                AreaSceneSteps::SetZoom(*game, CoDarkInLocal::kOuter, zoom, zoom);
                // Even passes move the sides by 1 and odd ones by 2. Over 129 passes that is 65 +
                // 128 = 193, which brings them from -353 and 353 to -160 and 160.
                const int shift = (m_step & 1) ? 2 : 1;
                AreaSceneSteps::Move(*game, CoDarkInLocal::kLeft, shift, 0);
                AreaSceneSteps::Move(*game, CoDarkInLocal::kRight, -shift, 0);
                m_zoom -= CoDarkInLocal::kZoomStep;
                ++m_step;
                return true;
            }
            QXFramework::StopBGM(AreaSceneSteps::kBgmFadeFrames);
            m_resume = CoDarkInLocal::kFadeOut;
            if (game->FadeOut(AreaSceneSteps::kFadeFrames)) return true;
            continue;
        case CoDarkInLocal::kFadeOut:
            BossInBgmNo = CoDarkInLocal::kAfterBgm;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
