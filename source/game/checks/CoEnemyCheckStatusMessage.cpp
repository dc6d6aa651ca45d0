/*
 * Shows one status message for a monster, moving the view to it first unless the flag shared
 * through m_viewShown says that this has been done. The flag belongs to the caller and must
 * outlive this scene, which sets it at its end.
 */
#include "game/checks/CoEnemyCheckStatusMessage.h"

#include "foundation/records/Param.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"

namespace Game {

namespace CoEnemyCheckStatusMessageLocal {

constexpr int kFadeFrames = 32;

} // namespace CoEnemyCheckStatusMessageLocal

bool CoCheckEnStatus::CoEnemyCheckStatusMessage::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    for (;;) {
        switch (m_resume) {
        case kStart:
            // The numbers do not follow the running order: with a new view the steps go kStart, 2,
            // 1, 3, and with the view already shown kStart, 1, 3.
            m_resume = 1;
            if (*m_viewShown || !game) continue;
            Makers::readMap(*game, m_enemy->map);
            Makers::setMapPosition(*game, int(m_enemy->cx), int(m_enemy->cy));
            Makers::updateBattleMarks(*game, -1);
            m_resume = 2;
            if (InitSprite(*game)) return true;
            continue;
        case 2:
            game->FadeIn(CoEnemyCheckStatusMessageLocal::kFadeFrames);
            m_resume = 1;
            return true;
        case 1:
            m_resume = 3;
            if (!game) continue;
            return game->MessageWait(TextID(m_text), 0,
                                     {QXFramework::String_Arg(m_name), QXFramework::String_Arg(m_number)});
        default:
            *m_viewShown = true;
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
