/*
 * Names participant 1 as the opponent without any selection.
 */
#include "battle/standins/CoBselSelectEnemy.h"

#include "battle/rules/state/BattleGlobals.h"

namespace Battle {

void CoBselSelectEnemy::Step(const QXFramework::Behaviour::Ptr&) { ChosenOpponent = 1; }

} // namespace Battle
