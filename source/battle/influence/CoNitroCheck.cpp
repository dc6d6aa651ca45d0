#include "battle/influence/CoNitroCheck.h"

#include "battle/state/DirectionState.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/rules/InfluenceRules.h"
#include "battle/rules/state/BattleState.h"
#include "battle/sequences/CoBattleNitro.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "gamework/rules/Goods.h"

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
    m_resume = kFinished;
    const BattleSlot& d = *GetSlot(m_defender);
    if (!NitroCheckApplies(Direction.restoreCode, d.param->hp, m_damage, m_command, d.kind == 1)) return false;
    if (!NitroRollPasses(CRandom::Rand()) || d.fighter >= 4) return false;
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(d.fighter);
    auto nitro = std::find(player.item.begin(), player.item.end(), CoNitroCheckLocal::kNitroglycerin);
    if (nitro == player.item.end()) return false;
    *nitro = 0;
    GameWork::Goods::GetInstance().SortItems(d.fighter);
    Influence::AsGame(self).StartCo(Game::GameBehaviour::MakeCo<CoBattleNitro>(m_defender, m_attacker));
    m_resume = 1;
    return true;
}

} // namespace Battle
