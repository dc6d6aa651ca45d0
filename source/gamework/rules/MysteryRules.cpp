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

bool FreeTrap(const TRAP& trap) {
    return trap.cx == 0 && trap.cy == 0;
}

template <class F> void EachStat(PlayerParam& p, F change) {
    for (int* stat : {&p.p.b_atk, &p.p.b_def, &p.p.b_spd, &p.p.b_mgc, &p.b_phy})
        *stat = change(*stat);
}

} // namespace MysteryRulesLocal

int DrawOutcome(Possible possible) {
    for (;;) {
        const int r = int(CRandom::Rand() % unsigned(kOutcomeCount));
        if (r == kTraps && !possible.traps) continue;
        if (r == kRevenue && !possible.revenue) continue;
        return r;
    }
}

int FreeTraps() {
    const WorldRecord& world = World();
    return int(std::count_if(std::begin(world.traps), std::end(world.traps), MysteryRulesLocal::FreeTrap));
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

void SetTraps(int n, std::span<const std::int16_t> xs, std::span<const std::int16_t> ys) {
    const std::size_t count = std::min(xs.size(), ys.size());
    if (count == 0) return;
    WorldRecord& world = World();
    for (int i = 0; i < n; ++i) {
        TRAP* free = std::find_if(std::begin(world.traps), std::end(world.traps), MysteryRulesLocal::FreeTrap);
        if (free == std::end(world.traps)) return;
        const std::size_t k = CRandom::Rand() % count;
        free->cx = unsigned(xs[k]);
        free->cy = unsigned(ys[k]);
        free->map = 0;
        free->pno = kTrapSetter;
    }
}

void CollectVillages(int player) {
    PlayerParam& caster = GetPlayerParam(player);
    for (VILLAGE& v : World().villages) {
        if (int(v.owner) != player) continue;
        caster.p.money = Game::ClampMoney(std::int64_t(caster.p.money) + v.total);
        v.total = 0;
        // A treasure number outside the table (a damaged record) is not given.
        if (v.trs >= 0 && v.trs < Game::kTreasureKinds) {
            Game::AddTreasure(player, v.trs, 1);
            v.trs = MysteryRulesLocal::kNoTreasure;
        }
    }
}

} // namespace GameWork::MysteryRules
