#include "battle/aftermath/CoBattleEnd.h"

#include "battle/standins/StandInMakers.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Fighters.h"

namespace Battle {

namespace {

constexpr int kEventStage = 10;

} // namespace

std::uint8_t CoBattleEnd::ResultFor(int endCode, const PL_ODER& order) {
    if (endCode != 1 && endCode != 2) return 0;
    if (State().stage == kEventStage) return 0;
    // The side beaten: the fighter who fell, or the side that surrendered.
    const int slot = endCode == 1 ? order.defenderSlot : order.otherSide;
    const int fighter = GetSlot(slot)->fighter;
    if (!Game::IsEnemyFighter(fighter)) return 0;
    const int rank = GameWork::GetEnemy(fighter - Game::kFirstEnemy).rank;
    return rank != 0 && rank != 5 ? 1 : 0;
}

void CoBattleEnd::Step(const QXFramework::Behaviour::Ptr&) {
    BattleResult = 0;
    Makers::battleEnd(m_endCode, *m_order);
    BattleResult = ResultFor(m_endCode, *m_order);
}

} // namespace Battle
