/*
 * Decides the parcel's destination, relocation and reward, taking at most one random draw per
 * decision.
 */
#include "event/rules/ParcelRules.h"

#include "foundation/records/VILLAGE.h"
#include "random/CRandom.h"

#include <vector>

namespace Event::ParcelRules {

bool OwnedByPlayer(const GameWork::VILLAGE& village, int players) {
    // The cast makes a negative player count huge, and an owner value of all one bits, an unsigned
    // -1, fails the test for any normal count.
    return village.owner < static_cast<unsigned>(players);
}

int ChooseDeliveryVillage(std::span<const GameWork::VILLAGE> villages, int players, int current) {
    std::vector<int> candidates;
    for (std::size_t i = 0; i < villages.size(); ++i)
        if (static_cast<int>(i) != current && OwnedByPlayer(villages[i], players))
            candidates.push_back(static_cast<int>(i));
    // Returning here also avoids a remainder by zero below.
    if (candidates.empty()) return -1;
    return candidates[CRandom::Rand() % static_cast<std::uint32_t>(candidates.size())];
}

bool DrawRelocation(int ownedVillages) {
    if (ownedVillages < 2) return false;
    return CRandom::Rand() % 4 == 0;
}

int DrawReward() {
    return kRewardTreasures[CRandom::Rand() % static_cast<std::uint32_t>(kRewardTreasures.size())];
}

} // namespace Event::ParcelRules
