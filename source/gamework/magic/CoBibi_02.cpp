/*
 * Collects for the caster at once and then shows the pose and the message, whose wait is the only
 * point where the sequence can pause.
 */
#include "gamework/magic/CoBibi_02.h"

#include "foundation/records/PlayerParam.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/MysteryRules.h"

namespace GameWork {

namespace CoBibi_02Local {

constexpr TextID kCollected = 2355;

} // namespace CoBibi_02Local

bool CoBibi_02::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // A second call, after the message, finds kEnd here and finishes, so nothing is collected
    // twice.
    if (!game || !HasCaster() || m_resume != kBegin) {
        m_resume = kFinished;
        return false;
    }
    MysteryRules::CollectVillages(m_caster);
    // Comes after the collection, so that it works from the updated record.
    Game::CalcFighterParam(m_caster);
    QXFramework::PlaySE(49);
    Game::PlayerObject(*game, m_caster, 15, Game::CoPlayerObject::kPriority2);
    m_resume = kEnd;
    if (game->MessageWait(CoBibi_02Local::kCollected, 0, {QXFramework::String_Arg(Caster().p.name)})) return true;
    m_resume = kFinished;
    return false;
}

} // namespace GameWork
