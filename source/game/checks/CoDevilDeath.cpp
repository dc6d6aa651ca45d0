/*
 * Takes the player out of the devil's role with DevilReturn, then puts the piece in its ordinary
 * pose, going straight on whenever a call leaves nothing to wait for.
 */
#include "game/checks/CoDevilDeath.h"

#include "game/pieces/CoPlayerObject.h"
#include "gamework/devil/Devil.h"

namespace Game {

namespace CoDevilDeathLocal {

// The devil leaves the role without its presentation.
constexpr int kQuietReturn = 1;

} // namespace CoDevilDeathLocal

bool CoDevilDeath::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kBegin:
        // Stored first, so that a wait resumes at the pose and not at a second DevilReturn.
        m_resume = kReturned;
        if (GameWork::Devil::GetInstance().DevilReturn(*self, player, CoDevilDeathLocal::kQuietReturn)) return true;
        [[fallthrough]];
    case kReturned:
        m_resume = kShown;
        if (PlayerObject(*self, player, CoPlayerObject::kOrdinaryPose, 0)) return true;
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
