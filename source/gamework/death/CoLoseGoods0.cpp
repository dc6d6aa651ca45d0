#include "gamework/death/CoLoseGoods0.h"

#include "gamework/death/Death.h"

namespace GameWork {

namespace CoLoseGoods0Local {

constexpr int kLossCount = 1;
constexpr int kPocketCount = 3;

// Per step of a pass: with everything available the steps take a village 10 % of the time, a
// treasure, field magic, items or money 20 % each, equipment 10 %.
constexpr CoLossChain::ChainStep kSteps[] = {{100, 10}, {90, 20}, {70, 20}, {50, 20}, {30, 20}, {10, 10}};

} // namespace CoLoseGoods0Local

CoLoseGoods0::CoLoseGoods0(int player) : CoLossChain(player, CoLoseGoods0Local::kSteps) {}

bool CoLoseGoods0::StartLoss(Death& death, QXFramework::Behaviour& behaviour, int step) {
    switch (step) {
    case 0:
        return death.lose_village(behaviour, m_player, 0);
    case 1:
        return death.lose_treasure(behaviour, m_player, 0, 0);
    case 2:
        return death.lose_magic(behaviour, m_player, CoLoseGoods0Local::kPocketCount, 0);
    case 3:
        return death.lose_item(behaviour, m_player, CoLoseGoods0Local::kPocketCount, 0);
    case 4:
        return death.lose_money(behaviour, m_player, CoLoseGoods0Local::kLossCount, 0);
    default:
        return death.lose_arms(behaviour, m_player, 0);
    }
}

} // namespace GameWork
