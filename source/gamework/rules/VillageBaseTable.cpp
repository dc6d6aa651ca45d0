/*
 * Looks up a village's base income and price by copying them from Game::VillageDefaults, with a
 * bounds check before the read.
 */
#include "gamework/rules/VillageBaseTable.h"

#include "game/rules/BoardAreas.h"

namespace GameWork {

static_assert(VillageBaseRows::kCount == std::size_t(Game::kVillageCount));

VillageBase VillageBaseRows::operator[](std::size_t village) const {
    if (village >= kCount) return {0, 0};
    const Game::VillageDefault& row = Game::VillageDefaults[village];
    return {row.income, row.next};
}

} // namespace GameWork
