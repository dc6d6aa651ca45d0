/*
 * Plays a barrier pole's vanishing as a coroutine that loops over a step switch. A step sets
 * m_resume to its successor before it starts the sprite set-up, a flash or a fade-out, so a call
 * that returns true suspends the coroutine and the next resume goes on behind it, while false lets
 * the loop run straight on. PoleOut starts it among the coroutines of the behaviour passed in,
 * which must be a GameBehaviour or the scene ends at once.
 */
#include "game/checks/CoPoleOut.h"

#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace CoPoleOutLocal {

enum Step : int { kBegin = 0, kSprites, kFadeIn, kFlash, kHold, kFadeOut, kDone };

constexpr int kFadeFrames = 32;
constexpr int kCastleMark = 105;
constexpr int kFirstPole = 108;
constexpr int kHoldFrames = 60;

// An id without an object is passed over, so the scene still plays to its end.
void Hide(QXFramework::Behaviour& self, int id) {
    if (auto object = self.GetObject(id)) object->SetVisible(0);
}

} // namespace CoPoleOutLocal

void CoCheckBoss::PoleOut(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int column, int row, int map,
                          int pole) {
    behaviour->GetCoroutines().Start(GameBehaviour::MakeCo<CoPoleOut>(column, row, map, pole));
}

bool CoCheckBoss::CoPoleOut::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    for (;;) {
        switch (m_resume) {
        case CoPoleOutLocal::kBegin:
            Makers::readMap(*game, m_map);
            Makers::setMapPosition(*game, m_column, m_row);
            Makers::updateBattleMarks(*game, -1);
            m_resume = CoPoleOutLocal::kSprites;
            if (InitSprite(*game)) return true;
            continue;
        case CoPoleOutLocal::kSprites:
            CoPoleOutLocal::Hide(*game, CoPoleOutLocal::kCastleMark);
            game->FadeIn(CoPoleOutLocal::kFadeFrames);
            m_resume = CoPoleOutLocal::kFadeIn;
            return true;
        case CoPoleOutLocal::kFadeIn:
            m_resume = CoPoleOutLocal::kFlash;
            if (game->Flash(255, 255, 255, 0, 8, 8)) return true;
            continue;
        // The pole goes after the flash has been waited for. Object ids count from 108: pole 0
        // hides object 108, pole 2 hides object 110.
        case CoPoleOutLocal::kFlash:
            QXFramework::PlaySE(1);
            CoPoleOutLocal::Hide(*game, CoPoleOutLocal::kFirstPole + m_pole);
            m_frame = 0;
            m_resume = CoPoleOutLocal::kHold;
            continue;
        case CoPoleOutLocal::kHold:
            // Returns true for 60 resumes with the pole gone; the 61st starts the fade-out.
            if (m_frame++ < CoPoleOutLocal::kHoldFrames) return true;
            m_resume = CoPoleOutLocal::kFadeOut;
            if (game->FadeOut(CoPoleOutLocal::kFadeFrames)) return true;
            continue;
        case CoPoleOutLocal::kFadeOut:
            // From here on LoadedMapId names none of the maps in the barrier table.
            LoadedMapId = -1;
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
