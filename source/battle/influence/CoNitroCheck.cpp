/*
 * Works in two calls: the first tests, draws, takes the item away and starts the explosion
 * sequence, and the second, made once that sequence has ended, only reports the end.
 */
#include "battle/influence/CoNitroCheck.h"

#include "battle/influence/InfluenceSupport.h"
#include "battle/present/BattleCamera.h"
#include "battle/rules/InfluenceRules.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/sequences/CoBattleNitro.h"
#include "battle/state/DirectionState.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"

#include <algorithm>

namespace Battle {

namespace CoNitroCheckLocal {
constexpr unsigned int kNitroglycerin = 52;
} // namespace CoNitroCheckLocal

bool CoNitroCheck::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        m_resume = kFinished;
        return false;
    }
    // Set before the tests, so each early return below leaves the sequence finished.
    m_resume = kFinished;
    const BattleSlot& d = *GetSlot(m_defender);
    if (!NitroCheckApplies(Direction.restoreCode, d.param->hp, m_damage, m_command, d.kind == 1)) return false;
    // The number is drawn before the fighter test, so a fighter numbered 4 or more still uses up a
    // draw. Past this line the number is below 4 and can select a player record.
    if (!NitroRollPasses(CRandom::Rand()) || d.fighter >= 4) return false;
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(d.fighter);
    // Finds the first match only; a second Nitroglycerin stays in the list.
    auto nitro = std::find(player.item.begin(), player.item.end(), CoNitroCheckLocal::kNitroglycerin);
    if (nitro == player.item.end()) return false;
    *nitro = 0;
    GameWork::Goods::GetInstance().SortItems(d.fighter);
    MoveCameraToSlot(m_defender, 1, 360, 650.0f, 120 / FrameDivisor());
    Influence::AsGame(self).StartCo(Game::GameBehaviour::MakeCo<CoBattleNitro>(m_defender, m_attacker));
    m_resume = 1;
    return true;
}

} // namespace Battle
