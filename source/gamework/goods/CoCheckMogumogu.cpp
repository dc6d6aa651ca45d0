/*
 * Finishes in one call when there is nothing to eat, otherwise in two: the first starts the eating
 * sequence and yields, the second only ends the check.
 */
#include "gamework/goods/CoCheckMogumogu.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "gamework/item/Item.h"

#include <algorithm>

namespace GameWork {

bool CoCheckMogumogu::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart || !self) {
        m_resume = kFinished;
        return false;
    }
    // Set in advance so that each early return below leaves the check finished.
    m_resume = kFinished;
    const int current = World().currentPlayer;
    if (current < 0 || current > 3 || current >= GetPlayerCount()) return false;
    const PlayerParam& player = GetPlayerParam(current);
    // The count is capped at the array's size to keep the search inside it.
    const auto held = player.item.begin() + std::min<std::size_t>(player.n_item, player.item.size());
    if (player.battle != 0 || std::find(player.item.begin(), held, unsigned(kHungryHomer)) == held)
        return false;
    // The sequence runs above this step; the check ends once it has.
    m_resume = 1;
    Item::GetInstance().Mogumogu(self);
    return true;
}

} // namespace GameWork
