/*
 * Picks a victim by drawing a wanted rank from percentage weights and then drawing players until
 * one both has that rank and passes Hittable. If no round succeeds, a last set of draws drops the
 * rank. All loops are bounded, so the choice ends even when nobody can be hit.
 */
#include "gamework/rules/BossMagicRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"

#include <array>

namespace GameWork::BossMagicRules {

namespace BossMagicRulesLocal {

constexpr std::array<int, 1> kOne{100};
constexpr std::array<int, 2> kTwo{60, 40};
constexpr std::array<int, 3> kThree{60, 30, 10};
constexpr std::array<int, 4> kFour{55, 28, 14, 3};

constexpr int kRounds = 10;
constexpr int kTries = 10;
constexpr std::size_t kDead = 0;
constexpr std::size_t kSurrender = 23;
constexpr std::size_t kVanish = 27;
constexpr unsigned kDevilType = 8;

// Whether the villain may hit player c at all; the map test only when asked.
bool Hittable(const PlayerParam& c, bool testMap, int loadedMap) {
    if (c.p.status[kDead] > 0 || c.p.status[kSurrender] > 0 || c.p.status[kVanish] > 0) return false;
    if (c.ufo != 0) return false;
    if (testMap && c.p.map != loadedMap) return false;
    return c.p.type != kDevilType;
}

} // namespace BossMagicRulesLocal

std::span<const int> RankWeights(int players) {
    using namespace BossMagicRulesLocal;
    switch (players) {
    case 1: return kOne;
    case 2: return kTwo;
    case 3: return kThree;
    default: return kFour;
    }
}

int ChooseBossTarget(int anyMap, int loadedMap) {
    using namespace BossMagicRulesLocal;
    const int players = GetPlayerCount();
    if (players <= 0) return -1;
    const std::span<const int> weights = RankWeights(players);
    const unsigned n = unsigned(players);
    for (int round = 0; round < kRounds; ++round) {
        // Each weight passed is taken off the roll. With three players a roll of 85 passes 60,
        // leaves 25, and stops below 30 at index 1. The size test makes the last index take
        // whatever is left.
        int roll = int(CRandom::Rand() % 100u);
        std::size_t wanted = 0;
        while (wanted + 1 < weights.size() && roll >= weights[wanted]) {
            roll -= weights[wanted];
            ++wanted;
        }
        for (int t = 0; t < kTries; ++t) {
            const int c = int(CRandom::Rand() % n);
            const PlayerParam& candidate = GetPlayerParam(c);
            // Ranks count from 1 and weight indexes from 0, hence the added 1.
            if (Hittable(candidate, anyMap == 0, loadedMap) && candidate.rank == wanted + 1) return c;
        }
    }
    // These draws can miss a lone eligible player, so -1 does not prove that nobody could be hit.
    for (int t = 0; t < kTries; ++t) {
        const int c = int(CRandom::Rand() % n);
        if (Hittable(GetPlayerParam(c), true, loadedMap)) return c;
    }
    return -1;
}

} // namespace GameWork::BossMagicRules
