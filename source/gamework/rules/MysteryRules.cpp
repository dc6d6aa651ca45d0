/*
 * Draws an outcome for the spell and applies its effects directly to the player, trap and village
 * records. DrawOutcome relies on the caller to say what is possible, and OwnsVillage answers that
 * for the revenue.
 */
#include "gamework/rules/MysteryRules.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "random/CRandom.h"

#include <algorithm>

namespace GameWork::MysteryRules {

namespace MysteryRulesLocal {

constexpr int kStatLimit = 999;
constexpr int kNoTreasure = -1;

template <class F> void EachStat(PlayerParam& p, F change) {
    // Goes through pointers so that one change function rewrites all five fields in place.
    for (int* stat : {&p.p.b_atk, &p.p.b_def, &p.p.b_spd, &p.p.b_mgc, &p.b_phy})
        *stat = change(*stat);
}

} // namespace MysteryRulesLocal

int DrawOutcome(Possible possible) {
    // Redrawing keeps the remaining outcomes equally likely: with neither traps nor revenue, 0, 3
    // and 4 come up one time in three each. The number of draws therefore depends on the flags
    // passed in.
    for (;;) {
        const int r = int(CRandom::Rand() % unsigned(kOutcomeCount));
        if (r == kTraps && !possible.traps) continue;
        if (r == kRevenue && !possible.revenue) continue;
        return r;
    }
}

bool OwnsVillage(int player) {
    const WorldRecord& world = World();
    return std::any_of(std::begin(world.villages), std::end(world.villages),
                       [player](const VILLAGE& v) { return int(v.owner) == player; });
}

void RaiseStats(PlayerParam& caster) {
    MysteryRulesLocal::EachStat(caster, [](int v) { return std::min(v + 3, MysteryRulesLocal::kStatLimit); });
}

void LowerStats(PlayerParam& caster) {
    MysteryRulesLocal::EachStat(caster, [](int v) { return std::max(v - 1, 1); });
}

void SetTraps(int n, std::span<const TrapSquare> candidates) {
    if (candidates.empty()) return;
    // The free count is read again on each pass, so placing stops partway once the records run
    // out.
    for (int i = 0; i < n && FreeTrapCount() > 0; ++i) {
        const TrapSquare& square = candidates[CRandom::Rand() % candidates.size()];
        SetTrap(square.x, square.y, kTrapSetter);
    }
}

void CollectVillages(int player) {
    PlayerParam& caster = GetPlayerParam(player);
    for (VILLAGE& v : World().villages) {
        if (int(v.owner) != player) continue;
        // The sum is made in 64 bits, so it cannot overflow an int before the clamp. Whatever the
        // clamp cuts off is lost, as the stored total is zeroed next.
        caster.p.money = Game::ClampMoney(std::int64_t(caster.p.money) + v.total);
        v.total = 0;
        // A treasure number outside the table (a damaged record) is not given.
        if (v.trs >= 0 && v.trs < Game::kTreasureKinds) {
            // The treasure is handed over before its number is overwritten.
            Game::AddTreasure(player, v.trs, 1);
            v.trs = MysteryRulesLocal::kNoTreasure;
        }
    }
}

} // namespace GameWork::MysteryRules
