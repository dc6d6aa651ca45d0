/*
 * Picks one loss for a beaten player and starts the matching GameWork::Death sequence. Both entry
 * points collect the losses that are possible now, draw one of them with equal standing in the
 * list, and hand the sequence's own result back to the caller. The order of collecting and drawing
 * matters, because the draws come from the game's shared random generator.
 */
#include "battle/aftermath/MonsterLosses.h"

#include "battle/aftermath/LoserPicks.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/BtChance.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "gamework/death/Death.h"

#include <vector>

namespace Battle {

namespace MonsterLossesLocal {

// The values travel through the candidate list as plain ints; none is negative, which leaves -1
// free for "no loss".
enum Loss : int { kItems = 0, kMagic, kMoney, kTreasure, kVillage, kArms };

// One of the candidate losses (no draw without one); -1 none.
int PickLoss(const std::vector<int>& candidates) {
    // The draw chooses a position in the list, so the order in which candidates were pushed
    // decides which loss a given draw yields.
    return candidates.empty() ? -1 : PickRandom(candidates.data(), int(candidates.size()));
}

} // namespace MonsterLossesLocal

bool MonsterTakeOnSurrender(const QXFramework::Behaviour::Ptr& behaviour, int loser) {
    const GameWork::PlayerParam* player = GetSlotPlayerParam(loser);
    if (!behaviour || !player) return false;
    std::vector<int> candidates;
    // The thresholds match the amounts taken below: one item or one magic is enough here, where
    // MonsterRobDeadPlayer asks for three.
    if (player->n_item >= 1) candidates.push_back(MonsterLossesLocal::kItems);
    if (player->n_magic >= 1) candidates.push_back(MonsterLossesLocal::kMagic);
    if (player->p.money > 0) candidates.push_back(MonsterLossesLocal::kMoney);
    // Death is given the fighter number held by the slot, not the slot index.
    const int number = GetSlot(loser)->fighter;
    GameWork::Death& death = GameWork::Death::GetInstance();
    switch (MonsterLossesLocal::PickLoss(candidates)) {
    case MonsterLossesLocal::kItems:
        return death.lose_item(*behaviour, number, 1, 0);
    case MonsterLossesLocal::kMagic:
        return death.lose_magic(*behaviour, number, 1, 0);
    case MonsterLossesLocal::kMoney:
        // Passes 2 for the half taken on a surrender; MonsterRobDeadPlayer passes 1 for the whole.
        return death.lose_money(*behaviour, number, 2, 0);
    default:
        return false;
    }
}

bool MonsterRobDeadPlayer(const QXFramework::Behaviour::Ptr& behaviour, int loser) {
    const GameWork::PlayerParam* player = GetSlotPlayerParam(loser);
    if (!behaviour || !player) return false;
    std::vector<int> candidates;
    // A player with 2 items, 3 magic, no money, treasure or village, but with armour, gives the
    // list {kMagic, kArms}; the two items are not at risk.
    if (player->n_item >= 3) candidates.push_back(MonsterLossesLocal::kItems);
    if (player->n_magic >= 3) candidates.push_back(MonsterLossesLocal::kMagic);
    if (player->p.money > 0) candidates.push_back(MonsterLossesLocal::kMoney);
    // Both picks draw here, treasure first, though the loss sequence picks again for itself.
    if (PickLoserTreasure(loser) >= 0) candidates.push_back(MonsterLossesLocal::kTreasure);
    // Only the sign of the result is used. The call still costs a draw when a village is owned, so
    // moving or skipping it would shift the draw made by PickLoss.
    if (PickLoserVillage(loser) >= 0) candidates.push_back(MonsterLossesLocal::kVillage);
    // Any one of the five pieces adds a single candidate, so a fully equipped player is no
    // likelier to lose arms than one with only a shield.
    if (player->weapon != 0 || player->armor != 0 || player->shield != 0 || player->p.m_atk != 0 ||
        player->p.m_def != 0)
        candidates.push_back(MonsterLossesLocal::kArms);
    const int number = GetSlot(loser)->fighter;
    GameWork::Death& death = GameWork::Death::GetInstance();
    switch (MonsterLossesLocal::PickLoss(candidates)) {
    case MonsterLossesLocal::kItems:
        return death.lose_item(*behaviour, number, 3, 0);
    case MonsterLossesLocal::kMagic:
        return death.lose_magic(*behaviour, number, 3, 0);
    case MonsterLossesLocal::kMoney:
        return death.lose_money(*behaviour, number, 1, 0);
    case MonsterLossesLocal::kTreasure:
        return death.lose_treasure(*behaviour, number, 0, 0);
    case MonsterLossesLocal::kVillage:
        return death.lose_village(*behaviour, number);
    case MonsterLossesLocal::kArms:
        return death.lose_arms(*behaviour, number);
    // Reached with -1, when the player has nothing to lose: no sequence starts and the caller need
    // not yield.
    default:
        return false;
    }
}

} // namespace Battle
